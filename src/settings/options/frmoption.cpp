/*
 * Builds the options dialog from a layout table at its first showing and moves settings between a
 * record and the controls, row by row, through the binding table. Until then m_held stands in for
 * the controls, and m_built decides which of the two the reading and setting methods use. The
 * entries of m_boundControls run parallel to kBindings, so one index serves both. OK checks the
 * changed paths, warns of sounds, hands the settings to the targets and notes the paths as
 * accepted, in that order, before the dialog hides.
 */
#include "settings/options/frmoption.h"

#include "controls/digit/vel_degit.h"
#include "controls/widgets/captionlabel.h"
#include "controls/widgets/captionlayout.h"
#include "controls/widgets/checkbox.h"
#include "controls/widgets/colorbutton.h"
#include "controls/widgets/framebox.h"
#include "controls/widgets/optionbutton.h"
#include "controls/widgets/pushbutton.h"
#include "controls/widgets/wrappedcaption.h"
#include "platform/clock.h"
#include "platform/colorref.h"
#include "platform/modalhost.h"
#include "platform/titlebaronly.h"
#include "platform/widgethelpers.h"
#include "settings/boardproperties.h"
#include "settings/options/optionbindings.h"
#include "settings/options/optionlayout.h"
#include "settings/options/optiontargets.h"
#include "settings/unplayablesounds.h"
#include "settings/unsavablepaths.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <iterator>
#include <utility>

namespace mireka {

namespace {

using optionbindings::accepts;
using optionbindings::AfterPut;
using optionbindings::Binding;
using optionbindings::Held;
using optionbindings::holdRow;
// The binding table, walked here with the controls.
const std::span<const Binding> kBindings = optionbindings::table();

constexpr ColorRef DialogBackColor = 0xC0C0C0;
// Red sits in the low byte, then green, then blue: 0x00FFFF is red 255, green 255, blue 0. Read as
// an ordinary RGB number it would be cyan.
constexpr ColorRef BandColor = 0x00FFFF; // yellow
// Disabled captions: dark grey with a white etch, readable on the grey face.
constexpr ColorRef DisabledTextColor = 0x808080;
constexpr ColorRef EtchColor = 0xFFFFFF;

// The yellow band behind the first sentence of a wrapped caption (Label12
// behind Label5(1)). The band keeps its place, but is yellow only as far
// as the sentence reaches as the caption lays it out in its face: the
// design's width was the sentence's in the original face, and in a wider
// or narrower one it ran into the next sentence's first character or
// stopped short of the sentence's end.
class SentenceBand : public QLabel
{
public:
    explicit SentenceBand(QWidget *parent)
        : QLabel(parent)
    {
    }
    // The band only points to the caption. Both need the same parent, because sentenceEnd() works
    // out the caption's position in the parent's pixels and paintEvent() takes the band's own x()
    // from it.
    void lieBehind(const QLabel *caption)
    {
        m_caption = caption;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QRectF band = rect();
        if (m_caption) {
            // From the parent's pixels to the band's own: for a band at x 20 and 300 wide, a
            // sentence ending at 250 gives a right edge of 230, and one ending at 380 leaves it at
            // 300.
            band.setRight(std::min(band.right(), sentenceEnd() - x()));
        }
        QPainter painter(this);
        painter.fillRect(band, QColor(rgbFromColorRef(BandColor)));
    }

private:
    // Where the caption's first sentence ends on its first line, in the
    // band's parent's pixels; the caption's right edge without one.
    qreal sentenceEnd() const
    {
        const QString stop = QStringLiteral("。");
        // Laid out anew at each paint from the caption's present text, font metrics and width, so
        // no stored measure can go out of date.
        const CaptionLayout layout =
            layoutCaption(m_caption->text(), m_caption->fontMetrics(), m_caption->contentsRect().width());
        const qreal left = m_caption->x() + m_caption->contentsRect().left();
        for (const CaptionFragment &f : layout.fragments) {
            const qsizetype end = f.text.indexOf(stop);
            if (f.line == 0 && end >= 0) {
                return left + f.x + QFontMetricsF(m_caption->font()).horizontalAdvance(f.text.left(end + stop.size()));
            }
        }
        // QRect::right() is x + width - 1, so 1 is added for the true edge: x 10 and width 100
        // give 109, then 110.
        return m_caption->geometry().right() + 1;
    }

    const QLabel *m_caption = nullptr;
};

struct FilterPair {
    const char *description;
    const char *pattern;
};
// Each chooser first offers every type it takes at once, then one by one.
const FilterPair kSoundFilter[] = {{"すべてのサウンド(*.wav;*.mp3;*.mid)", "*.wav;*.mp3;*.mid"},
                                   {"Waveサウンド(*.wav)", "*.wav"},
                                   {"MP3サウンド(*.mp3)", "*.mp3"},
                                   {"MIDIシーケンス(*.mid)", "*.mid"}};
const FilterPair kPictureFilter[] = {{"すべての画像(*.bmp;*.gif;*.jpg)", "*.bmp;*.gif;*.jpg"},
                                     {"ビットマップ(*.bmp)", "*.bmp"},
                                     {"GIF画像(*.gif)", "*.gif"},
                                     {"JPEG画像(*.jpg)", "*.jpg"}};

// Where a file chooser opens: at the file its box holds, else at the first
// file another box of its kind holds (the sounds, the pictures are mostly
// kept together), else where the chooser opens by itself.
template<std::size_t N>
QString chooserStart(const std::array<QLineEdit *, N> &boxes, int index)
{
    // Blanks alone count as empty, but a filled text is returned untrimmed. The box at index must
    // exist; only the loop below allows for a null entry.
    if (!boxes[std::size_t(index)]->text().trimmed().isEmpty()) {
        return boxes[std::size_t(index)]->text();
    }
    // The first filled box in index order wins. The null test is needed because build() picks no
    // sound box for index 2.
    for (const QLineEdit *box : boxes) {
        if (box && !box->text().trimmed().isEmpty()) {
            return box->text();
        }
    }
    return {};
}

// A chooser filter in the file-dialog form: description NUL pattern NUL ...
// and one more NUL at the end.
template<std::size_t N>
QString nulFilter(const FilterPair (&pairs)[N])
{
    // The separator is added as a QChar because fromUtf8() on a plain literal stops at the first
    // NUL. Pairs A/a and B/b give A NUL a NUL B NUL b NUL NUL.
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
// The control names must match the layout's, as build() looks each one up. The order here is also
// the order in which refused paths and silent sounds are gathered for their messages.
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

// Finds a control by its layout name and casts it to the wanted type. A missing name or a wrong
// type stops a debug build with that name; where assertions are compiled out, the caller gets
// null.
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

// Selected is -1 and not selected 0. putOption() takes any non-zero value as selected, so a stored
// 1 comes back as -1 after passing through the button.
qint16 optionValue(const QAbstractButton *b)
{
    return b->isChecked() ? -1 : 0;
}

// Non-zero selects; zero clears the button, so that a stored group may end
// with no button selected, as it was stored.
void putOption(QAbstractButton *button, qint16 value)
{
    // In an exclusive group this also lets go of the button selected before, so if several rows of
    // one group hold non-zero values, the last one put in stays selected.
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

// The row's field of s into its control, as the program's own code would
// set it; the row has accepted the value.
void putRow(const Binding &b, QWidget *control, Settings &s)
{
    // The static casts here and in readRow() rest on build(), which asserts with holds() that each
    // row's control is of the kind the row names.
    switch (b.held) {
    case Held::Text:
        static_cast<QLineEdit *>(control)->setText(b.text(s));
        break;
    case Held::Caption:
        static_cast<QLabel *>(control)->setText(b.text(s));
        break;
    case Held::Color:
        static_cast<ColorButton *>(control)->setBackColor(b.color(s));
        break;
    case Held::Check:
        static_cast<CheckBox *>(control)->setValue(b.number(s));
        break;
    case Held::Option:
        putOption(static_cast<QAbstractButton *>(control), b.number(s));
        break;
    case Held::List:
        // An index of -1 leaves the list with nothing selected, and readRow() gets the same -1
        // back from currentIndex().
        static_cast<QComboBox *>(control)->setCurrentIndex(b.number(s));
        break;
    }
}

// The value of a row's control into its field of s.
void readRow(const Binding &b, const QWidget *control, Settings &s)
{
    // text(), color() and number() give access to the field inside s itself, so the same accessors
    // that putRow() reads through are assigned to here.
    switch (b.held) {
    case Held::Text:
        b.text(s) = static_cast<const QLineEdit *>(control)->text();
        break;
    case Held::Caption:
        b.text(s) = static_cast<const QLabel *>(control)->text();
        break;
    case Held::Color:
        b.color(s) = static_cast<const ColorButton *>(control)->BackColor();
        break;
    case Held::Check:
        b.number(s) = static_cast<const CheckBox *>(control)->value();
        break;
    case Held::Option:
        b.number(s) = optionValue(static_cast<const QAbstractButton *>(control));
        break;
    case Held::List:
        b.number(s) = qint16(static_cast<const QComboBox *>(control)->currentIndex());
        break;
    }
}

// Whether w is the kind of control a row of that kind needs.
bool holds(Held held, const QWidget *w)
{
    // Option accepts any QAbstractButton, so an option row may name an OptionButton or a toggling
    // PushButton. The other kinds ask for their own control class.
    switch (held) {
    case Held::Text:
        return qobject_cast<const QLineEdit *>(w);
    case Held::Caption:
        return qobject_cast<const QLabel *>(w);
    case Held::Color:
        return qobject_cast<const ColorButton *>(w);
    case Held::Check:
        return qobject_cast<const CheckBox *>(w);
    case Held::Option:
        return qobject_cast<const QAbstractButton *>(w);
    case Held::List:
        return qobject_cast<const QComboBox *>(w);
    }
    return false;
}

} // namespace

// Sets up the window, its palette and font, and the held record, but makes no controls. The flags
// ask for a title bar without a close button. Controls made later as children inherit the palette
// and font set here.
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
    // Only the Disabled colour group is changed, so enabled controls keep their ordinary text
    // colours.
    QPalette disabled = palette();
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text}) {
        disabled.setColor(QPalette::Disabled, role, QColor(rgbFromColorRef(DisabledTextColor)));
    }
    disabled.setColor(QPalette::Disabled, QPalette::Light, QColor(rgbFromColorRef(EtchColor)));
    setPalette(disabled);
    setEtchedDisabledCaptions(this);
    QFont font;
    // The families are tried in order, so an IPA font serves where the first one is not installed.
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")});
    font.setPixelSize(12); // 9 pt at 96 dpi
    setFont(font);

    // The design values: those of a start without a settings file, and the
    // day the program was started as the fixed date.
    putSettings(Settings{}, false);
    // Must follow putSettings(), which fills m_held from the default record and could otherwise
    // replace this day. The format pads month and day to two digits.
    m_held.TicketPreview.TicketFixedDate = m_clock.now().date().toString(QStringLiteral("yyyy/MM/dd"));
}

frmOption::~frmOption() = default;

// Null is allowed: SetProp() and warnOfSilentSounds() then do nothing, SetPlgin() returns 0 and
// backlightIndex() answers 0.
void frmOption::setTargets(OptionTargets *targets)
{
    m_targets = targets;
}

// show() and exec() both come through here, so the controls are made just before the first
// showing, however it is asked for. Hiding a dialog that was never shown builds nothing.
void frmOption::setVisible(bool visible)
{
    if (visible && !m_built) {
        buildControls();
    }
    QDialog::setVisible(visible);
}

void frmOption::buildControls()
{
    // load() has to run before the values go in: a list selects by index, and an index set on a
    // list that has no items yet would be lost.
    build();
    load();
    connectReactions();
    // From here on the controls hold the settings: the record goes into them
    // (every value in it was taken by its row, so nothing is refused).
    const Settings held = std::exchange(m_held, Settings{});
    // Has to turn true before putSettings(), which would otherwise write the values back into
    // m_held instead of the controls.
    m_built = true;
    putSettings(held, false);
    // These are the colours applyPreviewColors() last noted. They can differ from the colour
    // buttons if a row was refused after a colour was held but before the row marked
    // PreviewColors, so they are shown over what putSettings() has just painted.
    showPreviewColors(m_heldPreview[0], m_heldPreview[1], m_heldPreview[2]);
    // The controls signal only a real change, so a value equal to a control's initial one sets off
    // no reaction. These calls bring the frames and lists into line in that case too.
    updateFrame3();
    updateInfoDigits();
    updatePanelFrames();
    updateTicketPreviewFrames();
    // Before the build, showPage() and showSoundPage() only noted the index; called again with it,
    // they now switch the frames.
    showPage(m_page);
    showSoundPage(m_soundPage);
    // Sent last, when the ticket page's controls exist and hold their values, so a receiver can
    // work on them at once. It is sent once, as m_built keeps the build from running again.
    emit ticketPageBuilt(m_ticketPageControls);
}

void frmOption::build()
{
    QHash<QString, QWidget *> made;
    // The empty name stands for the dialog itself. A container's row must come before the rows of
    // the controls inside it, because parents are looked up among the widgets already made.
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
            // The one difference from TransparentLabel below: this label fills its rectangle and
            // hides what lies behind it.
            w->setAutoFillBackground(true);
            break;
        case OptionControlKind::TransparentLabel:
            w = new CaptionLabel(caption, parent);
            break;
        case OptionControlKind::BandLabel:
            w = new SentenceBand(parent);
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
            // A text edit fills its area with the Base role rather than Window, so Base takes the
            // dialog's grey.
            QPalette p = box->palette();
            p.setColor(QPalette::Base, QColor(rgbFromColorRef(DialogBackColor)));
            box->setPalette(p);
            w = box;
            break;
        }
        }
        const QString name = QString::fromLatin1(c.name);
        w->setObjectName(name);
        // The coordinates count from the container's corner, as setGeometry() takes them relative
        // to the parent.
        w->setGeometry(c.x, c.y, c.width, c.height);
        made.insert(name, w);
    }

    // Ids run from 0 in the order given, so idClicked hands showPage() and showSoundPage() the
    // page index directly. A QButtonGroup is exclusive by default, which keeps one page button
    // down at a time.
    auto group = [this](std::initializer_list<QAbstractButton *> buttons) {
        auto *g = new QButtonGroup(this);
        int id = 0;
        for (QAbstractButton *b : buttons) {
            g->addButton(b, id++);
        }
        return g;
    };

    for (int i = 0; i < 6; ++i) {
        m_pageButtons[i] = pick<PushButton>(made, indexed("Option1", i));
        m_pageFrames[i] = pick<QGroupBox>(made, indexed("Frame1", i));
    }
    m_pageGroup = group(
        {m_pageButtons[0], m_pageButtons[1], m_pageButtons[2], m_pageButtons[3], m_pageButtons[4], m_pageButtons[5]});
    m_okButton = pick<QPushButton>(made, "Command4");

    for (int i = 0; i < 2; ++i) {
        m_folderBoxes[i] = pick<QLineEdit>(made, indexed("Text2", i));
        m_folderChooserButtons[i] = pick<QPushButton>(made, indexed("Command3", i));
        m_openFolderButtons[i] = pick<QPushButton>(made, indexed("Command10", i));
    }

    // SentenceBand declares no Q_OBJECT, so pick() cannot cast to it. The static cast relies on
    // the layout giving Label12 the BandLabel kind.
    static_cast<SentenceBand *>(made.value(QStringLiteral("Label12")))->lieBehind(pick<QLabel>(made, "Label5(1)"));

    m_ticketNumberAutoBox = pick<CheckBox>(made, "Check1");
    m_ticketNumberAutoBox->raise(); // it lies on the top edge of Frame3, in place of a caption
    m_ticketNumberFrame = pick<QGroupBox>(made, "Frame3");
    m_numberingStyleList = pick<QComboBox>(made, "Combo2");
    m_zeroPadBox = pick<CheckBox>(made, "Check2");
    for (int i = 0; i < 3; ++i) {
        m_ticketNumberColorButtons[i] = pick<ColorButton>(made, indexed("Command5", i));
        m_panelPictureFrames[i] = pick<QGroupBox>(made, indexed("Frame6", i));
        m_panelPictureBoxes[i] = pick<QLineEdit>(made, indexed("txtSelectPanel", i));
        m_panelPictureButtons[i] = pick<QPushButton>(made, indexed("Command6", i));
        m_digitColorButtons[i] = pick<ColorButton>(made, indexed("Command8", i));
        m_stopNameColorButtons[i] = pick<ColorButton>(made, indexed("Command9", i));
    }
    for (int i = 0; i < 8; ++i) {
        m_panelOptions[i] = pick<OptionButton>(made, indexed("Option3", i));
    }

    m_digitPreview = pick<Vel_Degit>(made, "Vel_Degit1");
    for (int i = 0; i < 5; ++i) {
        m_infoDigitBoxes[i] = pick<CheckBox>(made, indexed("Check3", i));
        m_infoDigitLists[i] = pick<QComboBox>(made, indexed("Combo4", i));
    }

    m_stopNameFontList = pick<QComboBox>(made, "Combo3");
    m_stopNameBoldBox = pick<CheckBox>(made, "Check4");
    m_nextPrefixModeList = pick<QComboBox>(made, "Combo6");
    m_nextPrefixFontList = pick<QComboBox>(made, "Combo5");
    m_nextPrefixBoldBox = pick<CheckBox>(made, "Check5");

    for (int i = 0; i <= 10; ++i) {
        // No box or button is picked for index 2, so loops over these two arrays have to expect a
        // null entry there.
        if (i != 2) {
            m_soundBoxes[i] = pick<QLineEdit>(made, indexed("txtSelectSound", i));
            m_soundChooserButtons[i] = pick<QPushButton>(made, indexed("cmdSelectSound", i));
        }
    }
    for (int i = 0; i < 2; ++i) {
        m_soundPageButtons[i] = pick<PushButton>(made, indexed("Option5", i));
        m_soundPageFrames[i] = pick<QGroupBox>(made, indexed("Frame2", i));
        m_stepSoundPlayOptions[i] = pick<OptionButton>(made, indexed("Option6", i));
        m_preBroadcastPlayOptions[i] = pick<OptionButton>(made, indexed("Option7", i));
    }
    m_soundPageGroup = group({m_soundPageButtons[0], m_soundPageButtons[1]});
    for (int i = 0; i < 4; ++i) {
        m_soundChoiceOptions[i] = pick<OptionButton>(made, indexed("Option2", i));
    }
    m_stepSoundColumnList = pick<QComboBox>(made, "Combo1");

    m_ticketPreviewBox = pick<CheckBox>(made, "chkUseSeiriPrev");
    m_pluginFrame = pick<QGroupBox>(made, "Frame10");
    m_dateFrame = pick<QGroupBox>(made, "Frame7");
    m_pluginPathBox = pick<QLineEdit>(made, "txtSeiriPlgDir");
    for (int i = 0; i < 3; ++i) {
        m_dateOptions[i] = pick<OptionButton>(made, indexed("Option4", i));
    }
    m_dateLabel = pick<QLabel>(made, "Label10");

    for (const PathField &f : kPathFields) {
        // The last member, the accepted text, starts empty and is filled by keepAcceptedPaths()
        // once putSettings() has put the stored paths into the boxes.
        m_pathFields.push_back({pick<QLineEdit>(made, f.control), QString::fromUtf8(f.field), QString()});
    }
    // The option buttons' exclusive groups, as their rows number them.
    QHash<int, QButtonGroup *> optionGroups;
    // One control is added for each row, in table order; putSettings() and GetOptionInfo() depend
    // on this when they use one index for both. A row whose control is missing or of the wrong
    // kind stops a debug build here.
    for (const Binding &b : kBindings) {
        QWidget *control = made.value(QString::fromLatin1(b.control));
        Q_ASSERT_X(control && holds(b.held, control), "frmOption", b.control);
        m_boundControls.push_back(control);
        if (b.held == Held::Text) {
            // QLineEdit applies this limit to text set by the program as well as to typing, so a
            // chosen path that is longer is cut too.
            static_cast<QLineEdit *>(control)->setMaxLength(b.maxLength);
        } else if (b.held == Held::Option) {
            // Being a reference, g stores the new group in the hash at the first button with that
            // group number; later buttons find it there.
            QButtonGroup *&g = optionGroups[b.group];
            if (!g) {
                g = new QButtonGroup(this);
            }
            // The id is the number of buttons already in the group: 0 for the first, 1 for the
            // second.
            g->addButton(static_cast<QAbstractButton *>(control), int(g->buttons().size()));
        }
    }

    m_ticketPageControls.txtSeiriPlgDir = m_pluginPathBox;
    m_ticketPageControls.Command1 = pick<QAbstractButton>(made, "Command1");
    m_ticketPageControls.Command11 = pick<QAbstractButton>(made, "Command11");
    m_ticketPageControls.List1 = pick<QListWidget>(made, "List1");
    m_ticketPageControls.txtPlginComment = pick<QPlainTextEdit>(made, "txtPlginComment");
    m_ticketPageControls.Label10 = m_dateLabel;
    m_ticketPageControls.Command7 = pick<QAbstractButton>(made, "Command7");
}

void frmOption::load()
{
    // The preview cell: its stored design, then size class 0.
    m_digitPreview->setUserSet(false);
    m_digitPreview->setValue(DigitValue(QStringLiteral("123")));
    m_digitPreview->setDegitSize(0);
    // Each list takes its row's items; the selection is put in with the
    // settings.
    for (std::size_t i = 0; i < m_boundControls.size(); ++i) {
        const Binding &b = kBindings[i];
        if (b.held == Held::List) {
            static_cast<QComboBox *>(m_boundControls[i])->addItems(b.items());
        }
    }
}

void frmOption::connectReactions()
{
    // idClicked comes from clicks and not from setChecked(), so the setChecked() inside showPage()
    // and showSoundPage() does not call them again.
    connect(m_pageGroup, &QButtonGroup::idClicked, this, &frmOption::showPage);
    connect(m_soundPageGroup, &QButtonGroup::idClicked, this, &frmOption::showSoundPage);

    // State changes rather than clicks: stored values set through
    // SetOptionInfo have the same effect as the operator's click.
    connect(m_ticketNumberAutoBox, &QCheckBox::stateChanged, this, &frmOption::updateFrame3);
    for (CheckBox *box : m_infoDigitBoxes) {
        connect(box, &QCheckBox::stateChanged, this, &frmOption::updateInfoDigits);
    }
    // When the selection moves, both the button let go and the new one send toggled. Running
    // updatePanelFrames() twice does no harm, as it works out the whole state afresh from option
    // 0.
    for (OptionButton *option : m_panelOptions) {
        connect(option, &QAbstractButton::toggled, this, &frmOption::updatePanelFrames);
    }
    connect(m_ticketPreviewBox, &QCheckBox::stateChanged, this, &frmOption::updateTicketPreviewFrames);

    for (int i = 0; i < 2; ++i) {
        connect(m_folderChooserButtons[i], &QPushButton::clicked, this, [this, i] {
            const QString folder = GetPathString();
            if (!folder.isEmpty()) {
                m_folderBoxes[i]->setText(folder);
            }
        });
        connect(m_openFolderButtons[i], &QPushButton::clicked, this, [this, i] { openFolder(i); });
    }
    for (int i = 0; i < 3; ++i) {
        connect(m_ticketNumberColorButtons[i], &QPushButton::clicked, this,
                [this, i] { GetBtnColor(m_ticketNumberColorButtons[i]); });
        connect(m_stopNameColorButtons[i], &QPushButton::clicked, this,
                [this, i] { GetBtnColor(m_stopNameColorButtons[i]); });
        connect(m_digitColorButtons[i], &QPushButton::clicked, this, [this, i] {
            // GetBtnColor() returns only when the choice is finished, so the preview below already
            // reads the button's new colour.
            GetBtnColor(m_digitColorButtons[i]);
            applyPreviewColors();
        });
        connect(m_panelPictureButtons[i], &QPushButton::clicked, this, [this, i] { choosePanelPicture(i); });
    }
    for (int i = 0; i <= 10; ++i) {
        if (m_soundChooserButtons[i]) {
            connect(m_soundChooserButtons[i], &QPushButton::clicked, this, [this, i] { chooseSound(i); });
        }
    }
    // The order counts. A refused path must stop everything before the targets change. Both checks
    // compare the boxes with the accepted texts, so keepAcceptedPaths() may only run after them,
    // or no change would be seen.
    connect(m_okButton, &QPushButton::clicked, this, [this] {
        if (refuseUnsavablePaths()) {
            return; // the dialog stays open with the old values back
        }
        warnOfSilentSounds();
        SetProp();
        keepAcceptedPaths();
        accept(); // hides; the dialog stays
    });
}

void frmOption::showPage(int index)
{
    if (index < 0 || index >= int(m_pageFrames.size())) {
        return;
    }
    // Noted even while there are no controls; buildControls() then opens the dialog at this page.
    // An index outside the pages has been ignored above, so m_page stays usable as an array index.
    m_page = index;
    if (!m_built) {
        return;
    }
    m_pageButtons[index]->setChecked(true);
    for (int i = 0; i < int(m_pageFrames.size()); ++i) {
        m_pageFrames[i]->setVisible(i == index);
    }
    m_pageFrames[index]->raise();
}

// Works as showPage() does, for the frames within the sound page, including the noting of the
// index before the build.
void frmOption::showSoundPage(int index)
{
    if (index < 0 || index >= int(m_soundPageFrames.size())) {
        return;
    }
    m_soundPage = index;
    if (!m_built) {
        return;
    }
    m_soundPageButtons[index]->setChecked(true);
    for (int i = 0; i < int(m_soundPageFrames.size()); ++i) {
        m_soundPageFrames[i]->setVisible(i == index);
    }
    m_soundPageFrames[index]->raise();
}

void frmOption::updateFrame3()
{
    // Any value but 0 counts as on, so a grayed box (2) enables the frame as well.
    m_ticketNumberFrame->setEnabled(m_ticketNumberAutoBox->value() != 0);
}

void frmOption::updateInfoDigits()
{
    // Not a plain pairing: lists 0 to 2 follow the box of their own number, lists 3 and 4 both
    // follow box 3, and box 4 follows box 0. With only boxes 0 and 3 checked, box 4 and lists 0, 3
    // and 4 are enabled. Disabling changes no value.
    const auto on = [this](int i) { return m_infoDigitBoxes[i]->value() != 0; };
    m_infoDigitLists[0]->setEnabled(on(0));
    m_infoDigitBoxes[4]->setEnabled(on(0));
    m_infoDigitLists[1]->setEnabled(on(1));
    m_infoDigitLists[2]->setEnabled(on(2));
    m_infoDigitLists[3]->setEnabled(on(3));
    m_infoDigitLists[4]->setEnabled(on(3));
}

void frmOption::updatePanelFrames()
{
    // The picture frames are hidden only while option 0 is selected. With another option, or with
    // none selected, they show.
    const bool individual = !m_panelOptions[0]->isChecked();
    for (QGroupBox *frame : m_panelPictureFrames) {
        frame->setEnabled(individual);
        frame->setVisible(individual);
    }
}

void frmOption::updateTicketPreviewFrames()
{
    const bool on = m_ticketPreviewBox->value() != 0;
    for (QGroupBox *frame : {m_pluginFrame, m_dateFrame}) {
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
    ColorRef color = button->BackColor();
    // color goes in as the button's present colour and comes back as the chosen one; a result of 0
    // leaves the button as it was.
    if (m_host.chooseColor(this, color, m_customColors) != 0) {
        button->setBackColor(color);
    }
}

void frmOption::choosePanelPicture(int index)
{
    const QString path = m_host.openFileDialog(
        this, nulFilter(kPictureFilter), chooserStart(m_panelPictureBoxes, index), QStringLiteral("パネル画像の選択"));
    // A chosen path only fills the box. Like a typed one, it is checked when OK is pressed.
    if (!path.isEmpty()) {
        m_panelPictureBoxes[index]->setText(path);
    }
}

QString frmOption::soundChooserFilter()
{
    return nulFilter(kSoundFilter);
}

void frmOption::chooseSound(int index)
{
    const QString path = m_host.openFileDialog(this, soundChooserFilter(), chooserStart(m_soundBoxes, index),
                                               QStringLiteral("サウンドの選択"));
    if (!path.isEmpty()) {
        m_soundBoxes[index]->setText(path);
    }
}

bool frmOption::openInFileBrowser(const QString &folder)
{
    // fromLocalFile() keeps a # or % in a folder name as part of the path, where parsing the text
    // as a URL would give them a special meaning.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

void frmOption::setFolderOpener(FolderOpener opener)
{
    // An empty opener brings the default back, so after this call m_folderOpener can be called
    // without a test.
    m_folderOpener = opener ? std::move(opener) : FolderOpener(&frmOption::openInFileBrowser);
}

void frmOption::openFolder(int index)
{
    // An empty box has nothing to open. A folder that is not there, or a
    // desktop that cannot open one (no xdg-open), is told: the button
    // would otherwise seem to do nothing.
    const QString folder = m_folderBoxes[index]->text();
    if (folder.isEmpty()) {
        return;
    }
    QString problem;
    // isDir() is also false for a path that names a plain file, which is therefore reported as a
    // folder not found.
    if (!QFileInfo(folder).isDir()) {
        problem = QStringLiteral("フォルダーが見つかりません。");
    } else if (!m_folderOpener(folder)) {
        problem = QStringLiteral("フォルダーを開けませんでした。\r\n"
                                 "フォルダーを開くには xdg-open（Debian では xdg-utils パッケージ）が要ります。");
    }
    if (problem.isEmpty()) {
        return;
    }
    MessageRequest request;
    request.text = problem + QStringLiteral("\r\n  フォルダー：") + QDir::toNativeSeparators(folder);
    request.icon = MessageIcon::Exclamation;
    request.buttons = MessageButtons::Ok;
    m_host.messageBox(request);
}

// The texts now in the boxes become the ones that later changes are compared with and that a
// refusal puts back. Before the build m_pathFields is empty and nothing happens.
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
        // The order of the two tests matters: check() also gathers a refused path for the message,
        // so it must not be asked about an unchanged one.
        if (p.box->text() != p.accepted && refused.check(p.field, p.box->text())) {
            // Only the refused box goes back. Other changes stay in their controls for the next
            // OK.
            p.box->setText(p.accepted);
            pluginBack = pluginBack || p.box == m_pluginPathBox;
        }
    }
    if (refused.isEmpty()) {
        return false;
    }
    // The refused plug-in was loaded when chosen: the old one comes back, or,
    // when there was none, the page is emptied as its remove button does.
    if (pluginBack) {
        if (!m_pluginPathBox->text().isEmpty()) {
            SetPlgin(m_pluginPathBox->text());
        } else {
            m_ticketPageControls.Command11->click();
        }
    }
    // One message covers all the refused paths, and it appears after the boxes have been put back.
    m_host.messageBox(refused.message());
    return true;
}

void frmOption::warnOfSilentSounds()
{
    // Only what was typed or chosen since, as for the paths refused: the
    // operator learns of it once, where it was set.
    if (!m_targets) {
        return;
    }
    UnplayableSounds silent;
    for (const PathBox &p : m_pathFields) {
        const QString path = p.box->text();
        // Matched by pointer, so folders, pictures and the plug-in are passed over. The null entry
        // at index 2 equals no box.
        const bool sound = std::find(m_soundBoxes.begin(), m_soundBoxes.end(), p.box) != m_soundBoxes.end();
        if (sound && !path.isEmpty() && path != p.accepted) {
            silent.check(p.field, path, m_targets->soundFileProblem(path));
        }
    }
    if (!silent.isEmpty()) {
        // This only informs: the OK handler goes on to SetProp() whatever was found.
        m_host.messageBox(silent.message());
    }
}

void frmOption::applyPreviewColors()
{
    // Without controls, the colours are noted as m_held has them at this moment. A later change to
    // m_held does not alter the note, just as the preview cell would keep its colours until the
    // next call.
    if (!m_built) {
        const DigitSettings &d = m_held.Digits;
        m_heldPreview = {d.DigitBackColor, d.DigitUnlitColor, d.DigitLitColor};
        return;
    }
    showPreviewColors(m_digitColorButtons[0]->BackColor(), m_digitColorButtons[1]->BackColor(),
                      m_digitColorButtons[2]->BackColor());
}

void frmOption::showPreviewColors(ColorRef back, ColorRef unlit, ColorRef lit)
{
    m_digitPreview->setBackColor(back);
    m_digitPreview->setBaseForeColor(unlit);
    m_digitPreview->setDegitForeColor(lit);
}

int frmOption::backlightIndex() const
{
    const int selected = m_targets ? m_targets->SelectedBacklight() : 0;
    // States 0 and 1 stand for themselves and everything else becomes 2, so the result is a value
    // from 0 to 2 whatever the targets answer.
    return selected == 0 ? 0 : selected == 1 ? 1 : 2;
}

void frmOption::SetProp()
{
    if (!m_targets) {
        return;
    }
    // One snapshot serves all the steps below. It comes from the controls or from m_held, so
    // SetProp() also works before the dialog has been shown.
    const Settings s = current();
    const PanelSettings &p = s.Panel;
    OptionTargets &t = *m_targets;
    t.setTicketNumbersVisible(p.TicketNumberAutoDisplay != 0);
    t.SeirikenNumSet(p.TicketNumberStyle, p.TicketNumberZeroPad);

    // For a state other than 0, 1 or 2 the colour stays 0, which is black.
    ColorRef labelColor = 0;
    switch (t.SelectedBacklight()) {
    case 0:
        labelColor = p.TicketNumberColorOff;
        break;
    case 1:
        labelColor = p.TicketNumberColorOn1;
        break;
    case 2:
        labelColor = p.TicketNumberColorOn2;
        break;
    default:
        break;
    }
    t.setTicketNumberColor(labelColor);

    // No formats are passed, so the cells take new colours but keep their format and the value
    // they show.
    applyDigitColors(t, s.Digits);
    applyStopName(t.stopName(), s.StopName);

    t.selectBacklight(backlightIndex());
}

void frmOption::GetOptionInfo(Settings &settings) const
{
    if (!m_built) {
        // Only fields that have a row are written; whatever else the caller's record holds stays
        // as it was.
        for (const Binding &b : kBindings) {
            b.copy(m_held, settings);
        }
        return;
    }
    for (std::size_t i = 0; i < m_boundControls.size(); ++i) {
        readRow(kBindings[i], m_boundControls[i], settings);
    }
}

Settings frmOption::current() const
{
    // Fields without a row keep the record's defaults here, because the snapshot starts from a
    // fresh Settings.
    Settings settings;
    GetOptionInfo(settings);
    return settings;
}

SettingsOutcome frmOption::SetOptionInfo(const Settings &settings)
{
    // true adds the side steps: the backlight selected again after its row, and the plug-in loaded
    // at the end. The constructor and buildControls() pass false and only move values.
    return putSettings(settings, true);
}

SettingsOutcome frmOption::putSettings(const Settings &settings, bool sideSteps)
{
    // The rows reach their fields as GetOptionInfo writes them, so they read
    // a copy. The first value a row refuses ends it there.
    Settings s = settings;
    const std::size_t rows = std::size(kBindings);
    for (std::size_t i = 0; i < rows; ++i) {
        const Binding &b = kBindings[i];
        // Nothing is rolled back. If row 5 is refused, rows 0 to 4 keep their new values, the
        // later ones stay as they were and the plug-in is not loaded. The paths already put in
        // still count as accepted.
        if (!accepts(b, s)) {
            keepAcceptedPaths();
            return invalidPropertyFailure(QString::fromLatin1(b.control));
        }
        if (m_built) {
            putRow(b, m_boundControls[i], s);
        } else {
            holdRow(b, s, m_held);
        }
        if (b.after == AfterPut::Backlight && sideSteps && m_targets) {
            // The panel picture of the backlight state now selected follows
            // the page-1 values just put in.
            m_targets->selectBacklight(backlightIndex());
        } else if (b.after == AfterPut::PreviewColors) {
            // Runs with or without side steps, since it touches nothing but the dialog's own
            // preview.
            applyPreviewColors();
        }
    }
    if (sideSteps) {
        // Read back through current(), so the plug-in loaded is the one the text box, or m_held
        // before the build, now holds.
        SetPlgin(current().TicketPreview.TicketPluginPath); // its result is of no concern here
    }
    keepAcceptedPaths();
    return std::nullopt;
}

void frmOption::setTicketNumberAutoDisplay(qint16 check)
{
    // Only 0 and 1 are taken; a 2 or a -1 is ignored and the earlier state stays.
    if (check != 0 && check != 1) {
        return;
    }
    if (!m_built) {
        m_held.Panel.TicketNumberAutoDisplay = check;
        return;
    }
    // If the value changes, the box's stateChanged signal runs updateFrame3(), so the frame needs
    // no call here.
    m_ticketNumberAutoBox->setValue(check);
}

// Changes the dialog's values alone; the colour of the state in use reaches the targets with the
// next SetProp().
void frmOption::setTicketNumberColors(ColorRef off, ColorRef on1, ColorRef on2)
{
    if (!m_built) {
        m_held.Panel.TicketNumberColorOff = off;
        m_held.Panel.TicketNumberColorOn1 = on1;
        m_held.Panel.TicketNumberColorOn2 = on2;
        return;
    }
    m_ticketNumberColorButtons[0]->setBackColor(off);
    m_ticketNumberColorButtons[1]->setBackColor(on1);
    m_ticketNumberColorButtons[2]->setBackColor(on2);
}

int frmOption::SetPlgin(const QString &path)
{
    return m_targets ? m_targets->SetPlgin(path) : 0;
}

// QDialog turns the Escape key into reject(), so with nothing done here the key does not close the
// dialog.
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
    // Asked at each showing rather than in the constructor, where the native window does not exist
    // yet.
    askForTitleBarOnly(this);
    QDialog::showEvent(event);
}

void frmOption::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange && isVisible() && (windowState() & Qt::WindowMinimized)) {
        // After the state change has been handled, not inside it.
        QTimer::singleShot(0, this, [this] {
            // Tested again because the dialog may have been hidden or restored before the timer
            // fires. Passing this as the timer's context drops the call if the dialog has been
            // destroyed by then.
            if (isVisible() && (windowState() & Qt::WindowMinimized)) {
                showNormal();
                raise();
                activateWindow();
            }
        });
    }
    QDialog::changeEvent(event);
}

} // namespace mireka
