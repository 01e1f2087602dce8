#pragma once

#include "settings/ticketpagecontrols.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

namespace mireka {

class ModalHost;
class PluginBridge;
class TicketPreviewControls;

// The plug-in behaviour of page 5 of the options dialog frmOption,
// "整理券プレビュー": choosing a plug-in ("...") and loading it with SetPlgin
// (property lines, remarks, the preview's size and company list), removing
// it (the cross), and choosing the fixed date ("日付選択..."). The dialog
// owns the page, its controls and their other rules (the frames following
// chkUseSeiriPrev, Label10's first date) and makes them at its first
// showing: a plug-in loaded before (the stored one, at the settings read)
// reaches the preview at once and its remarks and property lines are kept
// here until the controls are handed over (setControls). The preview
// picture and company list belong to the control panel (setPreview).
class TicketPluginPage : public QObject
{
    Q_OBJECT
public:
    // The page's controls, as the options dialog hands them out.
    using Controls = TicketPageControls;

    // Dialogs and messages are owned by dialog.
    TicketPluginPage(QWidget *dialog, ModalHost &host, PluginBridge &bridge);

    void setPreview(TicketPreviewControls *preview) { m_preview = preview; }
    // The page's controls, just made: they show what was loaded before and
    // from then on hold it; the page takes the clicks of Command1, Command11
    // and Command7. Once only.
    void setControls(const Controls &controls);

    // Loads a plug-in's information into the page and the preview:
    // 0 when path is empty or no plug-in (nothing changes), 2 when loaded.
    qint32 SetPlgin(const QString &path);

    // The buttons' clicks: nothing before the controls are handed over.
    void Command1_Click();
    void Command11_Click();
    void Command7_Click();

    // A date as Label10 shows it: yyyy/mm/dd.
    static QString fixedDateText(const QDate &date);

private:
    bool hasControls() const { return m_c.List1 != nullptr; }

    Controls m_c;
    // Until the controls are handed over: the remarks and property lines of
    // the plug-in loaded last.
    QString m_comment;
    QStringList m_propertyLines;
    QWidget *m_dialog;
    ModalHost &m_host;
    PluginBridge &m_bridge;
    TicketPreviewControls *m_preview = nullptr;
};

} // namespace mireka
