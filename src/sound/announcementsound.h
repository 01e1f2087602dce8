#pragma once

#include <QString>

namespace mireka {

// The sound player as the announcements use it: one file on one named
// channel ("S2", "S3"), synchronous or not, with a pause after a synchronous
// sound. Every failure is silent. The sound player implements it.
class AnnouncementSound
{
public:
    virtual ~AnnouncementSound() = default;

    virtual void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) = 0;
};

} // namespace mireka
