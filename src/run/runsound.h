#pragma once

#include <QString>

namespace mireka {

// The sound player as the run uses it. The sound player implements it.
class RunSound
{
public:
    virtual ~RunSound() = default;

    // Plays path on channel ("S1", "S2"); synchronous returns when it has ended (then waits pause ms).
    virtual void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) = 0;
};

} // namespace mireka
