#pragma once

#include "modalhost.h"

namespace mireka {

// ModalHost of the desktop: real message boxes and the companion dialogs.
class WidgetModalHost : public ModalHost
{
public:
    MessageAnswer messageBox(const MessageRequest &request) override;
    int digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero) override;
    void versionDialog(QWidget *owner, const QString &text) override;
    int dateDialog(QWidget *owner, QDate &date) override;
    QString openFileDialog(QWidget *owner, const QString &filter, const QString &initialPath, const QString &title) override;
    QString folderDialog(QWidget *owner, const QString &title) override;
    int chooseColor(QWidget *owner, std::uint32_t &color, CustomColors &customColors) override;
    int execDialog(QDialog *dialog) override;
};

} // namespace mireka
