#include "filechooserdialog.h"

#include <QFileInfo>

namespace mireka {

namespace {

// "*.wav;*.mp3" -> "*.wav *.mp3"; "*.*" (every file on Windows, with or
// without an extension) -> "*".
QString qtPatterns(const QString &windowsPatterns)
{
    QStringList patterns;
    for (QString pattern : windowsPatterns.split(u';', Qt::SkipEmptyParts)) {
        pattern = pattern.trimmed();
        if (pattern == u"*.*") {
            pattern = QStringLiteral("*");
        }
        if (!pattern.isEmpty()) {
            patterns << pattern;
        }
    }
    return patterns.join(u' ');
}

} // namespace

QStringList FileChooserDialog::nameFiltersFrom(const QString &nulFilter)
{
    QStringList filters;
    const QStringList parts = nulFilter.split(QChar(u'\0'));
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = qtPatterns(parts[i + 1]);
        if (description.isEmpty() || patterns.isEmpty()) {
            break;
        }
        // Qt reads the patterns from the last parentheses of a filter: a
        // description that already ends in "(...)" gets its parentheses
        // filled with the patterns, any other gets them appended.
        const qsizetype open = description.lastIndexOf(u'(');
        if (description.endsWith(u')') && open >= 0) {
            filters << description.left(open + 1) + patterns + u')';
        } else {
            filters << description + QStringLiteral(" (") + patterns + u')';
        }
    }
    return filters;
}

FileChooserDialog::FileChooserDialog(const QString &nulFilter, const QString &initialPath, const QString &title,
                                     QWidget *parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("Selk3FileDlg"));
    // Qt's own dialog everywhere: the same Japanese texts on every desktop,
    // and testable offscreen.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setWindowTitle(title.isEmpty() ? QStringLiteral("ファイルを開く") : title);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setLabelText(QFileDialog::LookIn, QStringLiteral("ファイルの場所:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("ファイル名(&N):"));
    setLabelText(QFileDialog::FileType, QStringLiteral("ファイルの種類:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("開く(&O)"));
    setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));

    const QStringList filters = nameFiltersFrom(nulFilter);
    if (!filters.isEmpty()) {
        setNameFilters(filters);
    }
    if (!initialPath.isEmpty()) {
        const QFileInfo info(initialPath);
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
        } else {
            // A file whose folder has gone (moved, a drive not there) opens
            // the nearest folder above it that is left.
            QString folder = info.absolutePath();
            while (!QFileInfo(folder).isDir()) {
                const QString up = QFileInfo(folder).absolutePath();
                if (up == folder) {
                    break;
                }
                folder = up;
            }
            setDirectory(folder);
            if (folder == info.absolutePath()) {
                selectFile(info.fileName());
            }
        }
    }
}

void FileChooserDialog::accept()
{
    QFileDialog::accept();
}

QString FileChooserDialog::chosenPath() const
{
    if (result() != QDialog::Accepted) {
        return {};
    }
    return selectedFiles().value(0);
}

} // namespace mireka
