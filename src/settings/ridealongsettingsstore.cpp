/*
 * Each call opens its own QSettings on the stored path, so this class caches no values between
 * calls. An empty path makes the reads return empty results and the writes do nothing.
 * noteRecentRoute() builds on the list that recentRoutes() has already cleaned and cut.
 */
#include "settings/ridealongsettingsstore.h"

#include <QSettings>

namespace mireka {

namespace {
const QString BellSoundKey = QStringLiteral("StopRequest/BellSound");
const QString RecentRoutesKey = QStringLiteral("Routes/Recent");
} // namespace

QString RideAlongSettingsStore::defaultPath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mireka"), QStringLiteral("ridealong"))
        .fileName();
}

RideAlongSettingsStore::RideAlongSettingsStore(const QString &filePath)
    : m_filePath(filePath)
{
}

QString RideAlongSettingsStore::bellSound() const
{
    if (m_filePath.isEmpty()) {
        return {};
    }
    return QSettings(m_filePath, QSettings::IniFormat).value(BellSoundKey).toString();
}

void RideAlongSettingsStore::setBellSound(const QString &path)
{
    if (m_filePath.isEmpty()) {
        return;
    }
    QSettings file(m_filePath, QSettings::IniFormat);
    file.setValue(BellSoundKey, path);
    file.sync();
}

QStringList RideAlongSettingsStore::recentRoutes() const
{
    if (m_filePath.isEmpty()) {
        return {};
    }
    QStringList routes = QSettings(m_filePath, QSettings::IniFormat).value(RecentRoutesKey).toStringList();
    // Blanks and repeats go before the cut, so that they take up none of the eight places.
    routes.removeAll(QString());
    routes.removeDuplicates();
    return routes.mid(0, RecentRouteCount);
}

void RideAlongSettingsStore::noteRecentRoute(const QString &route)
{
    if (m_filePath.isEmpty() || route.isEmpty()) {
        return;
    }
    QStringList routes = recentRoutes();
    // Taken out first, so that a repeated route moves up instead of appearing twice: noting C on
    // A, B, C gives C, A, B.
    routes.removeAll(route);
    routes.prepend(route);
    QSettings file(m_filePath, QSettings::IniFormat);
    file.setValue(RecentRoutesKey, routes.mid(0, RecentRouteCount));
    file.sync();
}

} // namespace mireka
