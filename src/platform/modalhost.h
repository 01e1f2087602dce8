#pragma once

#include "platform/colorref.h"
#include "platform/digitpreview.h"

#include <QDate>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;
class QDialog;

namespace mireka {

enum class MessageIcon {
    None,
    Critical,
    Question,
    Exclamation,
    Information
};
enum class MessageButtons {
    Ok,
    YesNo
};
enum class MessageAnswer {
    Ok,
    Yes,
    No
};

struct MessageRequest {
    QString text;
    QString caption; // empty: the program's title is shown
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
};

// The colours a colour chooser keeps between calls (16 custom colours and one
// spare, as the settings file stores them).
using CustomColors = std::array<ColorRef, 17>;

// Every modal thing the program shows goes through this one interface: the
// message boxes and the companion library's dialogs. The desktop's
// implementation is WidgetModalHost; tests answer with a recording fake, so
// that nothing ever blocks a test and every question can be read back.
class ModalHost
{
public:
    virtual ~ModalHost() = default;

    virtual MessageAnswer messageBox(const MessageRequest &request) = 0;

    // Digit-cell settings: zeroMode, shift and fillZero come in with the
    // cell's values and go out with the chosen ones, whatever the result.
    // Result 1 asks to apply them to all fare cells. preview paints the
    // dialog's sample values as the cell would show them.
    virtual int digitSettingsDialog(QWidget *owner, qint16 keta, qint16 &zeroMode, qint16 &shift, qint16 &fillZero,
                                    const DigitPreviewPainter &preview) = 0;
    // Version box showing text (lines ended by CR LF).
    virtual void versionDialog(QWidget *owner, const QString &text) = 0;
    // Date chooser: non-zero when a date was chosen into date.
    virtual int dateDialog(QWidget *owner, QDate &date) = 0;
    // Open-file chooser. filter: pairs of description and pattern separated by
    // NUL, ended by one more NUL. Empty result: cancelled.
    virtual QString openFileDialog(QWidget *owner, const QString &filter, const QString &initialPath,
                                   const QString &title) = 0;
    // Folder chooser; empty result: cancelled.
    virtual QString folderDialog(QWidget *owner, const QString &title) = 0;
    // Colour chooser over 0x00BBGGRR colours: non-zero when a colour was taken.
    virtual int chooseColor(QWidget *owner, ColorRef &color, CustomColors &customColors) = 0;
    // Runs one of the program's own modal windows (such as the options
    // dialog) and returns its result.
    virtual int execDialog(QDialog *dialog) = 0;

    // The window the keyboard goes back to once the last message box or
    // dialog has closed (the control panel), and the one a message box
    // stands over unless it comes from an open dialog. Null: none.
    virtual void setHomeWindow(QWidget *home) { static_cast<void>(home); }
};

// The program's title: the executable's base name (file name without folder
// and extension). Shown as the caption of a message box given none.
QString programTitle();
// Overrides the title (tests, or a renamed executable that wants the model name).
void setProgramTitle(const QString &title);

// The caption a message box actually shows.
QString effectiveCaption(const MessageRequest &request);

} // namespace mireka
