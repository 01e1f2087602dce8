#include "ticketpluginpage.h"

#include "plugindescription.h"
#include "ticketpreview.h"

#include "reslib/clock.h"
#include "reslib/modalhost.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace mireka {

namespace {

enum class Kind { Check, Frame, Label, TextBox, Button, List, Remarks, Option, DateLabel };
enum Parent { Page, InFrame10, InFrame7 };

// The page's controls, in pixels of their container.
struct ControlRow {
    const char *name;
    Kind kind;
    Parent parent;
    int x, y, w, h;
    const char *text;
};
const ControlRow kControls[] = {
    {"chkUseSeiriPrev", Kind::Check, Page, 22, 15, 214, 19, "整理券プレビュー機能を使用する"},
    {"Frame10", Kind::Frame, Page, 10, 36, 516, 176, "整理券プラグイン設定"},
    {"Label2", Kind::Label, InFrame10, 14, 18, 423, 14,
     "整理券プラグイン（整理券プレビューを使用しない場合は、何も入れないでください）："},
    {"txtSeiriPlgDir", Kind::TextBox, InFrame10, 15, 31, 415, 20, ""},
    {"Command1", Kind::Button, InFrame10, 431, 31, 35, 20, "..."},
    // A cross, as the original's "r" in the Marlett symbol face shows.
    {"Command11", Kind::Button, InFrame10, 469, 31, 35, 20, "×"},
    {"Label11", Kind::Label, InFrame10, 13, 54, 182, 14, "上記プラグインのプロパティ："},
    {"List1", Kind::List, InFrame10, 6, 68, 301, 100, ""},
    {"Label13", Kind::Label, InFrame10, 311, 54, 188, 14, "上記プラグインの特記事項："},
    {"txtPlginComment", Kind::Remarks, InFrame10, 311, 67, 197, 101, ""},
    {"Frame7", Kind::Frame, Page, 10, 219, 516, 109,
     "日付の設定（整理券プラグインが日付の印字をサポートしているときに有効）"},
    {"Option4(0)", Kind::Option, InFrame7, 16, 16, 390, 16,
     "システムの日付を使用（整理券印字と同時に日付を更新、デフォルト）"},
    {"Option4(1)", Kind::Option, InFrame7, 16, 37, 377, 16, "システムの日付を使用（系統設定した時点の日付を保持）"},
    {"Label14", Kind::Label, InFrame7, 36, 54, 463, 25,
     "系統設定した際の日付が保持され、日付が途中で変わっても次回系統設定するまで整理券の日付変更を行いません。"},
    {"Option4(2)", Kind::Option, InFrame7, 16, 85, 133, 16, "右記の日付に固定"},
    {"Label10", Kind::DateLabel, InFrame7, 149, 84, 89, 19, ""},
    {"Command7", Kind::Button, InFrame7, 242, 83, 78, 21, "日付選択..."},
};

} // namespace

TicketPluginPage::Controls TicketPluginPage::build(QWidget *page)
{
    Controls c;
    QWidget *parents[] = {page, nullptr, nullptr};
    for (const ControlRow &row : kControls) {
        QWidget *parent = parents[row.parent];
        const QString name = QString::fromLatin1(row.name);
        const QString text = QString::fromUtf8(row.text);
        QWidget *w = nullptr;
        switch (row.kind) {
        case Kind::Check:
            c.chkUseSeiriPrev = new QCheckBox(text, parent);
            w = c.chkUseSeiriPrev;
            break;
        case Kind::Frame: {
            auto *frame = new QGroupBox(text, parent);
            frame->setEnabled(false);
            frame->setVisible(false);
            parents[name == u"Frame10" ? InFrame10 : InFrame7] = frame;
            (name == u"Frame10" ? c.Frame10 : c.Frame7) = frame;
            w = frame;
            break;
        }
        case Kind::Label: {
            auto *label = new QLabel(text, parent);
            label->setWordWrap(true);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            w = label;
            break;
        }
        case Kind::TextBox:
            c.txtSeiriPlgDir = new QLineEdit(parent);
            w = c.txtSeiriPlgDir;
            break;
        case Kind::Button: {
            auto *button = new QPushButton(text, parent);
            if (name == u"Command1") {
                c.Command1 = button;
            } else if (name == u"Command11") {
                c.Command11 = button;
            } else {
                c.Command7 = button;
            }
            w = button;
            break;
        }
        case Kind::List:
            c.List1 = new QListWidget(parent);
            w = c.List1;
            break;
        case Kind::Remarks: {
            auto *box = new QPlainTextEdit(parent);
            box->setReadOnly(true);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QPalette p = box->palette();
            p.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
            box->setPalette(p);
            c.txtPlginComment = box;
            w = box;
            break;
        }
        case Kind::Option: {
            auto *option = new QRadioButton(text, parent);
            const int index = name.at(name.size() - 2).digitValue();
            c.Option4[static_cast<std::size_t>(index)] = option;
            option->setChecked(index == 0);
            w = option;
            break;
        }
        case Kind::DateLabel: {
            auto *label = new QLabel(parent);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            c.Label10 = label;
            w = label;
            break;
        }
        }
        w->setObjectName(name);
        w->setGeometry(row.x, row.y, row.w, row.h);
    }
    return c;
}

TicketPluginPage::TicketPluginPage(const Controls &controls, QWidget *dialog, ModalHost &host, PluginBridge &bridge,
                                   const Clock &clock)
    : QObject(dialog)
    , m_c(controls)
    , m_dialog(dialog)
    , m_host(host)
    , m_bridge(bridge)
{
    setObjectName(QStringLiteral("TicketPluginPage"));
    m_c.Label10->setText(fixedDateText(clock.now().date()));
    chkUseSeiriPrev_Click();
    // Toggled rather than clicked: the stored settings set the box too, with
    // the same effect as a click.
    connect(m_c.chkUseSeiriPrev, &QCheckBox::toggled, this, &TicketPluginPage::chkUseSeiriPrev_Click);
    connect(m_c.Command1, &QAbstractButton::clicked, this, &TicketPluginPage::Command1_Click);
    connect(m_c.Command11, &QAbstractButton::clicked, this, &TicketPluginPage::Command11_Click);
    connect(m_c.Command7, &QAbstractButton::clicked, this, &TicketPluginPage::Command7_Click);
}

void TicketPluginPage::chkUseSeiriPrev_Click()
{
    const bool on = m_c.chkUseSeiriPrev->isChecked();
    for (QWidget *frame : {m_c.Frame10, m_c.Frame7}) {
        frame->setEnabled(on);
        frame->setVisible(on);
    }
}

qint32 TicketPluginPage::SetPlgin(const QString &path)
{
    const PluginDescription d = PluginDescription::describe(m_bridge, path);
    if (d.result == 0) {
        return 0;
    }
    if (d.hasComment) {
        m_c.txtPlginComment->setPlainText(d.comment);
    }
    m_c.List1->clear();
    m_c.List1->addItems(d.propertyLines);
    if (m_preview) {
        m_preview->setPictureSize(d.pictureSize);
        if (d.companySwitching) {
            m_preview->addCompanies(d.companies);
        }
    }
    return d.result;
}

void TicketPluginPage::Command1_Click()
{
    const QChar nul(0);
    const QString filter = QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul;
    const QString path = m_host.openFileDialog(m_dialog, filter, QString(), QStringLiteral("プラグインの選択"));
    if (path.isEmpty()) {
        return;
    }
    if (m_preview) {
        m_preview->clearCompanies();
    }
    if (SetPlgin(path) != 0) {
        m_c.txtSeiriPlgDir->setText(path);
        return;
    }
    m_host.messageBox({QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"),
                       QStringLiteral("プラグインロードエラー"), MessageIcon::Critical, MessageButtons::Ok});
}

void TicketPluginPage::Command11_Click()
{
    m_c.txtSeiriPlgDir->clear();
    m_c.List1->clear();
    m_c.txtPlginComment->clear();
}

void TicketPluginPage::Command7_Click()
{
    QDate date; // the zeroed date record
    if (m_host.dateDialog(m_dialog, date) != 0) {
        m_c.Label10->setText(fixedDateText(date));
    }
}

TicketSettings TicketPluginPage::settings() const
{
    TicketSettings s;
    s.previewOn = m_c.chkUseSeiriPrev->isChecked();
    s.pluginPath = m_c.txtSeiriPlgDir->text();
    s.dateOption = m_c.Option4[0]->isChecked()   ? TicketDateOption::EachPrint
                   : m_c.Option4[1]->isChecked() ? TicketDateOption::AtRouteSet
                                                 : TicketDateOption::Fixed;
    s.fixedDate = m_c.Label10->text();
    return s;
}

} // namespace mireka
