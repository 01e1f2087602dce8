/*
 * Sets up Qt's file dialog to pick one existing folder and reads the choice back after it closes.
 */
#include "folderchooserdialog.h"

namespace mireka {

FolderChooserDialog::FolderChooserDialog(const QString &title, QWidget *parent)
    : QFileDialog(parent)
{
    setObjectName(QStringLiteral("Selk3FolderDlg"));
    // The Japanese labels below are sure to show only in Qt's own dialog.
    setOption(QFileDialog::DontUseNativeDialog, true);
    setOption(QFileDialog::ShowDirsOnly, true);
    setFileMode(QFileDialog::Directory);
    setAcceptMode(QFileDialog::AcceptOpen);
    setWindowTitle(title.isEmpty() ? QStringLiteral("フォルダーの参照") : title);
    setLabelText(QFileDialog::LookIn, QStringLiteral("場所:"));
    setLabelText(QFileDialog::FileName, QStringLiteral("フォルダー(&N):"));
    setLabelText(QFileDialog::FileType, QStringLiteral("種類:"));
    setLabelText(QFileDialog::Accept, QStringLiteral("選択(&S)"));
    setLabelText(QFileDialog::Reject, QStringLiteral("キャンセル"));
}

void FolderChooserDialog::accept()
{
    QFileDialog::accept();
}

QString FolderChooserDialog::chosenPath() const
{
    // Without this check a cancelled dialog could still return the entry that was selected in it.
    if (result() != QDialog::Accepted) {
        return {};
    }
    return selectedFiles().value(0);
}

} // namespace mireka
