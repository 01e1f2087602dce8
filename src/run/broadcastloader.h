#pragma once

#include <QString>

namespace mireka {

// The announcements as the run uses them. The announcements implement it.
class BroadcastLoader
{
public:
    virtual ~BroadcastLoader() = default;

    // Loads "<routeNumberText>tp.csv" from folder (empty, or ending in '/').
    virtual void LoadBroadcastFile(const QString &folder, const QString &routeNumberText) = 0;
    // True when announcements are available (the speech component exists).
    virtual bool announcementsAvailable() const = 0;
};

} // namespace mireka
