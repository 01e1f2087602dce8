#pragma once

#include "board/boardview.h"

#include <QString>

namespace mireka {

// Keeps the board's zoom and full-screen choice between runs, beside the
// voice settings: the settings file has a fixed format with no room for
// them. The file is Mireka/boardview.ini in the user's configuration folder
// (on Debian ~/.config/Mireka/boardview.ini), section [BoardView]. Whether
// the named screen still exists is the board window's business.
class BoardViewSettingsStore
{
public:
    // ~/.config/Mireka/boardview.ini, or as the desktop's configuration folder says.
    static QString defaultPath();
    // A file of the caller's choice; an empty path keeps nothing (tests).
    explicit BoardViewSettingsStore(const QString &filePath);

    // The stored choice; a zoom not in the menu's table comes back as 100 %.
    BoardView load() const;
    void save(const BoardView &view);

    QString filePath() const { return m_filePath; }

private:
    QString m_filePath;
};

} // namespace mireka
