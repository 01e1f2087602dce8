#include "settings/options/frmoption.h"

#include "board/seirikenstyles.h"
#include "controls/digit/vel_degit.h"
#include "reslib/clock.h"
#include "reslib/colorref.h"
#include "reslib/modalhost.h"
#include "reslib/widgethelpers.h"
#include "controls/widgets/captionlabel.h"
#include "controls/widgets/checkbox.h"
#include "controls/widgets/colorbutton.h"
#include "controls/widgets/framebox.h"
#include "controls/widgets/optionbutton.h"
#include "settings/options/optionlayout.h"
#include "settings/options/optiontargets.h"
#include "controls/widgets/pushbutton.h"
#include "settings/unsavablepaths.h"
#include "controls/widgets/wrappedcaption.h"
#include "reslib/titlebaronly.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

namespace mireka {

namespace {

constexpr Rgb DialogBackColor = 0xC0C0C0;
constexpr Rgb BandColor = 0x00FFFF; // yellow
// Disabled captions: dark grey with a white etch, readable on the grey face.
constexpr Rgb DisabledTextColor = 0x808080;
constexpr Rgb EtchColor = 0xFFFFFF;

const char *const kFontModes[] = {"ゴシック体", "明朝体", "漢字はゴシック、それ以外は明朝", "漢字は明朝、それ以外はゴシック",
                                  "英数字はゴシック、それ以外は明朝"};
const char *const kTsugiwaModes[] = {"「次は」表示なし", "「次は」を表示（「は」が小さい）", "「次は」を表示（同じ大きさ）"};
const char *const kTsugiwaFontModes[] = {"すべてゴシック体", "「は」だけ明朝体", "すべて明朝体", "「は」だけゴシック体"};

struct FilterPair {
    const char *description;
    const char *pattern;
};
const FilterPair kSoundFilter[] = {
    {"Waveサウンド(*.wav)", "*.wav"}, {"MP3サウンド(*.mp3)", "*.mp3"}, {"MIDIシーケンス(*.mid)", "*.mid"}};
const FilterPair kPictureFilter[] = {
    {"ビットマップ(*.bmp)", "*.bmp"}, {"GIF画像(*.gif)", "*.gif"}, {"JPEG画像(*.jpg)", "*.jpg"}};

// A chooser filter in the file-dialog form: description NUL pattern NUL ...
// and one more NUL at the end.
template<std::size_t N>
QString nulFilter(const FilterPair (&pairs)[N])
{
    const QChar nul(0);
    QString filter;
    for (const FilterPair &p : pairs) {
        filter += QString::fromUtf8(p.description) + nul + QString::fromUtf8(p.pattern) + nul;
    }
    return filter + nul;
}

// Every text box that holds a path, with the name the operator knows it by.
struct PathField {
    const char *control;
    const char *field;
};
const PathField kPathFields[] = {
    {"Text2(0)", "運賃データのフォルダー"},
    {"Text2(1)", "放送用データのフォルダー"},
    {"txtSelectPanel(0)", "バックライトOFF時の画像"},
    {"txtSelectPanel(1)", "ON1の画像"},
    {"txtSelectPanel(2)", "ON2の画像"},
    {"txtSelectSound(0)", "系統設定時のサウンド"},
    {"txtSelectSound(1)", "リセット時のサウンド"},
    {"txtSelectSound(7)", "送り・戻し時のサウンド"},
    {"txtSelectSound(8)", "送り・戻し時のサウンド（「1」の場合）"},
    {"txtSelectSound(9)", "送り・戻し時のサウンド（「2」の場合）"},
    {"txtSelectSound(10)", "送り・戻し時のサウンド（「3」の場合）"},
    {"txtSelectSound(3)", "放送前のサウンド"},
    {"txtSelectSound(4)", "放送前のサウンド（「1」の場合）"},
    {"txtSelectSound(5)", "放送前のサウンド（「2」の場合）"},
    {"txtSelectSound(6)", "放送前のサウンド（「3」の場合）"},
    {"txtSeiriPlgDir", "整理券プラグイン"},
};

template<typename T>
T *pick(const QHash<QString, QWidget *> &made, const QString &name)
{
    T *w = qobject_cast<T *>(made.value(name));
    Q_ASSERT_X(w, "frmOption", qPrintable(name));
    return w;
}

template<typename T>
T *pick(const QHash<QString, QWidget *> &made, const char *name)
{
    return pick<T>(made, QString::fromLatin1(name));
}

qint16 optionValue(const QAbstractButton *b)
{
    return b->isChecked() ? -1 : 0;
}

// Puts stored values into controls as the program's own code would set
// them: the first value a control rejects ends it, and later puts do nothing.
class Put
{
public:
    bool ok() const { return !failure; }

    void text(QLineEdit *box, const QString &value)
    {
        if (ok()) {
            box->setText(value);
        }
    }
    void caption(QLabel *label, const QString &value)
    {
        if (ok()) {
            label->setText(value);
        }
    }
    void color(ColorButton *button, Rgb value)
    {
        if (ok()) {
            button->setBackColor(value);
        }
    }
    void check(CheckBox *box, qint16 value)
    {
        if (ok() && !box->setValue(value)) {
            failure = invalidPropertyFailure(box->objectName());
        }
    }
    // Non-zero selects; zero clears the button, so that a stored group may
    // end with no button selected, as it was stored.
    void option(QAbstractButton *button, qint16 value)
    {
        if (!ok()) {
            return;
        }
        if (value != 0) {
            button->setChecked(true);
        } else if (button->isChecked()) {
            // An exclusive group keeps its selected button; let go for a moment.
            QButtonGroup *group = button->group();
            if (group) {
                group->setExclusive(false);
            }
            button->setChecked(false);
            if (group) {
                group->setExclusive(true);
            }
        }
    }
    void list(QComboBox *box, qint16 value)
    {
        if (!ok()) {
            return;
        }
        if (value < -1 || value >= box->count()) {
            failure = invalidPropertyFailure(box->objectName());
            return;
        }
        box->setCurrentIndex(value);
    }

    SettingsOutcome failure;
};

} // namespace

frmOption::frmOption(ModalHost &host, const Clock &clock, mireka::CustomColors &customColors, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_host(host)
    , m_clock(clock)
    , m_customColors(customColors)
{
    setObjectName(QStringLiteral("frmOption"));
    setWindowTitle(QStringLiteral("オプション"));
    setFixedSize(638, 374);
    setBackground(this, DialogBackColor);
    QPalette disabled = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        disabled.setColor(QPalette::Disabled, role, QColor(rgbFromColorRef(DisabledTextColor)));
    }
    disabled.setColor(QPalette::Disabled, QPalette::Light, QColor(rgbFromColorRef(EtchColor)));
    setPalette(disabled);
    setEtchedDisabledCaptions(this);
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPixelSize(12); // 9 pt at 96 dpi
    setFont(font);

    build();
    load();
    connectReactions();
    // The design values: those of a start without a settings file.
    putSettings(Settings{}, false);
    m_label10->setText(m_clock.now().date().toString(QStringLiteral("yyyy/MM/dd")));
    updateFrame3();
    updateInfoDigits();
    updatePanelFrames();
    updateTicketPreviewFrames();
    m_option1[0]->setChecked(true);
    showPage(0);
    m_option5[1]->setChecked(true);
    showSoundPage(1);
}

frmOption::~frmOption() = default;

void frmOption::setTargets(OptionTargets *targets)
{
    m_targets = targets;
}

void frmOption::build()
{
    QHash<QString, QWidget *> made;
    made.insert(QString(), this);
    for (const OptionControl &c : optionLayout()) {
        QWidget *parent = made.value(QString::fromLatin1(c.container));
        Q_ASSERT(parent);
        const QString caption = QString::fromUtf8(c.caption);
        QWidget *w = nullptr;
        switch (c.kind) {
        case OptionControlKind::PushOption:
            w = new PushButton(caption, PushButton::Mode::Toggle, parent);
            break;
        case OptionControlKind::Frame:
            w = new FrameBox(caption, parent);
            break;
        case OptionControlKind::Label:
            w = new CaptionLabel(caption, parent);
            w->setAutoFillBackground(true);
            break;
        case OptionControlKind::TransparentLabel:
            w = new CaptionLabel(caption, parent);
            break;
        case OptionControlKind::BandLabel:
            w = new QLabel(parent);
            setBackground(w, BandColor);
            break;
        case OptionControlKind::DateLabel: {
            auto *label = new QLabel(parent);
            label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            w = label;
            break;
        }
        case OptionControlKind::TextBox:
            w = new QLineEdit(parent);
            break;
        case OptionControlKind::Button:
            w = new QPushButton(caption, parent);
            break;
        case OptionControlKind::ColorButton:
            w = new ColorButton(parent);
            break;
        case OptionControlKind::CheckBox:
            w = new CheckBox(caption, parent);
            w->setBackgroundRole(QPalette::Window); // opaque in the container's colour
            w->setAutoFillBackground(true);
            break;
        case OptionControlKind::OptionButton:
            w = new OptionButton(caption, parent);
            w->setBackgroundRole(QPalette::Window);
            w->setAutoFillBackground(true);
            break;
        case OptionControlKind::DropDown:
            w = new QComboBox(parent);
            break;
        case OptionControlKind::DigitCell:
            w = new Vel_Degit(parent);
            break;
        case OptionControlKind::ListBox:
            w = new QListWidget(parent);
            break;
        case OptionControlKind::NotesBox: {
            auto *box = new QPlainTextEdit(parent);
            box->setReadOnly(true);
            box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QPalette p = box->palette();
            p.setColor(QPalette::Base, QColor(rgbFromColorRef(DialogBackColor)));
            box->setPalette(p);
            w = box;
            break;
        }
        }
        const QString name = QString::fromLatin1(c.name);
        w->setObjectName(name);
        w->setGeometry(c.x, c.y, c.width, c.height);
        made.insert(name, w);
    }

    auto group = [this](std::initializer_list<QAbstractButton *> buttons) {
        auto *g = new QButtonGroup(this);
        int id = 0;
        for (QAbstractButton *b : buttons) {
            g->addButton(b, id++);
        }
        return g;
    };

    for (int i = 0; i < 6; ++i) {
        m_option1[i] = pick<PushButton>(made, indexed("Option1", i));
        m_frame1[i] = pick<QGroupBox>(made, indexed("Frame1", i));
    }
    m_pageGroup = group({m_option1[0], m_option1[1], m_option1[2], m_option1[3], m_option1[4], m_option1[5]});
    m_command4 = pick<QPushButton>(made, "Command4");

    for (int i = 0; i < 2; ++i) {
        m_text2[i] = pick<QLineEdit>(made, indexed("Text2", i));
        m_command3[i] = pick<QPushButton>(made, indexed("Command3", i));
        m_command10[i] = pick<QPushButton>(made, indexed("Command10", i));
    }

    m_check1 = pick<CheckBox>(made, "Check1");
    m_check1->raise(); // it lies on the top edge of Frame3, in place of a caption
    m_frame3 = pick<QGroupBox>(made, "Frame3");
    m_combo2 = pick<QComboBox>(made, "Combo2");
    m_check2 = pick<CheckBox>(made, "Check2");
    for (int i = 0; i < 3; ++i) {
        m_command5[i] = pick<ColorButton>(made, indexed("Command5", i));
        m_frame6[i] = pick<QGroupBox>(made, indexed("Frame6", i));
        m_txtSelectPanel[i] = pick<QLineEdit>(made, indexed("txtSelectPanel", i));
        m_command6[i] = pick<QPushButton>(made, indexed("Command6", i));
        m_command8[i] = pick<ColorButton>(made, indexed("Command8", i));
        m_command9[i] = pick<ColorButton>(made, indexed("Command9", i));
    }
    for (int i = 0; i < 8; ++i) {
        m_option3[i] = pick<OptionButton>(made, indexed("Option3", i));
    }
    group({m_option3[0], m_option3[1]});
    group({m_option3[7], m_option3[6]});
    group({m_option3[3], m_option3[2]});
    group({m_option3[4], m_option3[5]});

    m_velDegit1 = pick<Vel_Degit>(made, "Vel_Degit1");
    for (int i = 0; i < 5; ++i) {
        m_check3[i] = pick<CheckBox>(made, indexed("Check3", i));
        m_combo4[i] = pick<QComboBox>(made, indexed("Combo4", i));
    }

    m_combo3 = pick<QComboBox>(made, "Combo3");
    m_check4 = pick<CheckBox>(made, "Check4");
    m_combo6 = pick<QComboBox>(made, "Combo6");
    m_combo5 = pick<QComboBox>(made, "Combo5");
    m_check5 = pick<CheckBox>(made, "Check5");

    for (int i = 0; i <= 10; ++i) {
        if (i != 2) {
            m_txtSelectSound[i] = pick<QLineEdit>(made, indexed("txtSelectSound", i));
            m_cmdSelectSound[i] = pick<QPushButton>(made, indexed("cmdSelectSound", i));
        }
    }
    for (int i = 0; i < 2; ++i) {
        m_option5[i] = pick<PushButton>(made, indexed("Option5", i));
        m_frame2[i] = pick<QGroupBox>(made, indexed("Frame2", i));
        m_option6[i] = pick<OptionButton>(made, indexed("Option6", i));
        m_option7[i] = pick<OptionButton>(made, indexed("Option7", i));
    }
    m_soundPageGroup = group({m_option5[0], m_option5[1]});
    for (int i = 0; i < 4; ++i) {
        m_option2[i] = pick<OptionButton>(made, indexed("Option2", i));
    }
    group({m_option2[0], m_option2[1]});
    group({m_option2[2], m_option2[3]});
    group({m_option6[0], m_option6[1]});
    group({m_option7[0], m_option7[1]});
    m_combo1 = pick<QComboBox>(made, "Combo1");

    m_chkUseSeiriPrev = pick<CheckBox>(made, "chkUseSeiriPrev");
    m_frame10 = pick<QGroupBox>(made, "Frame10");
    m_frame7 = pick<QGroupBox>(made, "Frame7");
    m_txtSeiriPlgDir = pick<QLineEdit>(made, "txtSeiriPlgDir");
    for (int i = 0; i < 3; ++i) {
        m_option4[i] = pick<OptionButton>(made, indexed("Option4", i));
    }
    group({m_option4[0], m_option4[1], m_option4[2]});
    m_label10 = pick<QLabel>(made, "Label10");

    for (const PathField &f : kPathFields) {
        m_pathFields.push_back({pick<QLineEdit>(made, f.control), QString::fromUtf8(f.field), QString()});
    }
}

void frmOption::load()
{
    // The preview cell: its stored design, then size class 0.
    m_velDegit1->setUserSet(false);
    m_velDegit1->setValue(DegitValue(QStringLiteral("123")));
    m_velDegit1->setDegitSize(0);
    for (int n = 1; n <= FareCellCount; ++n) {
        for (int i = 0; i < 4; ++i) {
            m_combo4[i]->addItem(QString::number(n));
        }
    }
    for (int i = 0; i < 4; ++i) {
        m_combo4[i]->setCurrentIndex(0);
    }
    for (int n = 1; n <= 150; ++n) {
        m_combo1->addItem(QString::number(n));
        m_combo4[4]->addItem(QString::number(n));
    }
    m_combo1->setCurrentIndex(0);
    m_combo4[4]->setCurrentIndex(0);
    AddComboItem();

    for (const char *item : kFontModes) {
        m_combo3->addItem(QString::fromUtf8(item));
    }
    for (const char *item : kTsugiwaModes) {
        m_combo6->addItem(QString::fromUtf8(item));
    }
    for (const char *item : kTsugiwaFontModes) {
        m_combo5->addItem(QString::fromUtf8(item));
    }
    m_combo3->setCurrentIndex(-1);
    m_combo6->setCurrentIndex(-1);
    m_combo5->setCurrentIndex(-1);
}

void frmOption::AddComboItem()
{
    m_combo2->addItems(seirikenStyleListTexts());
    m_combo2->setCurrentIndex(0);
}

void frmOption::connectReactions()
{
    connect(m_pageGroup, &QButtonGroup::idClicked, this, &frmOption::showPage);
    connect(m_soundPageGroup, &QButtonGroup::idClicked, this, &frmOption::showSoundPage);

    // State changes rather than clicks: stored values set through
    // SetOptionInfo have the same effect as the operator's click.
    connect(m_check1, &QCheckBox::stateChanged, this, &frmOption::updateFrame3);
    for (CheckBox *box : m_check3) {
        connect(box, &QCheckBox::stateChanged, this, &frmOption::updateInfoDigits);
    }
    for (OptionButton *option : m_option3) {
        connect(option, &QAbstractButton::toggled, this, &frmOption::updatePanelFrames);
    }
    connect(m_chkUseSeiriPrev, &QCheckBox::stateChanged, this, &frmOption::updateTicketPreviewFrames);

    for (int i = 0; i < 2; ++i) {
        connect(m_command3[i], &QPushButton::clicked, this, [this, i] {
            const QString folder = GetPathString();
            if (!folder.isEmpty()) {
                m_text2[i]->setText(folder);
            }
        });
        connect(m_command10[i], &QPushButton::clicked, this, [this, i] { openFolder(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(m_command5[i], &QPushButton::clicked, this, [this, i] { GetBtnColor(m_command5[i]); });
        connect(m_command9[i], &QPushButton::clicked, this, [this, i] { GetBtnColor(m_command9[i]); });
        connect(m_command8[i], &QPushButton::clicked, this, [this, i] {
            GetBtnColor(m_command8[i]);
            applyPreviewColors();
        });
        connect(m_command6[i], &QPushButton::clicked, this, [this, i] { choosePanelPicture(i); });
    }
    for (int i = 0; i <= 10; ++i) {
        if (m_cmdSelectSound[i]) {
            connect(m_cmdSelectSound[i], &QPushButton::clicked, this, [this, i] { chooseSound(i); });
        }
    }
    connect(m_command4, &QPushButton::clicked, this, [this] {
        if (refuseUnsavablePaths()) {
            return; // the dialog stays open with the old values back
        }
        SetProp();
        keepAcceptedPaths();
        accept(); // hides; the dialog stays
    });
}

void frmOption::showPage(int index)
{
    if (index < 0 || index >= int(m_frame1.size())) {
        return;
    }
    m_page = index;
    m_option1[index]->setChecked(true);
    for (int i = 0; i < int(m_frame1.size()); ++i) {
        m_frame1[i]->setVisible(i == index);
    }
    m_frame1[index]->raise();
}

void frmOption::showSoundPage(int index)
{
    if (index < 0 || index >= int(m_frame2.size())) {
        return;
    }
    m_soundPage = index;
    m_option5[index]->setChecked(true);
    for (int i = 0; i < int(m_frame2.size()); ++i) {
        m_frame2[i]->setVisible(i == index);
    }
    m_frame2[index]->raise();
}

void frmOption::updateFrame3()
{
    m_frame3->setEnabled(m_check1->value() != 0);
}

void frmOption::updateInfoDigits()
{
    const auto on = [this](int i) { return m_check3[i]->value() != 0; };
    m_combo4[0]->setEnabled(on(0));
    m_check3[4]->setEnabled(on(0));
    m_combo4[1]->setEnabled(on(1));
    m_combo4[2]->setEnabled(on(2));
    m_combo4[3]->setEnabled(on(3));
    m_combo4[4]->setEnabled(on(3));
}

void frmOption::updatePanelFrames()
{
    const bool individual = !m_option3[0]->isChecked();
    for (QGroupBox *frame : m_frame6) {
        frame->setEnabled(individual);
        frame->setVisible(individual);
    }
}

void frmOption::updateTicketPreviewFrames()
{
    const bool on = m_chkUseSeiriPrev->value() != 0;
    for (QGroupBox *frame : {m_frame10, m_frame7}) {
        frame->setEnabled(on);
        frame->setVisible(on);
    }
}

QString frmOption::GetPathString()
{
    return m_host.folderDialog(this, QStringLiteral("フォルダーを選択してください"));
}

void frmOption::GetBtnColor(ColorButton *button)
{
    std::uint32_t color = button->BackColor();
    if (m_host.chooseColor(this, color, m_customColors) != 0) {
        button->setBackColor(color);
    }
}

void frmOption::choosePanelPicture(int index)
{
    const QString path = m_host.openFileDialog(this, nulFilter(kPictureFilter), QString(), QStringLiteral("パネル画像の選択"));
    if (!path.isEmpty()) {
        m_txtSelectPanel[index]->setText(path);
    }
}

void frmOption::chooseSound(int index)
{
    const QString path = m_host.openFileDialog(this, nulFilter(kSoundFilter), QString(), QStringLiteral("サウンドの選択"));
    if (!path.isEmpty()) {
        m_txtSelectSound[index]->setText(path);
    }
}

void frmOption::openFolder(int index)
{
    // The desktop's file browser; any failure passes without a word.
    const QString folder = m_text2[index]->text();
    if (!folder.isEmpty()) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
    }
}

void frmOption::keepAcceptedPaths()
{
    for (PathBox &p : m_pathFields) {
        p.accepted = p.box->text();
    }
}

bool frmOption::refuseUnsavablePaths()
{
    // Only what was typed or chosen since: a value read from the settings
    // file came from it and goes back the same.
    UnsavablePaths refused;
    bool pluginBack = false;
    for (PathBox &p : m_pathFields) {
        if (p.box->text() != p.accepted && refused.check(p.field, p.box->text())) {
            p.box->setText(p.accepted);
            pluginBack = pluginBack || p.box == m_txtSeiriPlgDir;
        }
    }
    if (refused.isEmpty()) {
        return false;
    }
    // The refused plug-in was loaded when chosen: the old one comes back, or,
    // when there was none, the page is emptied as its remove button does.
    if (pluginBack) {
        if (!m_txtSeiriPlgDir->text().isEmpty()) {
            SetPlgin(m_txtSeiriPlgDir->text());
        } else if (auto *remove = findChild<QAbstractButton *>(QStringLiteral("Command11"))) {
            remove->click();
        }
    }
    m_host.messageBox(refused.message());
    return true;
}

void frmOption::applyPreviewColors()
{
    m_velDegit1->setBackColor(DigitBackColor());
    m_velDegit1->setBaseForeColor(DigitUnlitColor());
    m_velDegit1->setDegitForeColor(DigitLitColor());
}

int frmOption::backlightIndex() const
{
    const int selected = m_targets ? m_targets->SelectedBacklight() : 0;
    return selected == 0 ? 0 : selected == 1 ? 1 : 2;
}

void frmOption::SetProp()
{
    if (!m_targets) {
        return;
    }
    OptionTargets &t = *m_targets;
    t.setTicketNumbersVisible(m_check1->value() != 0);
    t.SeirikenNumSet(TicketNumberStyle(), TicketNumberZeroPad());

    Rgb labelColor = 0;
    switch (t.SelectedBacklight()) {
    case 0:
        labelColor = TicketNumberColorOff();
        break;
    case 1:
        labelColor = TicketNumberColorOn1();
        break;
    case 2:
        labelColor = TicketNumberColorOn2();
        break;
    default:
        break;
    }
    t.setTicketNumberColor(labelColor);

    auto paint = [this](DigitCellProperties &cell) {
        cell.setBackColor(DigitBackColor());
        cell.setBaseForeColor(DigitUnlitColor());
        cell.setDegitForeColor(DigitLitColor());
    };
    for (int n = 1; n <= FareCellCount; ++n) {
        paint(t.fareCell(n));
    }
    for (int i = 0; i < ClockCellCount; ++i) {
        paint(t.clockCell(i));
    }

    StopNameProperties &chimei = t.stopName();
    chimei.setBackColor(StopNameBackColor());
    chimei.setForeColor(StopNameForeColor());
    chimei.setFontMode(StopNameFontMode());
    chimei.setFontBold(StopNameBold() == 1);
    chimei.setTsugiwaMode(NextPrefixMode());
    chimei.setTsugiwaColor(NextPrefixColor());
    chimei.setTsugiwaFontMode(NextPrefixFontMode());
    chimei.setTsugiwaBold(NextPrefixBold() == 1);

    t.Option4_Click(backlightIndex());
}

void frmOption::GetOptionInfo(Settings &settings) const
{
    FolderSettings &f = settings.Folders;
    f.FareDataFolder = FareDataFolder();
    f.BroadcastDataFolder = BroadcastDataFolder();

    PanelSettings &p = settings.Panel;
    p.TicketNumberAutoDisplay = TicketNumberAutoDisplay();
    p.TicketNumberColorOff = TicketNumberColorOff();
    p.TicketNumberColorOn1 = TicketNumberColorOn1();
    p.TicketNumberColorOn2 = TicketNumberColorOn2();
    p.TicketNumberStyle = TicketNumberStyle();
    p.TicketNumberZeroPad = TicketNumberZeroPad();
    p.PanelAutoAssign = PanelAutoAssign();
    p.PanelIndividual = PanelIndividual();
    p.PanelOffBuiltIn = PanelOffBuiltIn();
    p.PanelOffUser = PanelOffUser();
    p.PanelOn1BuiltIn = PanelOn1BuiltIn();
    p.PanelOn1User = PanelOn1User();
    p.PanelOn2BuiltIn = PanelOn2BuiltIn();
    p.PanelOn2User = PanelOn2User();
    p.PanelOffPicture = PanelOffPicture();
    p.PanelOn1Picture = PanelOn1Picture();
    p.PanelOn2Picture = PanelOn2Picture();

    DigitSettings &d = settings.Digits;
    d.DigitBackColor = DigitBackColor();
    d.DigitUnlitColor = DigitUnlitColor();
    d.DigitLitColor = DigitLitColor();
    d.InfoStopOrderOn = InfoStopOrderOn();
    d.InfoStopOrderCell = InfoStopOrderCell();
    d.InfoStopOrderFromZero = InfoStopOrderFromZero();
    d.InfoTicketNumberOn = InfoTicketNumberOn();
    d.InfoTicketNumberCell = InfoTicketNumberCell();
    d.InfoRouteNumberOn = InfoRouteNumberOn();
    d.InfoRouteNumberCell = InfoRouteNumberCell();
    d.InfoColumnOn = InfoColumnOn();
    d.InfoColumnIndex = InfoColumnIndex();
    d.InfoColumnCell = InfoColumnCell();

    StopNameSettings &n = settings.StopName;
    n.StopNameBackColor = StopNameBackColor();
    n.StopNameForeColor = StopNameForeColor();
    n.StopNameFontMode = StopNameFontMode();
    n.StopNameBold = StopNameBold();
    n.NextPrefixMode = NextPrefixMode();
    n.NextPrefixColor = NextPrefixColor();
    n.NextPrefixFontMode = NextPrefixFontMode();
    n.NextPrefixBold = NextPrefixBold();

    SoundSettings &o = settings.Sound;
    o.RouteSetSound = RouteSetSound();
    o.ResetSound = ResetSound();
    o.StepSoundAlways = StepSoundAlways();
    o.StepSoundByColumn = StepSoundByColumn();
    o.StepSoundSync = StepSoundSync();
    o.StepSoundAsync = StepSoundAsync();
    o.StepSound = StepSound();
    o.StepSoundColumn = StepSoundColumn();
    o.StepSound1 = StepSound1();
    o.StepSound2 = StepSound2();
    o.StepSound3 = StepSound3();
    o.PreBroadcastSoundAlways = PreBroadcastSoundAlways();
    o.PreBroadcastSoundByFlag = PreBroadcastSoundByFlag();
    o.PreBroadcastSoundSync = PreBroadcastSoundSync();
    o.PreBroadcastSoundAsync = PreBroadcastSoundAsync();
    o.PreBroadcastSound = PreBroadcastSound();
    o.PreBroadcastSound1 = PreBroadcastSound1();
    o.PreBroadcastSound2 = PreBroadcastSound2();
    o.PreBroadcastSound3 = PreBroadcastSound3();

    TicketPreviewSettings &t = settings.TicketPreview;
    t.TicketPreviewOn = TicketPreviewOn();
    t.TicketPluginPath = TicketPluginPath();
    t.TicketDateEachPrint = TicketDateEachPrint();
    t.TicketDateAtRouteSet = TicketDateAtRouteSet();
    t.TicketDateFixed = TicketDateFixed();
    t.TicketFixedDate = TicketFixedDate();
}

SettingsOutcome frmOption::SetOptionInfo(const Settings &settings)
{
    return putSettings(settings, true);
}

SettingsOutcome frmOption::putSettings(const Settings &s, bool sideSteps)
{
    Put put;
    put.text(m_text2[0], s.Folders.FareDataFolder);
    put.text(m_text2[1], s.Folders.BroadcastDataFolder);

    const PanelSettings &p = s.Panel;
    put.check(m_check1, p.TicketNumberAutoDisplay);
    put.color(m_command5[0], p.TicketNumberColorOff);
    put.color(m_command5[1], p.TicketNumberColorOn1);
    put.color(m_command5[2], p.TicketNumberColorOn2);
    put.list(m_combo2, p.TicketNumberStyle);
    put.check(m_check2, p.TicketNumberZeroPad);
    put.option(m_option3[0], p.PanelAutoAssign);
    put.option(m_option3[1], p.PanelIndividual);
    put.option(m_option3[7], p.PanelOffBuiltIn);
    put.option(m_option3[6], p.PanelOffUser);
    put.option(m_option3[3], p.PanelOn1BuiltIn);
    put.option(m_option3[2], p.PanelOn1User);
    put.option(m_option3[4], p.PanelOn2BuiltIn);
    put.option(m_option3[5], p.PanelOn2User);
    put.text(m_txtSelectPanel[0], p.PanelOffPicture);
    put.text(m_txtSelectPanel[1], p.PanelOn1Picture);
    put.text(m_txtSelectPanel[2], p.PanelOn2Picture);
    // The panel picture of the backlight state now selected follows the
    // page-1 values just put in.
    if (put.ok() && sideSteps && m_targets) {
        m_targets->Option4_Click(backlightIndex());
    }

    const DigitSettings &d = s.Digits;
    put.color(m_command8[0], d.DigitBackColor);
    put.color(m_command8[1], d.DigitUnlitColor);
    put.color(m_command8[2], d.DigitLitColor);
    put.check(m_check3[0], d.InfoStopOrderOn);
    put.list(m_combo4[0], d.InfoStopOrderCell);
    put.check(m_check3[4], d.InfoStopOrderFromZero);
    put.check(m_check3[1], d.InfoTicketNumberOn);
    put.list(m_combo4[1], d.InfoTicketNumberCell);
    put.check(m_check3[2], d.InfoRouteNumberOn);
    put.list(m_combo4[2], d.InfoRouteNumberCell);
    put.check(m_check3[3], d.InfoColumnOn);
    put.list(m_combo4[4], d.InfoColumnIndex);
    put.list(m_combo4[3], d.InfoColumnCell);
    if (put.ok()) {
        applyPreviewColors();
    }

    const StopNameSettings &n = s.StopName;
    put.color(m_command9[0], n.StopNameBackColor);
    put.color(m_command9[1], n.StopNameForeColor);
    put.list(m_combo3, n.StopNameFontMode);
    put.check(m_check4, n.StopNameBold);
    put.list(m_combo6, n.NextPrefixMode);
    put.color(m_command9[2], n.NextPrefixColor);
    put.list(m_combo5, n.NextPrefixFontMode);
    put.check(m_check5, n.NextPrefixBold);

    const SoundSettings &o = s.Sound;
    put.text(m_txtSelectSound[0], o.RouteSetSound);
    put.text(m_txtSelectSound[1], o.ResetSound);
    put.option(m_option6[0], o.StepSoundSync);
    put.option(m_option6[1], o.StepSoundAsync);
    put.option(m_option2[0], o.StepSoundAlways);
    put.option(m_option2[1], o.StepSoundByColumn);
    put.text(m_txtSelectSound[7], o.StepSound);
    put.list(m_combo1, o.StepSoundColumn);
    put.text(m_txtSelectSound[8], o.StepSound1);
    put.text(m_txtSelectSound[9], o.StepSound2);
    put.text(m_txtSelectSound[10], o.StepSound3);
    put.option(m_option7[0], o.PreBroadcastSoundSync);
    put.option(m_option7[1], o.PreBroadcastSoundAsync);
    put.option(m_option2[2], o.PreBroadcastSoundAlways);
    put.option(m_option2[3], o.PreBroadcastSoundByFlag);
    put.text(m_txtSelectSound[3], o.PreBroadcastSound);
    put.text(m_txtSelectSound[4], o.PreBroadcastSound1);
    put.text(m_txtSelectSound[5], o.PreBroadcastSound2);
    put.text(m_txtSelectSound[6], o.PreBroadcastSound3);

    const TicketPreviewSettings &t = s.TicketPreview;
    put.check(m_chkUseSeiriPrev, t.TicketPreviewOn);
    put.text(m_txtSeiriPlgDir, t.TicketPluginPath);
    put.option(m_option4[0], t.TicketDateEachPrint);
    put.option(m_option4[1], t.TicketDateAtRouteSet);
    put.option(m_option4[2], t.TicketDateFixed);
    put.caption(m_label10, t.TicketFixedDate);

    if (put.ok() && sideSteps) {
        SetPlgin(m_txtSeiriPlgDir->text()); // its result is of no concern here
    }
    keepAcceptedPaths();
    return put.failure;
}

void frmOption::setTicketNumberAutoDisplay(qint16 check)
{
    if (check == 0 || check == 1) {
        m_check1->setValue(check);
    }
}

void frmOption::setTicketNumberColors(Rgb off, Rgb on1, Rgb on2)
{
    m_command5[0]->setBackColor(off);
    m_command5[1]->setBackColor(on1);
    m_command5[2]->setBackColor(on2);
}

int frmOption::SetPlgin(const QString &path)
{
    return m_targets ? m_targets->SetPlgin(path) : 0;
}

void frmOption::reject()
{
}

void frmOption::closeEvent(QCloseEvent *event)
{
    // No close box: the window system's close request is refused; OK is
    // the only way out.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void frmOption::showEvent(QShowEvent *event)
{
    askForTitleBarOnly(this);
    QDialog::showEvent(event);
}

void frmOption::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isVisible() && (windowState() & Qt::WindowMinimized)) {
        // After the state change has been handled, not inside it.
        QTimer::singleShot(0, this, [this] {
            if (isVisible() && (windowState() & Qt::WindowMinimized)) {
                showNormal();
                raise();
                activateWindow();
            }
        });
    }
    QDialog::changeEvent(event);
}

// The getters read the controls at the moment of the call.

QString frmOption::FareDataFolder() const { return m_text2[0]->text(); }
QString frmOption::BroadcastDataFolder() const { return m_text2[1]->text(); }

qint16 frmOption::TicketNumberAutoDisplay() const { return m_check1->value(); }
Rgb frmOption::TicketNumberColorOff() const { return m_command5[0]->BackColor(); }
Rgb frmOption::TicketNumberColorOn1() const { return m_command5[1]->BackColor(); }
Rgb frmOption::TicketNumberColorOn2() const { return m_command5[2]->BackColor(); }
qint16 frmOption::TicketNumberStyle() const { return qint16(m_combo2->currentIndex()); }
qint16 frmOption::TicketNumberZeroPad() const { return m_check2->value(); }
qint16 frmOption::PanelAutoAssign() const { return optionValue(m_option3[0]); }
qint16 frmOption::PanelIndividual() const { return optionValue(m_option3[1]); }
qint16 frmOption::PanelOffBuiltIn() const { return optionValue(m_option3[7]); }
qint16 frmOption::PanelOffUser() const { return optionValue(m_option3[6]); }
qint16 frmOption::PanelOn1BuiltIn() const { return optionValue(m_option3[3]); }
qint16 frmOption::PanelOn1User() const { return optionValue(m_option3[2]); }
qint16 frmOption::PanelOn2BuiltIn() const { return optionValue(m_option3[4]); }
qint16 frmOption::PanelOn2User() const { return optionValue(m_option3[5]); }
QString frmOption::PanelOffPicture() const { return m_txtSelectPanel[0]->text(); }
QString frmOption::PanelOn1Picture() const { return m_txtSelectPanel[1]->text(); }
QString frmOption::PanelOn2Picture() const { return m_txtSelectPanel[2]->text(); }

Rgb frmOption::DigitBackColor() const { return m_command8[0]->BackColor(); }
Rgb frmOption::DigitUnlitColor() const { return m_command8[1]->BackColor(); }
Rgb frmOption::DigitLitColor() const { return m_command8[2]->BackColor(); }
qint16 frmOption::InfoStopOrderOn() const { return m_check3[0]->value(); }
qint16 frmOption::InfoStopOrderCell() const { return qint16(m_combo4[0]->currentIndex()); }
qint16 frmOption::InfoStopOrderFromZero() const { return m_check3[4]->value(); }
qint16 frmOption::InfoTicketNumberOn() const { return m_check3[1]->value(); }
qint16 frmOption::InfoTicketNumberCell() const { return qint16(m_combo4[1]->currentIndex()); }
qint16 frmOption::InfoRouteNumberOn() const { return m_check3[2]->value(); }
qint16 frmOption::InfoRouteNumberCell() const { return qint16(m_combo4[2]->currentIndex()); }
qint16 frmOption::InfoColumnOn() const { return m_check3[3]->value(); }
qint16 frmOption::InfoColumnIndex() const { return qint16(m_combo4[4]->currentIndex()); }
qint16 frmOption::InfoColumnCell() const { return qint16(m_combo4[3]->currentIndex()); }

Rgb frmOption::StopNameBackColor() const { return m_command9[0]->BackColor(); }
Rgb frmOption::StopNameForeColor() const { return m_command9[1]->BackColor(); }
qint16 frmOption::StopNameFontMode() const { return qint16(m_combo3->currentIndex()); }
qint16 frmOption::StopNameBold() const { return m_check4->value(); }
qint16 frmOption::NextPrefixMode() const { return qint16(m_combo6->currentIndex()); }
Rgb frmOption::NextPrefixColor() const { return m_command9[2]->BackColor(); }
qint16 frmOption::NextPrefixFontMode() const { return qint16(m_combo5->currentIndex()); }
qint16 frmOption::NextPrefixBold() const { return m_check5->value(); }

QString frmOption::RouteSetSound() const { return m_txtSelectSound[0]->text(); }
QString frmOption::ResetSound() const { return m_txtSelectSound[1]->text(); }
qint16 frmOption::StepSoundAlways() const { return optionValue(m_option2[0]); }
qint16 frmOption::StepSoundByColumn() const { return optionValue(m_option2[1]); }
qint16 frmOption::StepSoundSync() const { return optionValue(m_option6[0]); }
qint16 frmOption::StepSoundAsync() const { return optionValue(m_option6[1]); }
QString frmOption::StepSound() const { return m_txtSelectSound[7]->text(); }
qint16 frmOption::StepSoundColumn() const { return qint16(m_combo1->currentIndex()); }
QString frmOption::StepSound1() const { return m_txtSelectSound[8]->text(); }
QString frmOption::StepSound2() const { return m_txtSelectSound[9]->text(); }
QString frmOption::StepSound3() const { return m_txtSelectSound[10]->text(); }
qint16 frmOption::PreBroadcastSoundAlways() const { return optionValue(m_option2[2]); }
qint16 frmOption::PreBroadcastSoundByFlag() const { return optionValue(m_option2[3]); }
qint16 frmOption::PreBroadcastSoundSync() const { return optionValue(m_option7[0]); }
qint16 frmOption::PreBroadcastSoundAsync() const { return optionValue(m_option7[1]); }
QString frmOption::PreBroadcastSound() const { return m_txtSelectSound[3]->text(); }
QString frmOption::PreBroadcastSound1() const { return m_txtSelectSound[4]->text(); }
QString frmOption::PreBroadcastSound2() const { return m_txtSelectSound[5]->text(); }
QString frmOption::PreBroadcastSound3() const { return m_txtSelectSound[6]->text(); }

qint16 frmOption::TicketPreviewOn() const { return m_chkUseSeiriPrev->value(); }
QString frmOption::TicketPluginPath() const { return m_txtSeiriPlgDir->text(); }
qint16 frmOption::TicketDateEachPrint() const { return optionValue(m_option4[0]); }
qint16 frmOption::TicketDateAtRouteSet() const { return optionValue(m_option4[1]); }
qint16 frmOption::TicketDateFixed() const { return optionValue(m_option4[2]); }
QString frmOption::TicketFixedDate() const { return m_label10->text(); }

} // namespace mireka
