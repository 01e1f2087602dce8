#pragma once

#include <QString>
#include <QStringList>

namespace mireka {

// Keeps the settings of the ride-along features (the passenger's bell, the
// routes set lately) between runs. The settings file has a fixed format
// with no room for them, so they live beside the board view's file:
// Mireka/ridealong.ini in the user's configuration folder (on Debian
// ~/.config/Mireka/ridealong.ini). Nothing is written until one of them is
// used, so a program that never uses them leaves no file.
class RideAlongSettingsStore
{
public:
    // How many recent routes are kept.
    static constexpr int RecentRouteCount = 8;

    // ~/.config/Mireka/ridealong.ini, or as the desktop's configuration folder says.
    static QString defaultPath();
    // A file of the caller's choice; an empty path keeps nothing (tests).
    explicit RideAlongSettingsStore(const QString &filePath);

    // The bell's file chosen by the user; empty for the built-in bell.
    QString bellSound() const;
    void setBellSound(const QString &path);

    // The route numbers set lately, the latest first.
    QStringList recentRoutes() const;
    // Puts route first among the recent ones (once), dropping the oldest
    // beyond RecentRouteCount.
    void noteRecentRoute(const QString &route);

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace mireka
