/*
 * Runs message boxes and dialogs modally and carries their results back to the caller. Each call
 * first sets up a HomeAfter guard, then builds its dialog on the stack (execDialog gets one ready
 * made), runs it and copies the answer out; when the guard goes, returnHome hands on the keyboard.
 * The constructor and destructor switch process-wide Qt state, the settings path and the
 * translator, on and off again.
 */
#include "widgetmodalhost.h"

#include "reslib/colorchooserdialog.h"
#include "reslib/datechooserdialog.h"
#include "reslib/digitsettingsdialog.h"
#include "reslib/filechooserdialog.h"
#include "reslib/folderchooserdialog.h"
#include "reslib/versiondialog.h"

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTranslator>

namespace mireka {

namespace {

QWidget *ownerOr(QWidget *owner)
{
    // May still be null when no window of the program is active; the dialog then has no parent.
    return owner ? owner : QApplication::activeWindow();
}

// Qt's own dialogs keep their state (the colour dialog's custom colours, the
// file dialog's history and view) in "QtProject.conf" of the user's
// configuration folder, written when a dialog goes. The program writes its
// own files only (its custom colours live in the settings file), so Qt's
// user-scope settings are sent where no file can be made, or read.
constexpr auto NowhereForQtSettings = "/dev/null";

} // namespace

// Gives the keyboard back home when a modal call returns, on every path.
struct WidgetModalHost::HomeAfter {
    explicit HomeAfter(const WidgetModalHost &host)
        : host(host)
    {
    }
    // The calls declare this guard before their dialog, and locals are destroyed in reverse order,
    // so the dialog is already gone when the keyboard is passed on.
    ~HomeAfter() { host.returnHome(); }
    HomeAfter(const HomeAfter &) = delete;
    HomeAfter &operator=(const HomeAfter &) = delete;
    const WidgetModalHost &host;
};

WidgetModalHost::WidgetModalHost()
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(NowhereForQtSettings));
    auto translator = std::make_unique<QTranslator>();
    // Without an application object nothing is loaded, and without the translation file Qt's texts
    // stay as they are. Installing does not pass ownership, so the member keeps the translator
    // alive; after a failure it is freed at the end of the constructor.
    if (QCoreApplication::instance()
        && translator->load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        && QCoreApplication::installTranslator(translator.get())) {
        m_qtTranslator = std::move(translator);
    }
}

WidgetModalHost::~WidgetModalHost()
{
    // Back to where Qt keeps them otherwise, beside its INI files.
    const QString ini = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("QtProject")).fileName();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QFileInfo(ini).absolutePath());
    // The application may have ended before this object does. The translator is taken out first
    // and freed after this body, when the member goes.
    if (m_qtTranslator && QCoreApplication::instance()) {
        QCoreApplication::removeTranslator(m_qtTranslator.get());
    }
}

void WidgetModalHost::setHomeWindow(QWidget *home)
{
    // Held in a QPointer, which turns null if the window is destroyed, so the checks on m_home
    // stay valid.
    m_home = home;
}

QWidget *WidgetModalHost::boxOwner() const
{
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        return dialog;
    }
    if (m_home && m_home->isVisible()) {
        return m_home; // never a full-screen board
    }
    return QApplication::activeWindow();
}

void WidgetModalHost::returnHome() const
{
    // The call's own dialog has closed by now, so a modal widget found here is an outer one, such
    // as a settings dialog that raised a message.
    if (QWidget *dialog = QApplication::activeModalWidget()) {
        dialog->activateWindow(); // the dialog a message came from
    } else if (m_home && m_home->isVisible()) {
        m_home->activateWindow();
    }
}

MessageAnswer WidgetModalHost::messageBox(const MessageRequest &request)
{
    const HomeAfter home(*this);
    QMessageBox box(boxOwner());
    box.setWindowTitle(effectiveCaption(request));
    box.setText(QString(request.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    switch (request.icon) {
    case MessageIcon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case MessageIcon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    if (request.buttons == MessageButtons::YesNo) {
        QPushButton *yes = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.exec();
        // Anything but the Yes button counts as No, closing the box included.
        return box.clickedButton() == static_cast<QAbstractButton *>(yes) ? MessageAnswer::Yes : MessageAnswer::No;
    }
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
    return MessageAnswer::Ok;
}

int WidgetModalHost::digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                                         const DigitPreviewPainter &preview)
{
    const HomeAfter home(*this);
    DigitSettingsDialog dialog(keta, zeroMode, shift, fillZero, preview, ownerOr(owner));
    const int result = dialog.exec();
    // Called whatever the result, which is passed along so that the dialog decides what the three
    // references receive.
    dialog.valuesFor(result, zeroMode, shift, fillZero);
    return result;
}

void WidgetModalHost::versionDialog(QWidget *owner, const QString &text)
{
    const HomeAfter home(*this);
    VersionDialog dialog(text, ownerOr(owner));
    dialog.exec();
}

int WidgetModalHost::dateDialog(QWidget *owner, QDate &date)
{
    const HomeAfter home(*this);
    DateChooserDialog dialog(date, ownerOr(owner));
    // On cancel the function returns before date is assigned.
    if (dialog.exec() != QDialog::Accepted) {
        return 0;
    }
    date = dialog.selectedDate();
    return 1;
}

QString WidgetModalHost::openFileDialog(QWidget *owner, const QString &filter, const QString &initialPath,
                                        const QString &title)
{
    const HomeAfter home(*this);
    FileChooserDialog dialog(filter, initialPath, title, ownerOr(owner));
    // The result of exec is not needed, as an empty path already tells the caller that nothing was
    // chosen.
    dialog.exec();
    return dialog.chosenPath();
}

QString WidgetModalHost::folderDialog(QWidget *owner, const QString &title)
{
    const HomeAfter home(*this);
    FolderChooserDialog dialog(title, ownerOr(owner));
    dialog.exec();
    return dialog.chosenPath();
}

int WidgetModalHost::chooseColor(QWidget *owner, ColorRef &color, CustomColors &customColors)
{
    const HomeAfter home(*this);
    ColorChooserDialog dialog(color, customColors, ownerOr(owner));
    const int result = dialog.exec() == QDialog::Accepted ? 1 : 0;
    // Both values are written back after a cancel too; only the returned 0 tells the caller of it.
    customColors = dialog.customColorsNow();
    color = dialog.chosenColor();
    return result;
}

int WidgetModalHost::execDialog(QDialog *dialog)
{
    const HomeAfter home(*this);
    return dialog->exec();
}

} // namespace mireka
