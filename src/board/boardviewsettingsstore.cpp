/*
 * Keeps the board's view as two keys of an INI file, opened anew for each load and save. load()
 * starts from a default BoardView and replaces its zoom only with a listed one, while the screen's
 * name is taken unchecked.
 */
#include "board/boardviewsettingsstore.h"

#include <QSettings>

namespace mireka {

namespace {
const QString ZoomKey = QStringLiteral("BoardView/Zoom");
const QString FullScreenKey = QStringLiteral("BoardView/FullScreen");
} // namespace

QString BoardViewSettingsStore::defaultPath()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mireka"), QStringLiteral("boardview"))
        .fileName();
}

BoardViewSettingsStore::BoardViewSettingsStore(const QString &filePath)
    : m_filePath(filePath)
{
}

BoardView BoardViewSettingsStore::load() const
{
    BoardView view;
    if (m_filePath.isEmpty()) {
        return view;
    }
    const QSettings file(m_filePath, QSettings::IniFormat);
    bool ok = false;
    const int zoom = file.value(ZoomKey, view.zoomPercent).toInt(&ok);
    // ok tells a stored 0, which is the fit, from text that toInt() merely turns into 0.
    if (ok && isBoardZoom(zoom)) {
        view.zoomPercent = zoom;
    }
    view.fullScreen = file.value(FullScreenKey).toString();
    return view;
}

void BoardViewSettingsStore::save(const BoardView &view)
{
    if (m_filePath.isEmpty()) {
        return;
    }
    QSettings file(m_filePath, QSettings::IniFormat);
    file.setValue(ZoomKey, view.zoomPercent);
    file.setValue(FullScreenKey, view.fullScreen);
    file.sync();
}

} // namespace mireka
