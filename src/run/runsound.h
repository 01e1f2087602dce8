#pragma once

#include <QString>

namespace mireka {

// The sound player as the run and the announcements use it: one file on one
// named channel ("S1" .. "S3"), synchronous or not, with a pause after a
// synchronous sound; every failure silent. The sound player implements it.
class RunSound
{
public:
    virtual ~RunSound() = default;

    // Plays path on channel ("S1", "S2"); synchronous returns when it has ended (then waits pause ms).
    virtual void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) = 0;
};

} // namespace mireka
