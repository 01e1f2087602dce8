#pragma once

#include <QFileDialog>
#include <QStringList>

namespace mireka {

// The open-file chooser (the companion library's Selk3FileDlg), Qt's own
// file dialog in Japanese. It takes the filter as Windows programs write
// it: description NUL pattern, per type, then one more NUL; patterns
// separated by ';'. It opens at the initial path: a folder, or the folder
// of a file (the file chosen), or when that folder is gone the nearest one
// above it. Choosing a file that exists ends it; the chosen path is
// absolute.
class FileChooserDialog : public QFileDialog
{
    Q_OBJECT

public:
    FileChooserDialog(const QString &nulFilter, const QString &initialPath, const QString &title,
                      QWidget *parent = nullptr);

    // The chosen file, or empty.
    QString chosenPath() const;

public slots:
    // Public, so the chosen entry can be confirmed as the accept button does.
    void accept() override;

    // The Qt name filters of a NUL-separated filter: "整理券プラグイン(*.4SP)"
    // with "*.4SP" gives "整理券プラグイン(*.4SP)"; "音声" with "*.wav;*.mp3"
    // gives "音声 (*.wav *.mp3)"; "*.*" matches every file. A pair with an
    // empty description or pattern ends the list, as it does on Windows.
    static QStringList nameFiltersFrom(const QString &nulFilter);
};

} // namespace mireka
