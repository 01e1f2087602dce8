#pragma once

#include <QFileDialog>

namespace mireka {

// The folder chooser (the companion library's Selk3FolderDlg), Qt's own
// file dialog showing folders only, in Japanese, with the caller's title.
class FolderChooserDialog : public QFileDialog
{
    Q_OBJECT

public:
    explicit FolderChooserDialog(const QString &title, QWidget *parent = nullptr);

    // The chosen folder (absolute), or empty.
    QString chosenPath() const;

public slots:
    // Public, so the chosen entry can be confirmed as the accept button does.
    void accept() override;
};

} // namespace mireka
