/*
 * Connects the plug-in controls of the options page with the bridge, the dialogs and the ticket
 * preview. Loads go through SetPlgin(), which sends its results to the preview at once and to the
 * controls if they exist. Before that, texts wait in m_comment and m_propertyLines, and
 * setControls() moves them into the controls before connecting the buttons.
 */
#include "ticketpluginpage.h"

#include "plugindescription.h"
#include "ticketpreviewcontrols.h"

#include "platform/modalhost.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <utility>

namespace mireka {

TicketPluginPage::TicketPluginPage(QWidget *dialog, ModalHost &host, PluginBridge &bridge)
    : QObject(dialog)
    , m_dialog(dialog)
    , m_host(host)
    , m_bridge(bridge)
{
    setObjectName(QStringLiteral("TicketPluginPage"));
}

void TicketPluginPage::setControls(const Controls &controls)
{
    Q_ASSERT(!hasControls() && controls.List1);
    m_c = controls;
    if (!m_comment.isEmpty()) {
        // exchange() empties the stored text as it is handed over, so the controls hold the only
        // copy from here on.
        m_c.txtPlginComment->setPlainText(std::exchange(m_comment, QString()));
    }
    m_c.List1->addItems(std::exchange(m_propertyLines, QStringList()));
    connect(m_c.Command1, &QAbstractButton::clicked, this, &TicketPluginPage::Command1_Click);
    connect(m_c.Command11, &QAbstractButton::clicked, this, &TicketPluginPage::Command11_Click);
    connect(m_c.Command7, &QAbstractButton::clicked, this, &TicketPluginPage::Command7_Click);
}

QString TicketPluginPage::fixedDateText(const QDate &date)
{
    // Capital MM is the month; lower-case mm would mean minutes in Qt's formats. An invalid date
    // gives an empty text.
    return date.toString(QStringLiteral("yyyy/MM/dd"));
}

qint32 TicketPluginPage::SetPlgin(const QString &path)
{
    const PluginDescription d = PluginDescription::describe(m_bridge, path);
    if (d.result == 0) {
        return 0;
    }
    if (!hasControls()) {
        // Remarks already present are left alone when the bridge gave none.
        if (d.hasComment) {
            m_comment = d.comment;
        }
        m_propertyLines = d.propertyLines;
    } else {
        if (d.hasComment) {
            m_c.txtPlginComment->setPlainText(d.comment);
        }
        m_c.List1->clear();
        m_c.List1->addItems(d.propertyLines);
    }
    if (m_preview) {
        m_preview->setPictureSize(d.pictureSize);
        // Names are appended, and nothing here empties the list; a caller replacing a plug-in
        // clears it first, as Command1_Click() does.
        if (d.companySwitching) {
            m_preview->addCompanies(d.companies);
        }
    }
    return d.result;
}

void TicketPluginPage::Command1_Click()
{
    if (!hasControls()) {
        return;
    }
    const QChar nul(0);
    // Description and pattern are each ended by a NUL, and one more NUL ends the list, as in the
    // filters of the Windows file dialog.
    const QString filter = QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul;
    const QString path = m_host.openFileDialog(m_dialog, filter, QString(), QStringLiteral("プラグインの選択"));
    if (path.isEmpty()) {
        return;
    }
    if (m_preview) {
        m_preview->clearCompanies();
    }
    if (SetPlgin(path) != 0) {
        // The path is shown only after a successful load, so a rejected file leaves the previous
        // path in place.
        m_c.txtSeiriPlgDir->setText(path);
        return;
    }
    m_host.messageBox({QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                       QStringLiteral("プラグインロードエラー"), MessageIcon::Critical, MessageButtons::Ok});
}

void TicketPluginPage::Command11_Click()
{
    if (!hasControls()) {
        return;
    }
    // This empties the page's three controls; the preview's picture and company list are not
    // touched.
    m_c.txtSeiriPlgDir->clear();
    m_c.List1->clear();
    m_c.txtPlginComment->clear();
}

void TicketPluginPage::Command7_Click()
{
    if (!hasControls()) {
        return;
    }
    QDate date; // the zeroed date record
    // A result of 0 leaves Label10 as it was.
    if (m_host.dateDialog(m_dialog, date) != 0) {
        m_c.Label10->setText(fixedDateText(date));
    }
}

} // namespace mireka
