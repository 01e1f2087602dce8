#pragma once

#include "ticketsettings.h"

#include <QObject>

#include <array>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QWidget;

namespace mireka {

class Clock;
class ModalHost;
class PluginBridge;
class TicketPreview;

// Page 5 of the options dialog frmOption, "整理券プレビュー": the behaviour of
// its controls (use of the preview, choosing and removing a plug-in with
// SetPlgin, the property lines and remarks, the date options with the fixed
// date) and the settings the ticket drawing reads from them. The dialog owns
// the page and the controls: build() makes them at their places inside the
// page frame Frame1(5), or the dialog hands in its own. The preview picture
// and company list it fills belong to the control panel (setPreview).
class TicketPluginPage : public QObject
{
    Q_OBJECT
public:
    struct Controls {
        QCheckBox *chkUseSeiriPrev = nullptr;
        QWidget *Frame10 = nullptr;
        QLineEdit *txtSeiriPlgDir = nullptr;
        QAbstractButton *Command1 = nullptr;  // "..."
        QAbstractButton *Command11 = nullptr; // clear
        QListWidget *List1 = nullptr;
        QPlainTextEdit *txtPlginComment = nullptr;
        QWidget *Frame7 = nullptr;
        std::array<QRadioButton *, 3> Option4{};
        QLabel *Label10 = nullptr;
        QAbstractButton *Command7 = nullptr;
    };

    // Makes the page's controls, with their texts, places and names, inside page.
    static Controls build(QWidget *page);

    // Also does the page's part of the dialog's load: Label10 shows today.
    TicketPluginPage(const Controls &controls, QWidget *dialog, ModalHost &host, PluginBridge &bridge,
                     const Clock &clock);

    void setPreview(TicketPreview *preview) { m_preview = preview; }
    const Controls &controls() const { return m_c; }

    // Loads a plug-in's information into the page and the preview:
    // 0 when path is empty or no plug-in (nothing changes), 2 when loaded.
    qint32 SetPlgin(const QString &path);

    void chkUseSeiriPrev_Click();
    void Command1_Click();
    void Command11_Click();
    void Command7_Click();

    // The settings as the controls hold them now.
    TicketSettings settings() const;

private:
    Controls m_c;
    QWidget *m_dialog;
    ModalHost &m_host;
    PluginBridge &m_bridge;
    TicketPreview *m_preview = nullptr;
};

} // namespace mireka
