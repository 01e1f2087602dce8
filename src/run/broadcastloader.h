#pragma once

#include <QString>

namespace mireka {

// The announcements as the run uses them. The announcements implement it.
class BroadcastLoader
{
public:
    virtual ~BroadcastLoader() = default;

    // Loads "<routeNumberText>tp.csv" from folder (empty, or ending in '/')
    // for a route set from startSection (1..300): the announcements start
    // at the first row of that stop.
    virtual void LoadBroadcastFile(const QString &folder, const QString &routeNumberText, qint16 startSection) = 0;
    // True when announcements are available (the speech component exists).
    virtual bool announcementsAvailable() const = 0;
};

} // namespace mireka
