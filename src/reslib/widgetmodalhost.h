#pragma once

#include "platform/colorref.h"
#include "platform/modalhost.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QTranslator;

namespace mireka {

// ModalHost of the desktop: real message boxes and the companion
// library's dialogs (digitsettingsdialog.h, versiondialog.h,
// datechooserdialog.h, filechooserdialog.h, folderchooserdialog.h,
// colorchooserdialog.h), each run modally over its owner (or the active
// window when given none); once the last of them has closed, the keyboard
// is given back to the home window. While it lives, Qt's own texts (file and colour
// dialogs, calendar, editing menus) are Japanese, from Debian's Qt
// translations where installed, and Qt's dialogs keep their own state
// (custom colours, file history) in memory only: the program writes no
// QtProject.conf.
class WidgetModalHost : public ModalHost
{
public:
    WidgetModalHost();
    ~WidgetModalHost() override;

    MessageAnswer messageBox(const MessageRequest &request) override;
    int digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                            const DigitPreviewPainter &preview) override;
    void versionDialog(QWidget *owner, const QString &text) override;
    int dateDialog(QWidget *owner, QDate &date) override;
    QString openFileDialog(QWidget *owner, const QString &filter, const QString &initialPath,
                           const QString &title) override;
    QString folderDialog(QWidget *owner, const QString &title) override;
    int chooseColor(QWidget *owner, ColorRef &color, CustomColors &customColors) override;
    int execDialog(QDialog *dialog) override;
    void setHomeWindow(QWidget *home) override;

    // Whether Qt's Japanese texts were found and installed.
    bool hasQtTranslation() const { return m_qtTranslator != nullptr; }

private:
    struct HomeAfter;
    // The owner of a message box: the open dialog it comes from, else the
    // home window, else the active window.
    QWidget *boxOwner() const;
    // The keyboard goes back to the dialog still open, else home (a window
    // manager may give it to any window of the program).
    void returnHome() const;

    std::unique_ptr<QTranslator> m_qtTranslator;
    QPointer<QWidget> m_home;
};

} // namespace mireka
