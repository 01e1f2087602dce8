// The options dialog through its real controls: what it shows, how it
// reacts to clicks, the choosers, OK, and the copy of its settings to and
// from the Settings record.
#include "fakeoptiontargets.h"
#include "support/distinctsettings.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include "controls/digit/vel_degit.h"
#include "controls/widgets/checkbox.h"
#include "controls/widgets/colorbutton.h"
#include "settings/options/frmoption.h"
#include "settings/options/optionlayout.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace mireka {
namespace {

using test::distinctSettings;
using test::FakeModalHost;
using test::FakeOptionTargets;
using test::ManualClock;

// Compares part by part, so a failure says which group of settings differs. Only these six parts
// count; anything else in the record is not looked at.
void expectSameDialogParts(const Settings &a, const Settings &b)
{
    EXPECT_EQ(a.Folders, b.Folders);
    EXPECT_EQ(a.Panel, b.Panel);
    EXPECT_EQ(a.Digits, b.Digits);
    EXPECT_EQ(a.StopName, b.StopName);
    EXPECT_EQ(a.Sound, b.Sound);
    EXPECT_EQ(a.TicketPreview, b.TicketPreview);
}

// Gives each test a dialog that is already shown, with a fake host for message boxes and choosers
// and with targets that log whatever reaches the board.
class FrmOptionTest : public ::testing::Test
{
protected:
    FrmOptionTest()
        : dialog(host, clock, customColors)
    {
        // The targets are connected before the dialog is shown, so anything that making the
        // controls sent outside would be in the log.
        dialog.setTargets(&targets);
        dialog.show();
    }

    // Looks a control up by its object name, which includes the index in brackets, such as
    // "Text2(0)". A missing one is reported and returned as null, so the caller must not use the
    // result blindly where the control may be absent.
    template<typename T>
    T *child(const QString &name)
    {
        T *w = dialog.findChild<T *>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    template<typename T>
    T *child(const char *name)
    {
        return child<T>(QString::fromUtf8(name));
    }

    // Sends a mouse press and release to the middle of the control. Unlike setting a state in
    // code, this has no effect on a disabled control.
    void click(const char *name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }
    void click(const QString &name) { QTest::mouseClick(child<QAbstractButton>(name), Qt::LeftButton); }

    // Asks about visibility relative to the dialog, so the answer does not depend on the dialog
    // itself being shown.
    bool shown(const char *name) { return child<QWidget>(name)->isVisibleTo(&dialog); }
    // A control inside a disabled frame reads as disabled too, although its own flag may still be
    // on.
    bool enabled(const char *name) { return child<QWidget>(name)->isEnabled(); }

    FakeModalHost host;
    ManualClock clock;
    CustomColors customColors{};
    FakeOptionTargets targets;
    // Declared last, so it is constructed after the objects handed to it and destroyed before
    // them.
    frmOption dialog;
};

TEST_F(FrmOptionTest, IsAFixedGreyDialogWithoutCloseBox)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("オプション"));
    EXPECT_EQ(dialog.size(), QSize(638, 374));
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    EXPECT_FALSE(flags
                 & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                    | Qt::WindowSystemMenuHint));
    const QImage picture = dialog.grab().toImage();
    // This point lies below the column of page buttons, which ends at 284 + 56 = 340, so it shows
    // the dialog's bare face.
    EXPECT_EQ(QColor(picture.pixel(3, 370)), QColor(0xC0, 0xC0, 0xC0));
}

// Every control of the design exists once, of its kind, in its container,
// at its place: the places as measured on the design, written out here.
TEST_F(FrmOptionTest, EveryControlIsAtItsPlace)
{
    using K = OptionControlKind;
    struct Case {
        const char *name;
        const char *container;
        OptionControlKind kind;
        QRect geometry;
    };
    // Rectangles are relative to the container named in the row. The six Frame1 pages share one
    // rectangle, as do the two Frame2 sound pages, so which of them is seen depends on visibility
    // and not on place.
    static const Case cases[] = {
        {"Option1(0)", "frmOption", K::PushOption, {6, 3, 83, 56}},
        {"Option1(1)", "frmOption", K::PushOption, {6, 60, 83, 56}},
        {"Option1(2)", "frmOption", K::PushOption, {6, 116, 83, 56}},
        {"Option1(3)", "frmOption", K::PushOption, {6, 172, 83, 56}},
        {"Option1(4)", "frmOption", K::PushOption, {6, 228, 83, 56}},
        {"Option1(5)", "frmOption", K::PushOption, {6, 284, 83, 56}},
        {"Frame1(0)", "frmOption", K::Frame, {97, 5, 533, 333}},
        {"Frame1(1)", "frmOption", K::Frame, {97, 5, 533, 333}},
        {"Frame1(2)", "frmOption", K::Frame, {97, 5, 533, 333}},
        {"Frame1(3)", "frmOption", K::Frame, {97, 5, 533, 333}},
        {"Frame1(4)", "frmOption", K::Frame, {97, 5, 533, 333}},
        {"Frame1(5)", "frmOption", K::Frame, {97, 5, 533, 333}},
        {"Command4", "frmOption", K::Button, {533, 343, 92, 25}},
        {"Label3(0)", "Frame1(0)", K::Label, {18, 33, 190, 20}},
        {"Text2(0)", "Frame1(0)", K::TextBox, {31, 53, 443, 21}},
        {"Command3(0)", "Frame1(0)", K::Button, {476, 52, 49, 24}},
        {"Command10(0)", "Frame1(0)", K::Button, {33, 80, 295, 26}},
        {"Label3(1)", "Frame1(0)", K::Label, {19, 125, 251, 20}},
        {"Text2(1)", "Frame1(0)", K::TextBox, {32, 142, 443, 21}},
        {"Command3(1)", "Frame1(0)", K::Button, {477, 141, 49, 24}},
        {"Command10(1)", "Frame1(0)", K::Button, {35, 169, 295, 26}},
        {"Check1", "Frame1(1)", K::CheckBox, {19, 21, 189, 14}},
        {"Frame3", "Frame1(1)", K::Frame, {9, 20, 233, 259}},
        {"Label15", "Frame3", K::TransparentLabel, {7, 20, 217, 38}},
        {"Label4(1)", "Frame3", K::TransparentLabel, {10, 66, 210, 17}},
        {"Label4(2)", "Frame3", K::TransparentLabel, {17, 84, 32, 17}},
        {"Label4(3)", "Frame3", K::TransparentLabel, {83, 85, 32, 17}},
        {"Label4(4)", "Frame3", K::TransparentLabel, {154, 85, 32, 17}},
        {"Command5(0)", "Frame3", K::ColorButton, {11, 97, 64, 18}},
        {"Command5(1)", "Frame3", K::ColorButton, {81, 97, 64, 18}},
        {"Command5(2)", "Frame3", K::ColorButton, {150, 97, 64, 18}},
        {"Label4(5)", "Frame3", K::TransparentLabel, {7, 123, 131, 15}},
        {"Combo2", "Frame3", K::DropDown, {9, 142, 218, 20}},
        {"Check2", "Frame3", K::CheckBox, {11, 178, 214, 14}},
        {"Frame4", "Frame1(1)", K::Frame, {248, 19, 279, 260}},
        {"Option3(0)", "Frame4", K::OptionButton, {14, 15, 228, 13}},
        {"Option3(1)", "Frame4", K::OptionButton, {14, 34, 104, 13}},
        {"Frame6(0)", "Frame4", K::Frame, {10, 56, 261, 59}},
        {"Option3(7)", "Frame6(0)", K::OptionButton, {15, 15, 68, 13}},
        {"Option3(6)", "Frame6(0)", K::OptionButton, {109, 15, 104, 13}},
        {"txtSelectPanel(0)", "Frame6(0)", K::TextBox, {7, 32, 215, 19}},
        {"Command6(0)", "Frame6(0)", K::Button, {227, 31, 28, 20}},
        {"Frame6(1)", "Frame4", K::Frame, {10, 121, 261, 63}},
        {"Option3(3)", "Frame6(1)", K::OptionButton, {16, 18, 52, 13}},
        {"Option3(2)", "Frame6(1)", K::OptionButton, {110, 18, 104, 13}},
        {"txtSelectPanel(1)", "Frame6(1)", K::TextBox, {7, 34, 217, 19}},
        {"Command6(1)", "Frame6(1)", K::Button, {228, 33, 28, 20}},
        {"Frame6(2)", "Frame4", K::Frame, {10, 192, 262, 60}},
        {"Option3(4)", "Frame6(2)", K::OptionButton, {17, 16, 52, 13}},
        {"Option3(5)", "Frame6(2)", K::OptionButton, {110, 15, 125, 13}},
        {"txtSelectPanel(2)", "Frame6(2)", K::TextBox, {7, 32, 216, 19}},
        {"Command6(2)", "Frame6(2)", K::Button, {227, 32, 28, 20}},
        {"Label12", "Frame1(1)", K::BandLabel, {28, 287, 336, 13}},
        {"Label5(1)", "Frame1(1)", K::TransparentLabel, {18, 288, 498, 35}},
        {"Frame5(0)", "Frame1(2)", K::Frame, {10, 19, 514, 55}},
        {"Label6(0)", "Frame5(0)", K::Label, {5, 30, 45, 15}},
        {"Command8(0)", "Frame5(0)", K::ColorButton, {47, 26, 65, 19}},
        {"Label6(1)", "Frame5(0)", K::Label, {116, 31, 105, 15}},
        {"Command8(1)", "Frame5(0)", K::ColorButton, {218, 25, 65, 19}},
        {"Label6(2)", "Frame5(0)", K::Label, {289, 31, 92, 15}},
        {"Command8(2)", "Frame5(0)", K::ColorButton, {380, 27, 65, 19}},
        {"Label6(3)", "Frame5(0)", K::Label, {452, 11, 57, 15}},
        {"Vel_Degit1", "Frame5(0)", K::DigitCell, {453, 26, 52, 20}},
        {"Frame5(1)", "Frame1(2)", K::Frame, {10, 83, 517, 204}},
        {"Check3(0)", "Frame5(1)", K::CheckBox, {19, 29, 340, 19}},
        {"Combo4(0)", "Frame5(1)", K::DropDown, {191, 27, 55, 20}},
        {"Check3(4)", "Frame5(1)", K::CheckBox, {373, 30, 83, 19}},
        {"Check3(1)", "Frame5(1)", K::CheckBox, {19, 61, 294, 19}},
        {"Combo4(1)", "Frame5(1)", K::DropDown, {113, 60, 55, 20}},
        {"Check3(2)", "Frame5(1)", K::CheckBox, {19, 92, 294, 19}},
        {"Combo4(2)", "Frame5(1)", K::DropDown, {102, 92, 55, 20}},
        {"Check3(3)", "Frame5(1)", K::CheckBox, {19, 126, 361, 19}},
        {"Combo4(4)", "Frame5(1)", K::DropDown, {94, 125, 55, 20}},
        {"Combo4(3)", "Frame5(1)", K::DropDown, {218, 124, 55, 20}},
        {"Label7", "Frame5(1)", K::Label, {18, 167, 455, 26}},
        {"Frame11", "Frame1(3)", K::Frame, {22, 24, 498, 120}},
        {"Label8(0)", "Frame11", K::Label, {33, 22, 48, 16}},
        {"Command9(0)", "Frame11", K::ColorButton, {77, 18, 85, 20}},
        {"Label8(1)", "Frame11", K::Label, {174, 21, 48, 16}},
        {"Command9(1)", "Frame11", K::ColorButton, {219, 17, 85, 20}},
        {"Label9", "Frame11", K::Label, {35, 62, 95, 17}},
        {"Combo3", "Frame11", K::DropDown, {137, 59, 251, 20}},
        {"Check4", "Frame11", K::CheckBox, {145, 88, 240, 14}},
        {"Frame12", "Frame1(3)", K::Frame, {22, 158, 499, 136}},
        {"Label17", "Frame12", K::Label, {22, 22, 120, 17}},
        {"Combo6", "Frame12", K::DropDown, {144, 20, 273, 20}},
        {"Label8(2)", "Frame12", K::Label, {144, 54, 92, 16}},
        {"Command9(2)", "Frame12", K::ColorButton, {238, 50, 85, 20}},
        {"Label16", "Frame12", K::Label, {41, 81, 95, 17}},
        {"Combo5", "Frame12", K::DropDown, {143, 78, 251, 20}},
        {"Check5", "Frame12", K::CheckBox, {145, 107, 240, 14}},
        {"Label1(0)", "Frame1(4)", K::Label, {15, 21, 121, 18}},
        {"txtSelectSound(0)", "Frame1(4)", K::TextBox, {138, 19, 359, 19}},
        {"cmdSelectSound(0)", "Frame1(4)", K::Button, {500, 18, 29, 22}},
        {"Label1(1)", "Frame1(4)", K::Label, {17, 48, 121, 18}},
        {"txtSelectSound(1)", "Frame1(4)", K::TextBox, {138, 45, 359, 19}},
        {"cmdSelectSound(1)", "Frame1(4)", K::Button, {500, 44, 29, 22}},
        {"Option5(1)", "Frame1(4)", K::PushOption, {14, 72, 177, 25}},
        {"Option5(0)", "Frame1(4)", K::PushOption, {191, 72, 177, 25}},
        {"Frame2(1)", "Frame1(4)", K::Frame, {12, 102, 515, 195}},
        {"Frame8", "Frame2(1)", K::Frame, {11, 15, 492, 44}},
        {"Option6(0)", "Frame8", K::OptionButton, {12, 14, 246, 27}},
        {"Option6(1)", "Frame8", K::OptionButton, {271, 14, 208, 26}},
        {"Option2(0)", "Frame2(1)", K::OptionButton, {11, 68, 168, 14}},
        {"txtSelectSound(7)", "Frame2(1)", K::TextBox, {175, 63, 305, 19}},
        {"cmdSelectSound(7)", "Frame2(1)", K::Button, {482, 62, 29, 22}},
        {"Option2(1)", "Frame2(1)", K::OptionButton, {11, 85, 489, 30}},
        {"Label1(2)", "Frame2(1)", K::Label, {11, 120, 88, 65}},
        {"Combo1", "Frame2(1)", K::DropDown, {16, 141, 56, 20}},
        {"Label1(3)", "Frame2(1)", K::Label, {107, 121, 58, 18}},
        {"txtSelectSound(8)", "Frame2(1)", K::TextBox, {167, 118, 309, 19}},
        {"cmdSelectSound(8)", "Frame2(1)", K::Button, {479, 117, 29, 22}},
        {"Label1(4)", "Frame2(1)", K::Label, {107, 146, 57, 18}},
        {"txtSelectSound(9)", "Frame2(1)", K::TextBox, {167, 143, 309, 19}},
        {"cmdSelectSound(9)", "Frame2(1)", K::Button, {479, 143, 29, 22}},
        {"Label1(5)", "Frame2(1)", K::Label, {107, 170, 59, 18}},
        {"txtSelectSound(10)", "Frame2(1)", K::TextBox, {168, 168, 308, 19}},
        {"cmdSelectSound(10)", "Frame2(1)", K::Button, {479, 168, 29, 22}},
        {"Frame2(0)", "Frame1(4)", K::Frame, {12, 102, 515, 195}},
        {"Frame9", "Frame2(0)", K::Frame, {17, 16, 486, 48}},
        {"Option7(0)", "Frame9", K::OptionButton, {13, 15, 240, 27}},
        {"Option7(1)", "Frame9", K::OptionButton, {267, 15, 209, 28}},
        {"Option2(2)", "Frame2(0)", K::OptionButton, {8, 73, 168, 14}},
        {"txtSelectSound(3)", "Frame2(0)", K::TextBox, {172, 68, 305, 19}},
        {"cmdSelectSound(3)", "Frame2(0)", K::Button, {479, 67, 29, 22}},
        {"Option2(3)", "Frame2(0)", K::OptionButton, {8, 93, 494, 25}},
        {"Label1(9)", "Frame2(0)", K::Label, {7, 127, 61, 18}},
        {"txtSelectSound(4)", "Frame2(0)", K::TextBox, {67, 123, 409, 19}},
        {"cmdSelectSound(4)", "Frame2(0)", K::Button, {479, 120, 29, 22}},
        {"Label1(10)", "Frame2(0)", K::Label, {7, 149, 57, 18}},
        {"txtSelectSound(5)", "Frame2(0)", K::TextBox, {67, 145, 409, 19}},
        {"cmdSelectSound(5)", "Frame2(0)", K::Button, {479, 143, 29, 22}},
        {"Label1(11)", "Frame2(0)", K::Label, {7, 171, 59, 18}},
        {"txtSelectSound(6)", "Frame2(0)", K::TextBox, {67, 168, 409, 19}},
        {"cmdSelectSound(6)", "Frame2(0)", K::Button, {479, 166, 29, 22}},
        {"Label1(7)", "Frame1(4)", K::Label, {17, 300, 416, 30}},
        {"chkUseSeiriPrev", "Frame1(5)", K::CheckBox, {22, 15, 214, 19}},
        {"Frame10", "Frame1(5)", K::Frame, {10, 36, 516, 176}},
        {"Label2", "Frame10", K::Label, {14, 18, 423, 14}},
        {"txtSeiriPlgDir", "Frame10", K::TextBox, {15, 31, 415, 20}},
        {"Command1", "Frame10", K::Button, {431, 31, 35, 20}},
        {"Command11", "Frame10", K::Button, {469, 31, 35, 20}},
        {"Label11", "Frame10", K::Label, {13, 54, 182, 14}},
        {"List1", "Frame10", K::ListBox, {6, 68, 301, 100}},
        {"Label13", "Frame10", K::Label, {311, 54, 188, 14}},
        {"txtPlginComment", "Frame10", K::NotesBox, {311, 67, 197, 101}},
        {"Frame7", "Frame1(5)", K::Frame, {10, 219, 516, 109}},
        {"Option4(0)", "Frame7", K::OptionButton, {16, 16, 390, 16}},
        {"Option4(1)", "Frame7", K::OptionButton, {16, 37, 377, 16}},
        {"Label14", "Frame7", K::TransparentLabel, {36, 54, 463, 25}},
        {"Option4(2)", "Frame7", K::OptionButton, {16, 85, 133, 16}},
        {"Label10", "Frame7", K::DateLabel, {149, 84, 89, 19}},
        {"Command7", "Frame7", K::Button, {242, 83, 78, 21}},
    };
    for (const Case &c : cases) {
        // Searches the whole tree below the dialog, so a name used twice gives two hits. The
        // assertion also guards first(), which must not be called on an empty list.
        const QList<QWidget *> found = dialog.findChildren<QWidget *>(QString::fromLatin1(c.name));
        ASSERT_EQ(found.size(), 1) << c.name;
        QWidget *w = found.first();
        // Pins the nesting as well: a control placed in the wrong frame could still have the right
        // rectangle but would show, hide and disable with the wrong group.
        EXPECT_EQ(w->parentWidget()->objectName(), QString::fromLatin1(c.container)) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
        switch (c.kind) {
        case K::Frame:
            EXPECT_NE(qobject_cast<QGroupBox *>(w), nullptr) << c.name;
            break;
        case K::PushOption:
            // Page buttons and plain buttons are the same widget class; only being checkable tells
            // them apart.
            EXPECT_TRUE(qobject_cast<QPushButton *>(w)->isCheckable()) << c.name;
            break;
        case K::Button:
            EXPECT_FALSE(qobject_cast<QPushButton *>(w)->isCheckable()) << c.name;
            break;
        case K::CheckBox:
            EXPECT_NE(qobject_cast<QCheckBox *>(w), nullptr) << c.name;
            break;
        case K::OptionButton:
            EXPECT_NE(qobject_cast<QRadioButton *>(w), nullptr) << c.name;
            break;
        case K::Label:
        case K::TransparentLabel:
        case K::BandLabel:
            EXPECT_NE(qobject_cast<QLabel *>(w), nullptr) << c.name;
            break;
        case K::ColorButton:
            EXPECT_NE(qobject_cast<ColorButton *>(w), nullptr) << c.name;
            break;
        case K::DropDown:
            EXPECT_FALSE(qobject_cast<QComboBox *>(w)->isEditable()) << c.name;
            break;
        case K::TextBox:
            EXPECT_NE(qobject_cast<QLineEdit *>(w), nullptr) << c.name;
            break;
        case K::DateLabel:
            // The date label differs from the other labels in being right-aligned, so that is what
            // is tested for it.
            EXPECT_EQ(qobject_cast<QLabel *>(w)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight) << c.name;
            break;
        case K::ListBox:
            EXPECT_NE(qobject_cast<QListWidget *>(w), nullptr) << c.name;
            break;
        case K::NotesBox:
            EXPECT_TRUE(qobject_cast<QPlainTextEdit *>(w)->isReadOnly()) << c.name;
            break;
        case K::DigitCell:
            EXPECT_NE(qobject_cast<Vel_Degit *>(w), nullptr) << c.name;
            break;
        }
    }
}

// The captions of one control of each kind, as the operator reads them.
TEST_F(FrmOptionTest, ControlsShowTheirCaptions)
{
    struct Case {
        const char *name;
        const char16_t *caption;
    };
    static const Case cases[] = {
        {"Option1(3)", u"停名の設定"},
        {"Frame1(0)", u"運賃データと放送用データ"},
        {"Frame6(0)", u"バックライトOFF時の画像："},
        {"Frame3", u""},
        {"Command4", u"OK"},
        {"Command10(0)", u"上記運賃データの場所をエクスプローラで開く"},
        {"Command11", u"×"},
        {"Command7", u"日付選択..."},
        {"Check1", u"整理券番号自動表示機能を使用"},
        {"Check4", u"太字（表示の不具合はサポート対象外）"},
        {"Option3(0)", u"内蔵しているパネルを自動で割り当てる"},
        {"Option5(1)", u"送り・戻し時のサウンド..."},
        {"Option4(2)", u"右記の日付に固定"},
        {"Label3(1)", u"放送用データ(*****Tp.csv)のあるフォルダー："},
        {"Label4(2)", u"OFF："},
        {"Label6(3)", u"プレビュー"},
        {"Label12", u""},
        {"Label1(3)", u"「1」の場合"},
    };
    for (const Case &c : cases) {
        QWidget *w = child<QWidget>(c.name);
        ASSERT_TRUE(w) << c.name;
        // Stays empty for a control that matches none of the branches. Two rows expect an empty
        // caption, which is why the control's existence is asserted separately before this.
        QString caption;
        if (auto *frame = qobject_cast<QGroupBox *>(w)) {
            // A group box has a title and not a text, so it needs a branch of its own; check
            // boxes, option buttons and push buttons all pass through QAbstractButton.
            caption = frame->title();
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            caption = button->text();
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            caption = label->text();
        }
        EXPECT_EQ(caption, QString::fromUtf16(c.caption)) << c.name;
    }
}

// The captions whose blanks matter, spelt out here as they must read.
TEST_F(FrmOptionTest, CaptionsKeepTheirIdeographicSpaces)
{
    // U+3000, the full-width blank, is easily mistaken for ordinary spaces in a source file, so it
    // is built from its code.
    const QString ideo(QChar(0x3000));
    auto times = [](const QString &s, int n) { return s.repeated(n); };
    const QString sp(QLatin1Char(' '));
    EXPECT_EQ(child<QAbstractButton>("Option1(0)")->text(),
              QStringLiteral("運賃データと") + ideo + QStringLiteral("放送用データ"));
    EXPECT_EQ(child<QAbstractButton>("Option1(5)")->text(),
              times(ideo, 2) + QStringLiteral("整理券") + times(ideo, 3) + QStringLiteral("プレビュー"));
    // The blanks leave room for the drop-down that lies across this check box: the box runs from x
    // 19 to 359 and Combo4(0) from 191 to 246. Fewer blanks would put text under the list.
    EXPECT_EQ(child<QAbstractButton>("Check3(0)")->text(),
              QStringLiteral("停留所の順番（区間・個数）を、") + times(ideo, 6) + times(sp, 2)
                  + QStringLiteral("コマ目に表示する。"));
    EXPECT_EQ(child<QAbstractButton>("Check3(1)")->text(),
              QStringLiteral("整理券番号を、") + times(sp, 2) + times(ideo, 6) + QStringLiteral("コマ目に表示する。"));
    // Two gaps here, because two lists lie across this box: Combo4(4) for the column from x 94 to
    // 149 and Combo4(3) for the cell from 218 to 273.
    EXPECT_EQ(child<QAbstractButton>("Check3(3)")->text(),
              QStringLiteral("データの") + times(ideo, 3) + times(sp, 2) + times(ideo, 5)
                  + QStringLiteral("列目の値を、") + times(sp, 2) + times(ideo, 6)
                  + QStringLiteral("コマ目に表示する。"));
    // This label wraps over several lines, and its runs of blanks keep the text clear of Combo1,
    // which sits on top of it.
    EXPECT_EQ(child<QLabel>("Label1(2)")->text(),
              QStringLiteral("運賃データの") + times(sp, 24) + times(ideo, 9) + QStringLiteral("列目") + times(sp, 21)
                  + QStringLiteral("のデータが、"));
    EXPECT_EQ(child<QGroupBox>("Frame1(4)")->title(),
              QStringLiteral("サウンド（鳴らさなくてもいい項目にはファイル名を入れないで下さい）"));
}

TEST_F(FrmOptionTest, ListsAreFilledAsLoaded)
{
    for (int i = 0; i < 5; ++i) {
        QComboBox *box = child<QComboBox>(QStringLiteral("Combo4(%1)").arg(i));
        // Combo4(4) chooses a data column and has 150 entries; the other four choose one of the 30
        // fare cells.
        const int count = i == 4 ? 150 : 30;
        ASSERT_EQ(box->count(), count);
        // Entries count from 1 while the index counts from 0, so the stored value 0 is shown as
        // "1".
        EXPECT_EQ(box->itemText(0), QStringLiteral("1"));
        EXPECT_EQ(box->itemText(count - 1), QString::number(count));
        EXPECT_EQ(box->currentIndex(), 0);
    }
    QComboBox *combo1 = child<QComboBox>("Combo1");
    EXPECT_EQ(combo1->count(), 150);
    EXPECT_EQ(combo1->currentIndex(), 0);

    QComboBox *combo2 = child<QComboBox>("Combo2");
    // Twelve entries make 0 to 11 the valid indexes; a stored 12 is refused, as the tests of
    // rejected values rely on.
    ASSERT_EQ(combo2->count(), 12);
    EXPECT_EQ(combo2->currentIndex(), 0);
    EXPECT_EQ(combo2->itemText(0), QStringLiteral("1,2,3... 30 （既定の表示）"));
    EXPECT_EQ(combo2->itemText(1), QStringLiteral("0,1,2... 29"));
    EXPECT_EQ(combo2->itemText(11), QStringLiteral("(無地)、2,3... 30"));

    const struct {
        const char *name;
        QStringList items;
    } lists[] = {
        {"Combo3",
         {QStringLiteral("ゴシック体"), QStringLiteral("明朝体"), QStringLiteral("漢字はゴシック、それ以外は明朝"),
          QStringLiteral("漢字は明朝、それ以外はゴシック"), QStringLiteral("英数字はゴシック、それ以外は明朝")}},
        {"Combo6",
         {QStringLiteral("「次は」表示なし"), QStringLiteral("「次は」を表示（「は」が小さい）"),
          QStringLiteral("「次は」を表示（同じ大きさ）")}},
        {"Combo5",
         {QStringLiteral("すべてゴシック体"), QStringLiteral("「は」だけ明朝体"), QStringLiteral("すべて明朝体"),
          QStringLiteral("「は」だけゴシック体")}},
    };
    for (const auto &list : lists) {
        QComboBox *box = child<QComboBox>(list.name);
        QStringList items;
        for (int i = 0; i < box->count(); ++i) {
            items << box->itemText(i);
        }
        EXPECT_EQ(items, list.items) << list.name;
        // These three lists start with nothing selected, so an untouched dialog reports -1 for
        // them.
        EXPECT_EQ(box->currentIndex(), -1) << list.name;
    }
    EXPECT_EQ(child<QLabel>("Label10")->text(), QStringLiteral("2026/04/01"));
}

TEST_F(FrmOptionTest, StartsWithTheDefaultsOfAStartWithoutFile)
{
    Settings read;
    // Filled beforehand so that GetOptionInfo must overwrite the field; a call that skipped it
    // would leave the text and fail the comparison.
    read.Folders.FareDataFolder = QStringLiteral("junk");
    dialog.GetOptionInfo(read);
    Settings expected;
    // The fixed ticket date is the one place in the compared parts where the fresh dialog departs
    // from a default record.
    expected.TicketPreview.TicketFixedDate = QStringLiteral("2026/04/01");
    expectSameDialogParts(read, expected);

    EXPECT_EQ(dialog.currentPage(), 0);
    EXPECT_TRUE(child<QAbstractButton>("Option1(0)")->isChecked());
    EXPECT_TRUE(child<QAbstractButton>("Option5(1)")->isChecked());
    EXPECT_TRUE(enabled("Frame3"));
    // These frames are both hidden and disabled at the start, and the two are checked separately
    // because a hidden frame may still be enabled.
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)", "Frame10", "Frame7"}) {
        EXPECT_FALSE(shown(frame)) << frame;
        EXPECT_FALSE(enabled(frame)) << frame;
    }
    // Their check boxes start cleared, so the controls that depend on them start disabled.
    for (const char *control : {"Combo4(0)", "Check3(4)", "Combo4(1)", "Combo4(2)", "Combo4(3)", "Combo4(4)"}) {
        EXPECT_FALSE(enabled(control)) << control;
    }
    EXPECT_EQ(child<ColorButton>("Command5(0)")->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(child<ColorButton>("Command8(2)")->BackColor(), 0x72D2F8u);
    EXPECT_TRUE(targets.log.isEmpty()) << "loading reaches nothing outside the dialog";
}

TEST_F(FrmOptionTest, StartUpValuesGoIntoTheirControls)
{
    // The calls go through the interface the start-up code uses, which the dialog implements.
    StartDefaultsOptions &start = dialog;
    start.setTicketNumberAutoDisplay(0);
    start.setTicketNumberColors(0x000001, 0x000002, 0x000003);
    EXPECT_EQ(dialog.current().Panel.TicketNumberAutoDisplay, 0);
    // A value set in code must run the same enable rule as a click on the box.
    EXPECT_FALSE(enabled("Frame3"));
    EXPECT_EQ(dialog.current().Panel.TicketNumberColorOff, 0x000001u);
    EXPECT_EQ(dialog.current().Panel.TicketNumberColorOn1, 0x000002u);
    EXPECT_EQ(dialog.current().Panel.TicketNumberColorOn2, 0x000003u);
    start.setTicketNumberAutoDisplay(1);
    EXPECT_TRUE(enabled("Frame3"));
    // Start-up values fill the dialog only; passing them on to the board is not part of these
    // calls.
    EXPECT_TRUE(targets.log.isEmpty());
}

TEST_F(FrmOptionTest, PageButtonsBringTheirPageToTheFront)
{
    // Begins away from page 0, which is already open, and jumps both ways, so each click really
    // changes the page.
    for (int i : {3, 1, 5, 0, 4, 2}) {
        click(QStringLiteral("Option1(%1)").arg(i));
        EXPECT_EQ(dialog.currentPage(), i);
        for (int j = 0; j < 6; ++j) {
            // Checks all six pages after each click, so a previous page left visible under the new
            // one would fail.
            EXPECT_EQ(child<QWidget>(QStringLiteral("Frame1(%1)").arg(j))->isVisibleTo(&dialog), i == j) << i << j;
        }
        EXPECT_TRUE(child<QAbstractButton>(QStringLiteral("Option1(%1)").arg(i))->isChecked());
    }
    // The sound page buttons lie on page 4, so that page has to be in front before they are
    // clicked. Page 1 is the sound page shown at the start, hence page 0 is tried first.
    click("Option1(4)");
    click("Option5(0)");
    EXPECT_EQ(dialog.currentSoundPage(), 0);
    EXPECT_TRUE(shown("Frame2(0)"));
    EXPECT_FALSE(shown("Frame2(1)"));
    click("Option5(1)");
    EXPECT_EQ(dialog.currentSoundPage(), 1);
    EXPECT_TRUE(shown("Frame2(1)"));
    EXPECT_FALSE(shown("Frame2(0)"));
}

// The yellow band behind the panel page's note reaches to the end of its
// first sentence (…ご使用ください。) and not into 「大」, the first character
// of the next, at scale 1 and on a desktop scaled by 1.5.
TEST_F(FrmOptionTest, PanelNoteBandEndsWithItsFirstSentence)
{
    dialog.show();
    // The window has to be on screen before its fonts and positions are measured and compared with
    // a rendering.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    click("Option1(1)");
    const auto *note = child<QLabel>("Label5(1)");
    const QWidget *band = child<QWidget>("Label12");
    const QString sentence = QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。");
    // Makes sure the note still has the wording measured below; with another text the limits would
    // mean nothing.
    ASSERT_TRUE(note->text().startsWith(sentence + QStringLiteral("大")));
    const QFontMetricsF metrics(note->font());
    const qreal textLeft = note->mapTo(&dialog, note->contentsRect().topLeft()).x();
    // Dropping the last character measures up to the left edge of the full stop, while the whole
    // sentence measures up to its right edge. The band must end between the two.
    const qreal stopLeft = textLeft + metrics.horizontalAdvance(sentence.chopped(1)); // 。
    const qreal nextLeft = textLeft + metrics.horizontalAdvance(sentence); // 大
    // Sampling at half the band's height keeps clear of its upper and lower edges.
    const int middle = band->mapTo(&dialog, QPoint(0, band->height() / 2)).y();
    for (qreal scale : {1.0, 1.5}) {
        // The picture has the dialog's size times the scale, for example 638 * 1.5 = 957 pixels
        // across. Pixels are read in device units, so positions measured on the dialog are
        // multiplied by the scale before they are compared.
        QImage image((QSizeF(dialog.size()) * scale).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        dialog.render(&image);
        image.setDevicePixelRatio(1);
        // -1 stays if no yellow is found at all, which then fails the lower limit instead of
        // passing unnoticed.
        int lastYellow = -1;
        const int y = int(middle * scale);
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Strong red and green with little blue is taken as yellow; the thresholds leave room
            // for smoothing at the edges.
            if (c.red() > 200 && c.green() > 200 && c.blue() < 100) {
                lastYellow = x;
            }
        }
        // The lower limit is cut down to a whole pixel, since the band may begin to cover the full
        // stop in the middle of one.
        EXPECT_GE(lastYellow, int(stopLeft * scale)) << scale;
        EXPECT_LT(lastYellow, nextLeft * scale) << scale;
    }
}

TEST_F(FrmOptionTest, Check1EnablesFrame3AndKeepsItsValues)
{
    click("Option1(1)");
    // A style and a zero-padding value are set before the box is cleared, so the test can see that
    // disabling keeps them.
    child<QComboBox>("Combo2")->setCurrentIndex(5);
    click("Check2");
    click("Check1");
    EXPECT_EQ(dialog.current().Panel.TicketNumberAutoDisplay, 0);
    EXPECT_FALSE(enabled("Frame3"));
    // Combo2 is disabled through its frame; its own state need not change for that.
    EXPECT_FALSE(enabled("Combo2"));
    // Values inside a disabled frame are still read and would still be stored.
    EXPECT_EQ(dialog.current().Panel.TicketNumberStyle, 5);
    EXPECT_EQ(dialog.current().Panel.TicketNumberZeroPad, 1);
    click("Check1");
    EXPECT_EQ(dialog.current().Panel.TicketNumberAutoDisplay, 1);
    EXPECT_TRUE(enabled("Frame3"));
}

TEST_F(FrmOptionTest, InfoDigitBoxesEnableTheirLists)
{
    click("Option1(2)");
    const struct {
        const char *box;
        std::vector<const char *> follow;
    } rules[] = {
        {"Check3(0)", {"Combo4(0)", "Check3(4)"}},
        {"Check3(1)", {"Combo4(1)"}},
        {"Check3(2)", {"Combo4(2)"}},
        {"Check3(3)", {"Combo4(3)", "Combo4(4)"}},
    };
    // Each box is clicked twice: on, when its followers must become enabled, and off, when they
    // must be disabled but keep what was chosen.
    for (const auto &rule : rules) {
        for (const char *f : rule.follow) {
            // Only the lists get a selection here; Check3(4) is a check box, so the lookup for a
            // list gives null and skips it. The list is disabled again afterwards, so that the
            // click is what enables it.
            if (QComboBox *list = dialog.findChild<QComboBox *>(QString::fromLatin1(f))) {
                list->setEnabled(true);
                list->setCurrentIndex(3);
                list->setEnabled(false);
            }
        }
        click(rule.box);
        for (const char *f : rule.follow) {
            EXPECT_TRUE(enabled(f)) << rule.box << " " << f;
        }
        click(rule.box);
        for (const char *f : rule.follow) {
            EXPECT_FALSE(enabled(f)) << rule.box << " " << f;
            if (QComboBox *list = dialog.findChild<QComboBox *>(QString::fromLatin1(f))) {
                EXPECT_EQ(list->currentIndex(), 3) << f << " keeps its selection";
            }
        }
    }
    // All boxes are off again after the loop. Check3(0) has to go on first, because Check3(4) is
    // disabled without it and would ignore the click.
    click("Check3(0)");
    click("Check3(4)");
    EXPECT_EQ(dialog.current().Digits.InfoStopOrderFromZero, 1);
    EXPECT_TRUE(enabled("Combo4(0)")) << "Check3(4) touches nothing else";
}

TEST_F(FrmOptionTest, IndividualPanelsShowThePictureFrames)
{
    click("Option1(1)");
    click("Option3(1)");
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)"}) {
        EXPECT_TRUE(shown(frame)) << frame;
        EXPECT_TRUE(enabled(frame)) << frame;
    }
    // The two option buttons exclude each other, and a selected one reads as -1.
    EXPECT_EQ(dialog.current().Panel.PanelAutoAssign, 0);
    EXPECT_EQ(dialog.current().Panel.PanelIndividual, -1);
    click("Option3(6)");
    // Text and choice are entered while the frames show, to be looked for again after they are
    // hidden.
    child<QLineEdit>("txtSelectPanel(0)")->setText(QStringLiteral("/p/mine.gif"));
    EXPECT_EQ(dialog.current().Panel.PanelOffUser, -1);
    EXPECT_EQ(dialog.current().Panel.PanelOffBuiltIn, 0);
    click("Option3(0)");
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)"}) {
        EXPECT_FALSE(shown(frame)) << frame;
        EXPECT_FALSE(enabled(frame)) << frame;
    }
    // Returning to automatic panels hides the frames without clearing them, so switching back
    // brings the earlier choice and path up again.
    EXPECT_EQ(dialog.current().Panel.PanelOffUser, -1);
    EXPECT_EQ(dialog.current().Panel.PanelOffPicture, QStringLiteral("/p/mine.gif"));
}

TEST_F(FrmOptionTest, TicketPreviewBoxShowsItsFrames)
{
    click("Option1(5)");
    click("chkUseSeiriPrev");
    // One check box governs both frames, and each has to be shown as well as enabled.
    EXPECT_TRUE(shown("Frame10") && enabled("Frame10") && shown("Frame7") && enabled("Frame7"));
    click("chkUseSeiriPrev");
    // With || inside EXPECT_FALSE the check fails if even one of the four is still on.
    EXPECT_FALSE(shown("Frame10") || enabled("Frame10") || shown("Frame7") || enabled("Frame7"));
}

TEST_F(FrmOptionTest, FolderChooserFillsItsTextBox)
{
    // One answer is queued and the first click uses it up, so the second click on the same button
    // counts as cancelled.
    host.folderAnswers = {QStringLiteral("/data/fare")};
    click("Command3(0)");
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, QStringLiteral("/data/fare"));
    // The title is compared as a whole list, which also shows that the first click opened exactly
    // one dialog.
    EXPECT_EQ(host.folderDialogTitles, QStringList{QStringLiteral("フォルダーを選択してください")});
    click("Command3(0)"); // cancelled
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, QStringLiteral("/data/fare"));
    host.folderAnswers = {QStringLiteral("/data/tp")};
    click("Command3(1)");
    EXPECT_EQ(dialog.current().Folders.BroadcastDataFolder, QStringLiteral("/data/tp"));
    // Checked again because both buttons share the same kind of chooser: filling the second box
    // must leave the first alone.
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, QStringLiteral("/data/fare"));
}

// Qt calls a URL handler by the name of its slot, so this has to be a QObject with moc data. That
// is why the file ends by including its own .moc.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl &url) { urls << url; }
};

TEST_F(FrmOptionTest, OpenFolderAsksTheDesktop)
{
    QTemporaryDir dir;
    // The folder name is not ASCII, so the comparison also covers how the path is turned into a
    // URL.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("放送")));
    const QString folder = dir.filePath(QStringLiteral("放送"));
    UrlRecorder recorder;
    // Catches file URLs inside the process; without it the test would try to open a real file
    // manager.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    click("Command10(0)"); // empty: nothing to open
    child<QLineEdit>("Text2(1)")->setText(folder);
    click("Command10(1)");
    // The handler is global to the process, so it is removed before the recorder goes out of scope
    // and before other tests run.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // One URL for two clicks: the empty first box must not have produced any.
    EXPECT_EQ(recorder.urls, QList<QUrl>{QUrl::fromLocalFile(folder)});
    EXPECT_TRUE(host.messages.empty());
}

// The buttons seemed to do nothing where no program opens folders (a
// desktop without xdg-utils) or the folder was not there: both are told.
TEST_F(FrmOptionTest, OpenFolderSaysWhenTheFolderCannotBeOpened)
{
    QTemporaryDir dir;
    QStringList asked;
    bool desktopOpens = false;
    // Replaces the call to the desktop. It captures by reference, so each case can choose the
    // answer through desktopOpens and read the requests from asked.
    dialog.setFolderOpener([&](const QString &folder) {
        asked << folder;
        return desktopOpens;
    });
    // Only a name inside the temporary folder; it is never created, so the folder is reliably
    // missing.
    const QString gone = dir.filePath(QStringLiteral("消えた"));
    struct Case {
        const char *button;
        const char *box;
        QString folder;
        bool desktopOpens;
        QString message; // empty: none
    };
    // The rows cover a present folder the desktop fails to open, a missing one, a success and an
    // empty box. For the missing one the opener would succeed, which shows that the check comes
    // before the call. An empty box does nothing and says nothing, even though the opener would
    // fail.
    const Case cases[] = {
        {"Command10(0)", "Text2(0)", dir.path(), false,
         QStringLiteral("フォルダーを開けませんでした。\r\nフォルダーを開くには xdg-open（Debian では xdg-utils "
                        "パッケージ）が要ります。"
                        "\r\n  フォルダー：")
             + dir.path()},
        {"Command10(1)", "Text2(1)", gone, true,
         QStringLiteral("フォルダーが見つかりません。\r\n  フォルダー：") + gone},
        {"Command10(1)", "Text2(1)", dir.path(), true, QString()},
        {"Command10(0)", "Text2(0)", QString(), false, QString()},
    };
    for (const Case &c : cases) {
        // Messages and requests are cleared per row, so each check sees only what its own click
        // caused.
        host.messages.clear();
        asked.clear();
        desktopOpens = c.desktopOpens;
        child<QLineEdit>(c.box)->setText(c.folder);
        click(c.button);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(host.messages.empty()) << c.folder.toStdString();
        } else {
            ASSERT_EQ(host.messages.size(), 1u) << c.folder.toStdString();
            EXPECT_EQ(host.messages[0].text, c.message);
            EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
        }
        // Only a folder that is there goes to the desktop.
        EXPECT_EQ(asked, QFileInfo(c.folder).isDir() ? QStringList{c.folder} : QStringList{}) << c.folder.toStdString();
    }
}

TEST_F(FrmOptionTest, FileChoosersUseTheirFiltersAndTitles)
{
    // The filter text alternates label and pattern, each closed by a zero character, with one more
    // zero to end the list. The character is added separately so that it stays part of the string.
    const QChar nul(0);
    const QString sounds = QStringLiteral("すべてのサウンド(*.wav;*.mp3;*.mid)") + nul
        + QStringLiteral("*.wav;*.mp3;*.mid") + nul + QStringLiteral("Waveサウンド(*.wav)") + nul
        + QStringLiteral("*.wav") + nul + QStringLiteral("MP3サウンド(*.mp3)") + nul + QStringLiteral("*.mp3") + nul
        + QStringLiteral("MIDIシーケンス(*.mid)") + nul + QStringLiteral("*.mid") + nul + nul;
    const QString pictures = QStringLiteral("すべての画像(*.bmp;*.gif;*.jpg)") + nul
        + QStringLiteral("*.bmp;*.gif;*.jpg") + nul + QStringLiteral("ビットマップ(*.bmp)") + nul
        + QStringLiteral("*.bmp") + nul + QStringLiteral("GIF画像(*.gif)") + nul + QStringLiteral("*.gif") + nul
        + QStringLiteral("JPEG画像(*.jpg)") + nul + QStringLiteral("*.jpg") + nul + nul;
    click("Option1(4)");
    // There is no button 2 in the design, so the numbers jump from 1 to 3.
    for (int i : {0, 1, 3, 4, 5, 6, 7, 8, 9, 10}) {
        const QString path = QStringLiteral("/s/%1.wav").arg(i);
        host.fileAnswers = {path};
        QPushButton *button = child<QPushButton>(QStringLiteral("cmdSelectSound(%1)").arg(i));
        // click() instead of a mouse event, because buttons 3 to 6 lie on the sound page that is
        // not in front here.
        button->click();
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtSelectSound(%1)").arg(i))->text(), path) << i;
        EXPECT_EQ(host.fileDialogTitles.last(), QStringLiteral("サウンドの選択"));
        EXPECT_EQ(host.fileDialogFilters.last(), sounds);
        button->click(); // cancelled: kept
        EXPECT_EQ(child<QLineEdit>(QStringLiteral("txtSelectSound(%1)").arg(i))->text(), path) << i;
    }
    // Spot checks that the numbering reaches the right fields: 10 is the third step sound, 3 the
    // sound before a broadcast.
    EXPECT_EQ(dialog.current().Sound.StepSound3, QStringLiteral("/s/10.wav"));
    EXPECT_EQ(dialog.current().Sound.PreBroadcastSound, QStringLiteral("/s/3.wav"));

    click("Option1(1)");
    click("Option3(1)"); // the picture choosers are in the frames it shows
    for (int i = 0; i < 3; ++i) {
        host.fileAnswers = {QStringLiteral("/p/%1.gif").arg(i)};
        child<QPushButton>(QStringLiteral("Command6(%1)").arg(i))->click();
        EXPECT_EQ(host.fileDialogTitles.last(), QStringLiteral("パネル画像の選択"));
        EXPECT_EQ(host.fileDialogFilters.last(), pictures);
    }
    // Choosers 0, 1 and 2 stand for the backlight off, on 1 and on 2; the first and last are
    // checked in the record.
    EXPECT_EQ(dialog.current().Panel.PanelOffPicture, QStringLiteral("/p/0.gif"));
    EXPECT_EQ(dialog.current().Panel.PanelOn2Picture, QStringLiteral("/p/2.gif"));
}

// A chooser opens at the file its box holds; an empty box at the file
// another box of its kind holds; with none, where the chooser opens itself.
TEST_F(FrmOptionTest, FileChoosersOpenAtTheFileAlreadyChosen)
{
    struct Case {
        const char *chooser;
        const char *box; // filled before the chooser is clicked; null: none
        const char *path;
        const char *expected; // the initial path handed to the chooser
    };
    // The rows build on one another, since a box filled in one row stays filled in the next. In
    // the fourth row another sound box has been filled, yet chooser 8 still opens at its own box's
    // file.
    static const Case cases[] = {
        {"cmdSelectSound(0)", nullptr, "", ""},
        {"cmdSelectSound(8)", "txtSelectSound(8)", "/s/音/one.mid", "/s/音/one.mid"},
        {"cmdSelectSound(3)", nullptr, "", "/s/音/one.mid"}, // another sound's
        {"cmdSelectSound(8)", "txtSelectSound(0)", "/s/route.wav", "/s/音/one.mid"},
        {"Command6(1)", nullptr, "", ""}, // no picture yet: sounds do not count
        {"Command6(2)", "txtSelectPanel(2)", "/p/on2.gif", "/p/on2.gif"},
        {"Command6(0)", nullptr, "", "/p/on2.gif"},
    };
    click("Option1(1)");
    // The picture buttons are disabled with their frames until individual panels are chosen, and
    // click() does nothing on a disabled button.
    click("Option3(1)");
    for (const Case &c : cases) {
        if (c.box) {
            child<QLineEdit>(c.box)->setText(QString::fromUtf8(c.path));
        }
        // No answer is queued, so the chooser is cancelled and the boxes keep exactly what the
        // rows gave them.
        child<QPushButton>(c.chooser)->click(); // cancelled
        EXPECT_EQ(host.fileDialogInitialPaths.last(), QString::fromUtf8(c.expected)) << c.chooser;
    }
}

// A chooser that also changes a custom slot, as the real one may.
class CustomColorHost : public FakeModalHost
{
public:
    int chooseColor(QWidget *owner, std::uint32_t &color, CustomColors &custom) override
    {
        // Recorded before the base class runs, because color is also the output and may be
        // overwritten there.
        offered.push_back(color);
        // The slot changes on cancelled calls too. The array comes by reference, so the test can
        // see the change in its own copy.
        custom[16] = 0x00ABCDEF;
        return FakeModalHost::chooseColor(owner, color, custom);
    }
    std::vector<std::uint32_t> offered;
};

// Builds its own dialog instead of using the fixture, because it needs a different host.
TEST(FrmOptionColors, ColourButtonsTakeAConfirmedColourAndShareTheCustomSlots)
{
    CustomColorHost host;
    ManualClock clock;
    CustomColors custom{};
    FakeOptionTargets targets;
    frmOption dialog(host, clock, custom);
    dialog.setTargets(&targets);
    dialog.show();

    const struct {
        const char *button;
        // Reads the setting through the dialog's record, so the colour is checked in the button
        // and in what would be saved.
        std::function<ColorRef()> setting;
    } buttons[] = {
        {"Command5(0)", [&] { return dialog.current().Panel.TicketNumberColorOff; }},
        {"Command5(1)", [&] { return dialog.current().Panel.TicketNumberColorOn1; }},
        {"Command5(2)", [&] { return dialog.current().Panel.TicketNumberColorOn2; }},
        {"Command8(0)", [&] { return dialog.current().Digits.DigitBackColor; }},
        {"Command8(1)", [&] { return dialog.current().Digits.DigitUnlitColor; }},
        {"Command8(2)", [&] { return dialog.current().Digits.DigitLitColor; }},
        {"Command9(0)", [&] { return dialog.current().StopName.StopNameBackColor; }},
        {"Command9(1)", [&] { return dialog.current().StopName.StopNameForeColor; }},
        {"Command9(2)", [&] { return dialog.current().StopName.NextPrefixColor; }},
    };
    // Raised by one for each button, from 0x000101 up to 0x000109, so a colour that ended in a
    // neighbouring setting would not match.
    ColorRef next = 0x000100;
    for (const auto &b : buttons) {
        ColorButton *button = dialog.findChild<ColorButton *>(QString::fromLatin1(b.button));
        ASSERT_NE(button, nullptr);
        const ColorRef before = button->BackColor();
        // With nothing queued the chooser is cancelled: the setting must stay as it was, while the
        // offered colour is still recorded.
        button->click(); // cancelled
        EXPECT_EQ(b.setting(), before) << b.button;
        EXPECT_EQ(host.offered.back(), before) << b.button << ": the chooser starts from the button's colour";
        host.colorAnswers = {++next};
        button->click();
        EXPECT_EQ(b.setting(), next) << b.button;
        EXPECT_EQ(button->BackColor(), next);
    }
    // The slot written inside the chooser arrived in the array the dialog was given, so the dialog
    // passes the shared array on and not a copy.
    EXPECT_EQ(custom[16], 0x00ABCDEFu);
    EXPECT_TRUE(targets.log.isEmpty()) << "the board changes on OK only";
}

TEST_F(FrmOptionTest, DigitColourShowsAtOnceInThePreviewOnly)
{
    Vel_Degit *preview = child<Vel_Degit>("Vel_Degit1");
    EXPECT_EQ(preview->Value().text(), QStringLiteral("123"));
    EXPECT_FALSE(preview->UserSet());
    // Scans the whole picture for one exact colour, since where a digit's segments fall is not
    // fixed by this test.
    auto contains = [](const QImage &picture, QColor colour) {
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                if (QColor(picture.pixel(x, y)) == colour) {
                    return true;
                }
            }
        }
        return false;
    };
    click("Option1(2)");
    // Two answers are queued for two clicks and taken in order. The lowest byte of a colour is
    // red, so 0x0000FF is pure red and becomes QColor(255, 0, 0).
    host.colorAnswers = {0x0000FF, 0x00FF00}; // red background, green lit segments
    click("Command8(0)");
    click("Command8(2)");
    const QImage picture = preview->grab().toImage();
    // A point just inside the corner, where only the background is drawn.
    EXPECT_EQ(QColor(picture.pixel(1, 1)), QColor(255, 0, 0));
    EXPECT_TRUE(contains(picture, QColor(0, 255, 0))) << "the digits 123 light in the new colour";
    EXPECT_EQ(preview->BackColor(), 0x0000FFu);
    // The unlit colour was not chosen and must keep its default, although the cell was redrawn
    // twice.
    EXPECT_EQ(preview->BaseForeColor(), 0x969696u);
    EXPECT_EQ(preview->DegitForeColor(), 0x00FF00u);
    EXPECT_TRUE(targets.log.isEmpty());
}

TEST_F(FrmOptionTest, OkAppliesEverythingInOrderAndHides)
{
    click("Option1(3)");
    // Gives the prefix mode a definite value; the two font lists are left alone and reach the
    // board as -1.
    child<QComboBox>("Combo6")->setCurrentIndex(1);
    // The panel's current backlight decides which of the three ticket number colours is sent, and
    // it is selected again as the last step.
    targets.backlight = 1;
    click("Command4");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    // The complete log in order: three calls for the ticket numbers, three for each of the 32
    // cells, eight for the stop name and one for the backlight, 108 in all. Comparing it whole
    // catches a missing, extra or misplaced call.
    QStringList expected{QStringLiteral("setTicketNumbersVisible(true)"), QStringLiteral("SeirikenNumSet(0,0)"),
                         QStringLiteral("setTicketNumberColor(c0ffc0)")};
    auto cell = [&](const QString &name) {
        expected << name + QStringLiteral(".BackColor=808080") << name + QStringLiteral(".BaseForeColor=969696")
                 << name + QStringLiteral(".DegitForeColor=72d2f8");
    };
    for (int n = 1; n <= 30; ++n) {
        cell(QStringLiteral("Degit(%1)").arg(n));
    }
    cell(QStringLiteral("TimeDegit(0)"));
    cell(QStringLiteral("TimeDegit(1)"));
    expected << QStringLiteral("ChimeiCtl.BackColor=808080") << QStringLiteral("ChimeiCtl.ForeColor=00ffff")
             << QStringLiteral("ChimeiCtl.FontMode=-1") << QStringLiteral("ChimeiCtl.FontBold=false")
             << QStringLiteral("ChimeiCtl.TsugiwaMode=1") << QStringLiteral("ChimeiCtl.TsugiwaColor=00ffff")
             << QStringLiteral("ChimeiCtl.TsugiwaFontMode=-1") << QStringLiteral("ChimeiCtl.TsugiwaBold=false")
             << QStringLiteral("selectBacklight(1)");
    EXPECT_EQ(targets.log, expected);

    // Shown again: the same page, the same values.
    dialog.show();
    // OK hides the dialog without destroying it, so the page and the values are still there.
    EXPECT_EQ(dialog.currentPage(), 3);
    EXPECT_EQ(dialog.current().StopName.NextPrefixMode, 1);
}

// A path the settings file cannot hold (a character without code page 932
// form would come back as '?') is refused at OK, typed or chosen: the field
// gets its old value back, a message names the field and the characters, and
// the dialog stays open with nothing applied.
TEST_F(FrmOptionTest, OkRefusesPathsTheSettingsFileCannotHold)
{
    struct Case {
        const char *control;
        const char *chooser; // null: typed
        const char16_t *field;
    };
    // One row for each path field, with the name the message must use for it. Rows with a chooser
    // go through its button and the others are typed, so both ways of entering a path are covered.
    static const Case cases[] = {
        {"Text2(0)", "Command3(0)", u"運賃データのフォルダー"},
        {"Text2(1)", nullptr, u"放送用データのフォルダー"},
        {"txtSelectPanel(0)", "Command6(0)", u"バックライトOFF時の画像"},
        {"txtSelectPanel(1)", nullptr, u"ON1の画像"},
        {"txtSelectPanel(2)", "Command6(2)", u"ON2の画像"},
        {"txtSelectSound(0)", "cmdSelectSound(0)", u"系統設定時のサウンド"},
        {"txtSelectSound(1)", nullptr, u"リセット時のサウンド"},
        {"txtSelectSound(7)", "cmdSelectSound(7)", u"送り・戻し時のサウンド"},
        {"txtSelectSound(8)", "cmdSelectSound(8)", u"送り・戻し時のサウンド（「1」の場合）"},
        {"txtSelectSound(9)", nullptr, u"送り・戻し時のサウンド（「2」の場合）"},
        {"txtSelectSound(10)", "cmdSelectSound(10)", u"送り・戻し時のサウンド（「3」の場合）"},
        {"txtSelectSound(3)", "cmdSelectSound(3)", u"放送前のサウンド"},
        {"txtSelectSound(4)", nullptr, u"放送前のサウンド（「1」の場合）"},
        {"txtSelectSound(5)", "cmdSelectSound(5)", u"放送前のサウンド（「2」の場合）"},
        {"txtSelectSound(6)", "cmdSelectSound(6)", u"放送前のサウンド（「3」の場合）"},
        {"txtSeiriPlgDir", nullptr, u"整理券プラグイン"},
    };
    // This record has a path in every field to fall back to, and it opens the picture and plug-in
    // frames, so their buttons react.
    ASSERT_FALSE(dialog.SetOptionInfo(distinctSettings()));
    const QString unsavable = QStringLiteral("/tmp/café");
    for (const Case &c : cases) {
        QLineEdit *box = child<QLineEdit>(c.control);
        const QString old = box->text();
        // With an empty old value, giving it back could not be told from merely clearing the box.
        ASSERT_FALSE(old.isEmpty()) << c.control;
        if (c.chooser) {
            // Both kinds of answer are queued because the row does not say whether its button
            // opens a folder or a file chooser; both are set anew for the next such row.
            host.folderAnswers = {unsavable};
            host.fileAnswers = {unsavable};
            child<QPushButton>(c.chooser)->click();
        } else {
            box->clear();
            QTest::keyClicks(box, QStringLiteral("/tmp/caf"));
            // The accented letter is sent as a key event that carries its own text, so the box
            // receives it as typing.
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Eacute, QStringLiteral("é"), Qt::NoModifier);
        }
        ASSERT_EQ(box->text(), unsavable) << c.control;

        host.messages.clear();
        targets.log.clear();
        click("Command4");
        ASSERT_EQ(host.messages.size(), 1u) << c.control;
        // Only the end of the message is compared: the line with the field, the character and its
        // code point. The introduction before it can change freely.
        EXPECT_TRUE(
            host.messages[0].text.endsWith(QStringLiteral("\r\n%1：「é」(U+00E9)").arg(QString::fromUtf16(c.field))))
            << host.messages[0].text.toStdString();
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(box->text(), old) << c.control;
        EXPECT_TRUE(dialog.isVisible()) << c.control;
        // With this record, that call is the first step of applying, so its absence shows that
        // applying never began. The log need not be empty, because giving back the old plug-in
        // path loads the plug-in again.
        EXPECT_FALSE(targets.log.contains(QStringLiteral("setTicketNumbersVisible(false)"))) << c.control;
    }

    // With the old values back, OK applies and hides.
    host.messages.clear();
    // Nothing is refused now, which proves that every row really got its old value back.
    click("Command4");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
    Settings now;
    dialog.GetOptionInfo(now);
    // The comparison with the starting record also shows that no refused path lingered in any
    // field.
    expectSameDialogParts(now, distinctSettings());
}

TEST_F(FrmOptionTest, OkTakesPathsTheSettingsFileCanHold)
{
    // What a settings file gave (here text that was not code page 932 in it)
    // is not the operator's doing, and goes back to the file as it came.
    Settings s = distinctSettings();
    // Arrives through SetOptionInfo and is never edited, so OK does not check it although it
    // contains a character that would be refused if typed.
    s.Folders.FareDataFolder = QString::fromUtf16(u"/data/�");
    ASSERT_FALSE(dialog.SetOptionInfo(s));
    // Half-width katakana and the circled digit are outside plain JIS X 0208 but have code page
    // 932 forms, so they must be accepted.
    child<QLineEdit>("Text2(1)")->setText(QStringLiteral("/data/ｳﾝﾁﾝ/①運賃"));
    click("Command4");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.current().Folders.BroadcastDataFolder, QStringLiteral("/data/ｳﾝﾁﾝ/①運賃"));

    // Two refused at once: one message naming both; the plug-in that was
    // loaded when chosen is replaced by the old one again.
    dialog.show();
    child<QLineEdit>("Text2(0)")->setText(QStringLiteral("/ü"));
    // The bus lies above U+FFFF and takes two QChar units. The message must name the one code
    // point U+1F68C and not its two halves.
    child<QLineEdit>("txtSeiriPlgDir")->setText(QString::fromUtf16(u"/🚌.4SP"));
    // Cleared after the boxes are filled, so only what OK itself does is left in the log.
    targets.log.clear();
    click("Command4");
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("運賃データのフォルダー：「ü」(U+00FC)")));
    EXPECT_TRUE(host.messages[0].text.contains(QStringLiteral("整理券プラグイン：「🚌」(U+1F68C)")));
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, s.Folders.FareDataFolder);
    EXPECT_EQ(dialog.current().TicketPreview.TicketPluginPath, s.TicketPreview.TicketPluginPath);
    // The log holds this one call: the old plug-in is loaded again and nothing has been applied to
    // the board.
    EXPECT_EQ(targets.log, QStringList{QStringLiteral("SetPlgin(/opt/券.4SP)")});
}

// A sound file that would play nothing was taken without a word, and the
// sound then simply never came. OK warns of each one typed or chosen since,
// with why, and keeps it.
TEST_F(FrmOptionTest, OkWarnsOfSoundsThatWouldPlayNothing)
{
    ASSERT_FALSE(dialog.SetOptionInfo(distinctSettings()));
    // Paths missing from this table count as playable, so /s/good.mid needs no entry.
    targets.soundProblems = {
        {QStringLiteral("/s/なし.wav"), SoundFileProblem::Missing},
        {QStringLiteral("/s/chime.ogg"), SoundFileProblem::UnknownType},
        {QStringLiteral("/s/broken.mp3"), SoundFileProblem::Undecodable},
    };
    struct Case {
        const char *box;
        const char *chooser; // null: typed
        const char *path;
    };
    // The boxes are filled in a different order from the one OK checks them in, so the expected
    // lists below show that the dialog's own order is used.
    static const Case cases[] = {
        {"txtSelectSound(0)", "cmdSelectSound(0)", "/s/なし.wav"},
        {"txtSelectSound(7)", nullptr, "/s/chime.ogg"},
        {"txtSelectSound(4)", "cmdSelectSound(4)", "/s/broken.mp3"},
        {"txtSelectSound(9)", nullptr, "/s/good.mid"}, // plays: not named
        {"txtSelectSound(1)", nullptr, ""}, // no sound: nothing to check
    };
    click("Option1(4)");
    for (const Case &c : cases) {
        if (c.chooser) {
            // Only one answer at a time, so each chooser can only take the path of its own row.
            host.fileAnswers = {QString::fromUtf8(c.path)};
            child<QPushButton>(c.chooser)->click();
        } else {
            child<QLineEdit>(c.box)->setText(QString::fromUtf8(c.path));
        }
    }
    // Cleared so that the later look for the backlight call cannot be met by the one SetOptionInfo
    // made.
    targets.log.clear();
    click("Command4");
    ASSERT_EQ(host.messages.size(), 1u);
    // One message for all three problems, each with its field, its reason and its path. The good
    // file and the emptied field are not mentioned.
    EXPECT_EQ(host.messages[0].text,
              QString::fromUtf16(
                  u"次のサウンドは鳴りません。設定はそのまま残します。\r\n"
                  u"（鳴らさない項目にはファイル名を入れないで下さい）\r\n"
                  u"\r\n系統設定時のサウンド：ファイルが見つかりません。\r\n  /s/なし.wav"
                  u"\r\n送り・戻し時のサウンド：名前が .wav、.mp3、.mid のどれでも終わっていません。\r\n  /s/chime.ogg"
                  u"\r\n放送前のサウンド（「1」の場合）：サウンドとして読み込めません（壊れているか、中身が名前の種類と"
                  u"違います）。"
                  u"\r\n  /s/broken.mp3"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Exclamation);
    // Only the sounds set since were asked about, in the dialog's order;
    // the rest came from the file.
    EXPECT_EQ(targets.soundChecks,
              (QStringList{QStringLiteral("/s/なし.wav"), QStringLiteral("/s/chime.ogg"), QStringLiteral("/s/good.mid"),
                           QStringLiteral("/s/broken.mp3")}));
    // Kept, applied and hidden as any OK.
    EXPECT_FALSE(dialog.isVisible());
    // Selecting the backlight is the last step of applying, so its presence shows that the warning
    // did not cut the apply short.
    EXPECT_TRUE(targets.log.contains(QStringLiteral("selectBacklight(0)")));
    // Unlike a path that cannot be saved, a sound that will not play stays in its field.
    EXPECT_EQ(dialog.current().Sound.RouteSetSound, QStringLiteral("/s/なし.wav"));
    EXPECT_EQ(dialog.current().Sound.StepSound, QStringLiteral("/s/chime.ogg"));

    // Once told, the next OK says nothing of them.
    dialog.show();
    host.messages.clear();
    targets.soundChecks.clear();
    // A sound already warned about counts as accepted, so it is not even looked up again.
    click("Command4");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(targets.soundChecks.isEmpty());
}

// 〜 (U+301C) is what input methods on Linux type for the wave dash; its
// code page 932 form is that of ～ (U+FF5E), so a folder named with it would
// be another folder after a restart.
TEST_F(FrmOptionTest, OkRefusesAPathThatWouldComeBackAsAnother)
{
    const QString before = dialog.current().Folders.FareDataFolder;
    // A chosen folder has to pass the same test as a typed one. The character can be encoded, so a
    // check only for unencodable characters would let it through.
    host.folderAnswers = {QString::fromUtf16(u"/home/u/運賃\u301Cデータ")};
    click("Command3(0)");
    click("Command4");
    ASSERT_EQ(host.messages.size(), 1u);
    // The message names both the character entered and the one it would turn into, since the two
    // look nearly alike.
    EXPECT_TRUE(host.messages[0].text.endsWith(
        QString::fromUtf16(u"\r\n運賃データのフォルダー：「\u301C」(U+301C、「\uFF5E」(U+FF5E)に変わります)")))
        << host.messages[0].text.toStdString();
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, before);
    EXPECT_TRUE(dialog.isVisible());

    // The character it would come back as is taken.
    host.messages.clear();
    // The same folder name with U+FF5E survives being stored and read back, so OK takes it.
    host.folderAnswers = {QString::fromUtf16(u"/home/u/運賃\uFF5Eデータ")};
    click("Command3(0)");
    click("Command4");
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, QString::fromUtf16(u"/home/u/運賃\uFF5Eデータ"));
}

TEST_F(FrmOptionTest, TicketNumberColourFollowsThePanelsBacklight)
{
    Settings s = distinctSettings();
    ASSERT_FALSE(dialog.SetOptionInfo(s));
    // The columns are the panel's backlight, the colour that must be sent and the backlight
    // selected at the end. With -1, no backlight selected, the colour is 000000 and the run still
    // ends with selectBacklight(2).
    const struct {
        int backlight;
        const char *color;
        int click;
    } cases[] = {{0, "010203", 0}, {1, "040506", 1}, {2, "070809", 2}, {-1, "000000", 2}};
    for (const auto &c : cases) {
        targets.backlight = c.backlight;
        targets.log.clear();
        // Called directly, without a click on OK, so the same open dialog can be applied once per
        // row.
        dialog.SetProp();
        EXPECT_EQ(targets.log.at(0), QStringLiteral("setTicketNumbersVisible(false)"));
        // Style 7 with zero padding 1 comes from the record and does not depend on the backlight,
        // so it is the same in every row.
        EXPECT_EQ(targets.log.at(1), QStringLiteral("SeirikenNumSet(7,1)"));
        EXPECT_EQ(targets.log.at(2), QStringLiteral("setTicketNumberColor(%1)").arg(QLatin1String(c.color)));
        EXPECT_EQ(targets.log.last(), QStringLiteral("selectBacklight(%1)").arg(c.click));
    }
    EXPECT_EQ(targets.board.stopName.fontMode, 4);
    EXPECT_TRUE(targets.board.stopName.fontBold);
    EXPECT_EQ(targets.board.stopName.tsugiwaFontMode, 3);
    // The last fare cell and the last clock cell stand for all, since the cells are walked in
    // order.
    EXPECT_EQ(targets.board.fare[29].digitFore, 0x303030u);
    EXPECT_EQ(targets.board.clock[1].back, 0x101010u);
}

TEST_F(FrmOptionTest, EscapeAndCloseDoNotHide)
{
    // A plain QDialog would treat Escape as reject() and hide, so the dialog has to override that.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    QCloseEvent close;
    // Sent to the native window's handle and not to the widget, so it takes the path of a real
    // close request.
    QCoreApplication::sendEvent(dialog.windowHandle(), &close); // as the window system asks
    EXPECT_TRUE(dialog.isVisible());
}

// Disabled captions keep the classic etched grey: dark grey text with a
// white copy one pixel below and to the right, readable on the grey face.
TEST_F(FrmOptionTest, DisabledCaptionsStayReadable)
{
    struct Case {
        const char *page;
        const char *clear; // a check box whose clearing disables the caption, or null
        const char *caption;
        int textLeft; // right of a check box's (white) indicator
    };
    // Three of the rows depend on Check1, which disables Frame3 and with it every caption inside.
    static const Case cases[] = {
        {"Option1(2)", nullptr, "Check3(4)", 18}, // "0から数える", disabled from the start
        {"Option1(1)", "Check1", "Label4(1)", 0},
        {"Option1(1)", "Check1", "Check2", 18},
        {"Option1(1)", "Check1", "Label15", 0},
    };
    for (const Case &c : cases) {
        QTest::mouseClick(child<QAbstractButton>(c.page), Qt::LeftButton);
        if (c.clear) {
            QAbstractButton *box = child<QAbstractButton>(c.clear);
            // The second and later rows find Check1 already cleared; clicking it again would
            // enable the captions.
            if (box->isChecked()) {
                // Aims near the left edge, at the indicator itself, since the click area need not
                // reach the middle of a wide box.
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
            }
        }
        QWidget *caption = child<QWidget>(c.caption);
        ASSERT_FALSE(caption->isEnabled()) << c.caption;
        // A fixed pixel format makes the channel values comparable whatever format the grab
        // delivered.
        const QImage picture = caption->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int dark = 0;
        int light = 0; // brighter than the face: the etch
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = c.textLeft; x < picture.width(); ++x) {
                const QColor p = picture.pixelColor(x, y);
                // Each comparison adds 0 or 1. The face colour is 192 in every channel, between
                // the two limits of 150 and 225, so background pixels count as neither dark nor
                // light.
                dark += p.red() < 150 && p.green() < 150 && p.blue() < 150;
                light += p.red() > 225 && p.green() > 225 && p.blue() > 225;
            }
        }
        // Well over a stray pixel or two, so both the text and its white copy must really have
        // been drawn.
        EXPECT_GT(dark, 20) << c.caption;
        EXPECT_GT(light, 20) << c.caption;
    }
}

// Minimised by the window system anyway, the dialog comes straight back: the
// board and the panel wait for it disabled.
TEST_F(FrmOptionTest, MinimisedDialogComesBack)
{
    dialog.setWindowState(Qt::WindowMinimized);
    // Polls while events are processed and gives up after 30 seconds, because the state change and
    // the restoring may both arrive as events.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !(dialog.windowState() & Qt::WindowMinimized); }, 30000));
    EXPECT_TRUE(dialog.isVisible());
}

TEST_F(FrmOptionTest, SetThenGetOptionInfoGivesEveryFieldBack)
{
    // Its values differ between fields, so two fields crossed on the way in or out would not
    // cancel out unseen.
    const Settings stored = distinctSettings();
    EXPECT_FALSE(dialog.SetOptionInfo(stored));
    Settings read;
    // Goes into an empty record, so everything compared below must have come from the dialog.
    dialog.GetOptionInfo(read);
    expectSameDialogParts(read, stored);

    // current() reads the same controls.
    EXPECT_EQ(dialog.current().Folders.FareDataFolder, QStringLiteral("/data/運賃"));
    EXPECT_EQ(dialog.current().Sound.StepSoundColumn, 99);
    EXPECT_EQ(dialog.current().Panel.TicketNumberStyle, 7);
    EXPECT_EQ(dialog.current().TicketPreview.TicketFixedDate, QStringLiteral("2008/04/01"));

    // Side steps: the backlight re-applied after the panel part, the plug-in loaded last.
    const qsizetype backlight = targets.log.indexOf(QStringLiteral("selectBacklight(0)"));
    // The panel part triggers this call, because its pictures and colours may have changed under
    // the selected backlight.
    EXPECT_NE(backlight, -1);
    EXPECT_EQ(targets.log.last(), QStringLiteral("SetPlgin(/opt/券.4SP)"));
    // Only these two steps reach outside. Putting a record in does not recolour the cells or the
    // stop name; that is left to SetProp.
    EXPECT_EQ(targets.log.size(), 2);

    // Enable and show rules follow the values put in.
    EXPECT_FALSE(enabled("Frame3"));
    for (const char *frame : {"Frame6(0)", "Frame6(1)", "Frame6(2)", "Frame10", "Frame7"}) {
        QWidget *w = child<QWidget>(frame);
        // Looks at the frame's own flags relative to its parent, since the page it lies on is not
        // in front.
        EXPECT_FALSE(w->isHidden()) << frame;
        EXPECT_TRUE(w->isEnabledTo(w->parentWidget())) << frame;
    }
    EXPECT_TRUE(enabled("Combo4(0)") && enabled("Check3(4)") && enabled("Combo4(1)"));
    // The route number is the one info box that is off in this record, so only its list stays
    // disabled.
    EXPECT_FALSE(enabled("Combo4(2)"));
    EXPECT_TRUE(enabled("Combo4(3)") && enabled("Combo4(4)"));

    const QImage preview = child<QWidget>("Vel_Degit1")->grab().toImage();
    // The preview must take its colours from the record as well, not only from a click on a colour
    // button.
    EXPECT_EQ(QColor(preview.pixel(1, 1)), QColor(0x10, 0x10, 0x10));
}

TEST_F(FrmOptionTest, GrayedCheckAndEmptyOptionGroupsAreKept)
{
    Settings s = distinctSettings();
    // 2 is the grayed state. It has to come back as 2, and for the frame it counts as on: only 0
    // disables it.
    s.Panel.TicketNumberAutoDisplay = 2;
    // With both set to 0 neither option button is selected, and reading must not invent a choice.
    s.Sound.StepSoundAlways = 0;
    s.Sound.StepSoundByColumn = 0;
    // Both of this pair ask to be selected. The one put in last wins, so the first reads 0, and
    // the 7 comes back as -1.
    s.Sound.PreBroadcastSoundSync = -1;
    s.Sound.PreBroadcastSoundAsync = 7; // any non-zero value selects
    ASSERT_FALSE(dialog.SetOptionInfo(s));
    EXPECT_EQ(dialog.current().Panel.TicketNumberAutoDisplay, 2);
    EXPECT_TRUE(enabled("Frame3"));
    EXPECT_EQ(dialog.current().Sound.StepSoundAlways, 0);
    EXPECT_EQ(dialog.current().Sound.StepSoundByColumn, 0);
    EXPECT_EQ(dialog.current().Sound.PreBroadcastSoundSync, 0);
    EXPECT_EQ(dialog.current().Sound.PreBroadcastSoundAsync, -1);
    targets.log.clear();
    dialog.SetProp();
    // For the panel too, grayed counts as showing the numbers.
    EXPECT_EQ(targets.log.first(), QStringLiteral("setTicketNumbersVisible(true)"));
    click("Option1(1)");
    click("Check1"); // the operator's click leaves grayed for checked... and then unchecked
    // One click on the grayed box gives 1, not 0.
    EXPECT_EQ(dialog.current().Panel.TicketNumberAutoDisplay, 1);
}

TEST_F(FrmOptionTest, RejectedValueEndsSetOptionInfoThere)
{
    // Each value lies just outside what its control takes: index 12 in a list of 12, 150 in one of
    // 150, -2 where -1 still means no selection, and 3 for a check box that knows 0 to 2.
    const struct {
        const char *control;
        std::function<void(Settings &)> spoil;
    } cases[] = {
        {"Combo2", [](Settings &s) { s.Panel.TicketNumberStyle = 12; }},
        {"Combo4(4)", [](Settings &s) { s.Digits.InfoColumnIndex = 150; }},
        {"Combo3", [](Settings &s) { s.StopName.StopNameFontMode = -2; }},
        {"Check3(1)", [](Settings &s) { s.Digits.InfoTicketNumberOn = 3; }},
        {"Combo1", [](Settings &s) { s.Sound.StepSoundColumn = 150; }},
    };
    for (const auto &c : cases) {
        // A new dialog for each row, so that values from an earlier row cannot pass for ones this
        // put left behind.
        FakeModalHost h;
        FakeOptionTargets t;
        frmOption fresh(h, clock, customColors);
        fresh.setTargets(&t);
        Settings s = distinctSettings();
        c.spoil(s);
        const SettingsOutcome failure = fresh.SetOptionInfo(s);
        ASSERT_TRUE(failure) << c.control;
        EXPECT_EQ(failure->number, 380);
        // The description has to name the control, which is how the operator can trace the bad
        // setting.
        EXPECT_TRUE(failure->description.contains(QString::fromLatin1(c.control)))
            << failure->description.toStdString();
        // Loading the plug-in is the last step of a put, so it must not happen once an earlier
        // value was refused.
        EXPECT_FALSE(t.log.contains(QStringLiteral("SetPlgin(/opt/券.4SP)"))) << c.control;
        // The put has no rollback: the folders come before the rejected controls and keep their
        // new values, while the plug-in path comes after them and stays empty.
        EXPECT_EQ(fresh.current().Folders.FareDataFolder, QStringLiteral("/data/運賃")) << "what came before stays";
        EXPECT_EQ(fresh.current().TicketPreview.TicketPluginPath, QString()) << "what comes after is not set";
    }
}

// Each setting is held by its own control: put in, every control shows its
// field of the record (the pairs written out here, not taken from the
// dialog's binding).
TEST_F(FrmOptionTest, EachSettingIsHeldByItsControl)
{
    const struct {
        const char *control;
        // A plain function pointer is enough because the lambdas capture nothing; QVariant lets
        // one table hold texts, numbers and colours.
        QVariant (*field)(const Settings &);
    } cases[] = {
        {"Text2(0)", [](const Settings &s) { return QVariant(s.Folders.FareDataFolder); }},
        {"Text2(1)", [](const Settings &s) { return QVariant(s.Folders.BroadcastDataFolder); }},
        {"Check1", [](const Settings &s) { return QVariant(s.Panel.TicketNumberAutoDisplay); }},
        {"Command5(0)", [](const Settings &s) { return QVariant(s.Panel.TicketNumberColorOff); }},
        {"Command5(1)", [](const Settings &s) { return QVariant(s.Panel.TicketNumberColorOn1); }},
        {"Command5(2)", [](const Settings &s) { return QVariant(s.Panel.TicketNumberColorOn2); }},
        {"Combo2", [](const Settings &s) { return QVariant(s.Panel.TicketNumberStyle); }},
        {"Check2", [](const Settings &s) { return QVariant(s.Panel.TicketNumberZeroPad); }},
        {"Option3(0)", [](const Settings &s) { return QVariant(s.Panel.PanelAutoAssign); }},
        {"Option3(1)", [](const Settings &s) { return QVariant(s.Panel.PanelIndividual); }},
        {"Option3(7)", [](const Settings &s) { return QVariant(s.Panel.PanelOffBuiltIn); }},
        {"Option3(6)", [](const Settings &s) { return QVariant(s.Panel.PanelOffUser); }},
        {"Option3(3)", [](const Settings &s) { return QVariant(s.Panel.PanelOn1BuiltIn); }},
        {"Option3(2)", [](const Settings &s) { return QVariant(s.Panel.PanelOn1User); }},
        {"Option3(4)", [](const Settings &s) { return QVariant(s.Panel.PanelOn2BuiltIn); }},
        {"Option3(5)", [](const Settings &s) { return QVariant(s.Panel.PanelOn2User); }},
        {"txtSelectPanel(0)", [](const Settings &s) { return QVariant(s.Panel.PanelOffPicture); }},
        {"txtSelectPanel(1)", [](const Settings &s) { return QVariant(s.Panel.PanelOn1Picture); }},
        {"txtSelectPanel(2)", [](const Settings &s) { return QVariant(s.Panel.PanelOn2Picture); }},
        {"Command8(0)", [](const Settings &s) { return QVariant(s.Digits.DigitBackColor); }},
        {"Command8(1)", [](const Settings &s) { return QVariant(s.Digits.DigitUnlitColor); }},
        {"Command8(2)", [](const Settings &s) { return QVariant(s.Digits.DigitLitColor); }},
        {"Check3(0)", [](const Settings &s) { return QVariant(s.Digits.InfoStopOrderOn); }},
        {"Combo4(0)", [](const Settings &s) { return QVariant(s.Digits.InfoStopOrderCell); }},
        {"Check3(4)", [](const Settings &s) { return QVariant(s.Digits.InfoStopOrderFromZero); }},
        {"Check3(1)", [](const Settings &s) { return QVariant(s.Digits.InfoTicketNumberOn); }},
        {"Combo4(1)", [](const Settings &s) { return QVariant(s.Digits.InfoTicketNumberCell); }},
        {"Check3(2)", [](const Settings &s) { return QVariant(s.Digits.InfoRouteNumberOn); }},
        {"Combo4(2)", [](const Settings &s) { return QVariant(s.Digits.InfoRouteNumberCell); }},
        {"Check3(3)", [](const Settings &s) { return QVariant(s.Digits.InfoColumnOn); }},
        {"Combo4(4)", [](const Settings &s) { return QVariant(s.Digits.InfoColumnIndex); }},
        {"Combo4(3)", [](const Settings &s) { return QVariant(s.Digits.InfoColumnCell); }},
        {"Command9(0)", [](const Settings &s) { return QVariant(s.StopName.StopNameBackColor); }},
        {"Command9(1)", [](const Settings &s) { return QVariant(s.StopName.StopNameForeColor); }},
        {"Combo3", [](const Settings &s) { return QVariant(s.StopName.StopNameFontMode); }},
        {"Check4", [](const Settings &s) { return QVariant(s.StopName.StopNameBold); }},
        {"Combo6", [](const Settings &s) { return QVariant(s.StopName.NextPrefixMode); }},
        {"Command9(2)", [](const Settings &s) { return QVariant(s.StopName.NextPrefixColor); }},
        {"Combo5", [](const Settings &s) { return QVariant(s.StopName.NextPrefixFontMode); }},
        {"Check5", [](const Settings &s) { return QVariant(s.StopName.NextPrefixBold); }},
        {"txtSelectSound(0)", [](const Settings &s) { return QVariant(s.Sound.RouteSetSound); }},
        {"txtSelectSound(1)", [](const Settings &s) { return QVariant(s.Sound.ResetSound); }},
        {"Option6(0)", [](const Settings &s) { return QVariant(s.Sound.StepSoundSync); }},
        {"Option6(1)", [](const Settings &s) { return QVariant(s.Sound.StepSoundAsync); }},
        {"Option2(0)", [](const Settings &s) { return QVariant(s.Sound.StepSoundAlways); }},
        {"Option2(1)", [](const Settings &s) { return QVariant(s.Sound.StepSoundByColumn); }},
        {"txtSelectSound(7)", [](const Settings &s) { return QVariant(s.Sound.StepSound); }},
        {"Combo1", [](const Settings &s) { return QVariant(s.Sound.StepSoundColumn); }},
        {"txtSelectSound(8)", [](const Settings &s) { return QVariant(s.Sound.StepSound1); }},
        {"txtSelectSound(9)", [](const Settings &s) { return QVariant(s.Sound.StepSound2); }},
        {"txtSelectSound(10)", [](const Settings &s) { return QVariant(s.Sound.StepSound3); }},
        {"Option7(0)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSoundSync); }},
        {"Option7(1)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSoundAsync); }},
        {"Option2(2)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSoundAlways); }},
        {"Option2(3)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSoundByFlag); }},
        {"txtSelectSound(3)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSound); }},
        {"txtSelectSound(4)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSound1); }},
        {"txtSelectSound(5)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSound2); }},
        {"txtSelectSound(6)", [](const Settings &s) { return QVariant(s.Sound.PreBroadcastSound3); }},
        {"chkUseSeiriPrev", [](const Settings &s) { return QVariant(s.TicketPreview.TicketPreviewOn); }},
        {"txtSeiriPlgDir", [](const Settings &s) { return QVariant(s.TicketPreview.TicketPluginPath); }},
        {"Option4(0)", [](const Settings &s) { return QVariant(s.TicketPreview.TicketDateEachPrint); }},
        {"Option4(1)", [](const Settings &s) { return QVariant(s.TicketPreview.TicketDateAtRouteSet); }},
        {"Option4(2)", [](const Settings &s) { return QVariant(s.TicketPreview.TicketDateFixed); }},
        {"Label10", [](const Settings &s) { return QVariant(s.TicketPreview.TicketFixedDate); }},
    };
    const Settings stored = distinctSettings();
    ASSERT_FALSE(dialog.SetOptionInfo(stored));
    for (const auto &c : cases) {
        QWidget *w = child<QWidget>(c.control);
        ASSERT_TRUE(w) << c.control;
        // Stays invalid for a control type without a branch below, so its empty text would then
        // fail against a filled field.
        QVariant shown;
        if (auto *box = qobject_cast<QLineEdit *>(w)) {
            shown = box->text();
        } else if (auto *label = qobject_cast<QLabel *>(w)) {
            shown = label->text();
        } else if (auto *color = qobject_cast<ColorButton *>(w)) {
            shown = color->BackColor();
        } else if (auto *check = qobject_cast<CheckBox *>(w)) {
            // Uses the project's CheckBox, whose value() can report the grayed 2 that a checked or
            // unchecked answer would lose.
            shown = check->value();
        } else if (auto *option = qobject_cast<QRadioButton *>(w)) {
            // Written as -1 or 0 to match the way option buttons are stored.
            shown = option->isChecked() ? -1 : 0;
        } else if (auto *list = qobject_cast<QComboBox *>(w)) {
            shown = list->currentIndex();
        }
        // Compared as text because the variants hold different integer types, such as a 16-bit
        // setting against an int index.
        EXPECT_EQ(shown.toString(), c.field(stored).toString()) << c.control;
    }
}

// The ticket plug-in page is handed page 5's controls, each of its kind.
TEST_F(FrmOptionTest, TicketPageControlsAreThoseOfPage5)
{
    // These pointers let another object work with the controls directly, so each must be the very
    // widget found by name and not merely one like it.
    const TicketPageControls &c = dialog.ticketPageControls();
    const struct {
        const char *name;
        const QWidget *handed;
    } cases[] = {
        {"txtSeiriPlgDir", c.txtSeiriPlgDir},
        {"Command1", c.Command1},
        {"Command11", c.Command11},
        {"List1", c.List1},
        {"txtPlginComment", c.txtPlginComment},
        {"Label10", c.Label10},
        {"Command7", c.Command7},
    };
    for (const auto &k : cases) {
        // Fatal, since the pointer is used right below to ask for its parent.
        ASSERT_NE(k.handed, nullptr) << k.name;
        EXPECT_EQ(k.handed, child<QWidget>(k.name)) << k.name;
        // The date label and its button belong to Frame7, the other five controls to Frame10.
        EXPECT_EQ(k.handed->parentWidget()->objectName(),
                  k.handed == c.Label10 || k.handed == c.Command7 ? QStringLiteral("Frame7")
                                                                  : QStringLiteral("Frame10"))
            << k.name;
    }
}

TEST_F(FrmOptionTest, WithoutTargetsNothingReachesOut)
{
    // Without targets the dialog must still take a record and apply it, simply leaving out every
    // call to the outside.
    dialog.setTargets(nullptr);
    EXPECT_FALSE(dialog.SetOptionInfo(distinctSettings()));
    dialog.SetProp();
    // With nobody to load the plug-in the result is 0. The fake would have given 2 for a path that
    // is not empty.
    EXPECT_EQ(dialog.SetPlgin(QStringLiteral("/x.4SP")), 0);
    EXPECT_TRUE(targets.log.isEmpty());
}

// A dialog of its own whose controls are made when it is first shown: the
// record it holds before is compared with the controls of a dialog shown
// from the start (made), each through the same steps.
struct OwnDialog {
    // With made set, the dialog is shown at once and so has its controls from the start; otherwise
    // it only holds its record until something shows it.
    OwnDialog(const Clock &clock, bool made)
        : dialog(host, clock, colors)
    {
        dialog.setTargets(&targets);
        if (made) {
            dialog.show();
        }
    }
    // Every control of the design as it stands: value, shown, enabled.
    QStringList controls()
    {
        // Showing makes the controls if they do not exist yet, so a test must look at
        // controlsBuilt() before it calls this.
        dialog.show();
        QStringList states;
        // Walks the design's own table, so a control added there is compared without changing the
        // tests.
        for (const OptionControl &c : optionLayout()) {
            const QWidget *w = dialog.findChild<QWidget *>(QString::fromLatin1(c.name));
            if (!w) {
                // Noted instead of asserted, so that the lists of two dialogs can still be
                // compared to the end.
                states << QStringLiteral("%1 missing").arg(QString::fromLatin1(c.name));
                continue;
            }
            QString value;
            if (auto *line = qobject_cast<const QLineEdit *>(w)) {
                value = line->text();
            } else if (auto *label = qobject_cast<const QLabel *>(w)) {
                value = label->text();
            } else if (auto *color = qobject_cast<const ColorButton *>(w)) {
                value = QString::number(color->BackColor(), 16);
            } else if (auto *button = qobject_cast<const QAbstractButton *>(w)) {
                // A "1" or "0" for the checked state, with a "-" after it for a button that cannot
                // be checked.
                value = QString::number(int(button->isChecked()))
                    + (button->isCheckable() ? QString() : QStringLiteral("-"));
                if (auto *check = qobject_cast<const CheckBox *>(w)) {
                    // Adds the raw value, so a grayed box, 2, can be told from a checked one, 1.
                    value += QStringLiteral("/%1").arg(check->value());
                }
            } else if (auto *list = qobject_cast<const QComboBox *>(w)) {
                // Includes the number of entries, so a list that was never filled differs even
                // when the selection agrees.
                value = QStringLiteral("%1 of %2").arg(list->currentIndex()).arg(list->count());
            } else if (auto *items = qobject_cast<const QListWidget *>(w)) {
                value = QString::number(items->count());
            } else if (auto *notes = qobject_cast<const QPlainTextEdit *>(w)) {
                value = notes->toPlainText();
            }
            // Visibility and enabled state are part of each line, so the show and enable rules are
            // compared together with the values.
            states << QStringLiteral("%1=%2 shown=%3 enabled=%4")
                          .arg(QString::fromLatin1(c.name), value)
                          .arg(w->isVisibleTo(&dialog))
                          .arg(w->isEnabled());
        }
        states << QStringLiteral("page %1/%2").arg(dialog.currentPage()).arg(dialog.currentSoundPage());
        // The preview is compared by what it draws: one pixel in the corner for the background and
        // one at the middle of the 52 by 20 cell, where the digits are.
        const QImage preview = dialog.findChild<QWidget *>(QStringLiteral("Vel_Degit1"))->grab().toImage();
        states << QStringLiteral("preview %1 %2").arg(preview.pixel(1, 1), 0, 16).arg(preview.pixel(26, 10), 0, 16);
        return states;
    }

    FakeModalHost host;
    CustomColors colors{};
    FakeOptionTargets targets;
    // Built from the members above it, so it has to stay the last one.
    frmOption dialog;
};

// Records to put in: every field its own value, the defaults, and values the
// controls take but give back otherwise (grayed, a pair with two selected,
// any non-zero for selected, a pair with none).
Settings distinctButUnusual()
{
    Settings s = distinctSettings();
    s.Panel.TicketNumberAutoDisplay = 2;
    // Both of a pair selected: controls can keep only one of them, so the record cannot come back
    // as it went in.
    s.Panel.PanelOffBuiltIn = -1;
    s.Panel.PanelOffUser = -1;
    s.Sound.StepSoundAlways = 0;
    s.Sound.StepSoundByColumn = 0;
    // Two different non-zero numbers, neither of them -1, to cover how such values are normalised
    // as well as which one wins.
    s.Sound.PreBroadcastSoundSync = 5;
    s.Sound.PreBroadcastSoundAsync = 7;
    // All three date choices ask to be selected, which tests the same rule on a group of three.
    s.TicketPreview.TicketDateEachPrint = -1;
    s.TicketPreview.TicketDateAtRouteSet = 1;
    s.TicketPreview.TicketDateFixed = -1;
    // A grayed box that also governs two lists, so its enable rule is covered with a value other
    // than 0 and 1.
    s.Digits.InfoColumnOn = 2;
    return s;
}

TEST(FrmOptionHeld, RecordHeldBeforeTheControlsComesOutOfThemUnchanged)
{
    ManualClock clock;
    // A line edit keeps at most 32767 characters by default, so 40000 are cut. The held record
    // must cut the text at the same place.
    Settings overlong = distinctSettings();
    overlong.Sound.StepSound = QStringLiteral("/").repeated(40000); // more than a text box keeps
    const struct {
        const char *name;
        Settings stored;
    } cases[] = {
        {"distinct", distinctSettings()},
        {"defaults", Settings{}},
        {"unusual", distinctButUnusual()},
        {"overlong", overlong},
    };
    for (const auto &c : cases) {
        // The pair gets identical steps and differs only in whether the controls exist while the
        // record is put in.
        OwnDialog held(clock, false);
        OwnDialog made(clock, true);
        // Compares the outcomes themselves, so a put that failed on one side only would show here.
        EXPECT_EQ(held.dialog.SetOptionInfo(c.stored), made.dialog.SetOptionInfo(c.stored)) << c.name;
        EXPECT_FALSE(held.dialog.controlsBuilt()) << c.name;
        EXPECT_EQ(held.targets.log, made.targets.log) << c.name;
        // Taken before any control exists. It must already be in the form the controls would give
        // back, for instance with -1 for an option stored as 7.
        const Settings before = held.dialog.current();
        expectSameDialogParts(before, made.dialog.current());
        Settings read;
        held.dialog.GetOptionInfo(read);
        expectSameDialogParts(read, before);

        // This shows the held dialog and so makes its controls; the checks after it look at what
        // that changed, which must be nothing.
        EXPECT_EQ(held.controls(), made.controls()) << c.name;
        EXPECT_TRUE(held.dialog.controlsBuilt());
        expectSameDialogParts(held.dialog.current(), before);
        EXPECT_EQ(held.targets.log, made.targets.log) << c.name << ": making the controls reaches nothing outside";
    }
}

// A value a control rejects ends the put at the same row with the same
// message, whether the controls have been made or not; what was put before
// it (the preview cell's colours too) stays, what comes after is not set.
TEST(FrmOptionHeld, RejectedValueEndsAtTheSameRowBeforeTheControlsAreMade)
{
    ManualClock clock;
    using Spoil = void (*)(Settings &);
    // One or more rows for each check box and list that can refuse a value, from both ends of the
    // range: a check box takes 0 to 2, a list -1 up to its last index.
    const struct {
        const char *control;
        Spoil spoil;
    } cases[] = {
        {"Check1", [](Settings &s) { s.Panel.TicketNumberAutoDisplay = 3; }},
        {"Combo2", [](Settings &s) { s.Panel.TicketNumberStyle = 12; }},
        {"Combo2", [](Settings &s) { s.Panel.TicketNumberStyle = -2; }},
        {"Check2", [](Settings &s) { s.Panel.TicketNumberZeroPad = -1; }},
        {"Check3(0)", [](Settings &s) { s.Digits.InfoStopOrderOn = 3; }},
        {"Combo4(0)", [](Settings &s) { s.Digits.InfoStopOrderCell = 30; }},
        {"Check3(4)", [](Settings &s) { s.Digits.InfoStopOrderFromZero = 5; }},
        {"Combo4(1)", [](Settings &s) { s.Digits.InfoTicketNumberCell = 30; }},
        {"Combo4(2)", [](Settings &s) { s.Digits.InfoRouteNumberCell = -2; }},
        {"Combo4(4)", [](Settings &s) { s.Digits.InfoColumnIndex = 150; }},
        {"Combo4(3)", [](Settings &s) { s.Digits.InfoColumnCell = 30; }},
        {"Combo3", [](Settings &s) { s.StopName.StopNameFontMode = 5; }},
        {"Check4", [](Settings &s) { s.StopName.StopNameBold = 3; }},
        {"Combo6", [](Settings &s) { s.StopName.NextPrefixMode = 3; }},
        {"Combo5", [](Settings &s) { s.StopName.NextPrefixFontMode = 4; }},
        {"Check5", [](Settings &s) { s.StopName.NextPrefixBold = -1; }},
        {"Combo1", [](Settings &s) { s.Sound.StepSoundColumn = 150; }},
        {"chkUseSeiriPrev", [](Settings &s) { s.TicketPreview.TicketPreviewOn = 3; }},
    };
    for (const auto &c : cases) {
        Settings s = distinctSettings();
        c.spoil(s);
        // Both dialogs start fresh in every row, so what they hold afterwards comes from this one
        // interrupted put.
        OwnDialog held(clock, false);
        OwnDialog made(clock, true);
        const SettingsOutcome failure = held.dialog.SetOptionInfo(s);
        ASSERT_TRUE(failure) << c.control;
        // The whole outcome is compared, so the number and the text of the refusal must not depend
        // on whether the controls exist.
        EXPECT_EQ(failure, made.dialog.SetOptionInfo(s)) << c.control;
        EXPECT_EQ(failure->number, 380);
        EXPECT_TRUE(failure->description.contains(QString::fromLatin1(c.control)))
            << failure->description.toStdString();
        EXPECT_EQ(held.targets.log, made.targets.log) << c.control;
        // Checking a value must not be done by quietly making the controls.
        EXPECT_FALSE(held.dialog.controlsBuilt());
        expectSameDialogParts(held.dialog.current(), made.dialog.current());
        // Shows both dialogs after the interrupted put and compares every control, the preview's
        // pixels included.
        EXPECT_EQ(held.controls(), made.controls()) << c.control;
    }
}

// What the board's start-up and the backlight read and write through the
// dialog before it is first shown is what its controls show then.
TEST(FrmOptionHeld, ValuesGivenBeforeTheControlsAreMadeSurviveThem)
{
    ManualClock clock;
    OwnDialog held(clock, false);
    OwnDialog made(clock, true);
    // Both dialogs go through the same calls; only for the made one do they reach real controls at
    // once.
    for (OwnDialog *d : {&held, &made}) {
        ASSERT_FALSE(d->dialog.SetOptionInfo(distinctSettings()));
        StartDefaultsOptions &start = d->dialog;
        // The record put in just before has this off, so the call really changes something.
        start.setTicketNumberAutoDisplay(1);
        start.setTicketNumberAutoDisplay(5); // ignored
        start.setTicketNumberColors(0x000001, 0x000002, 0x000003);
        d->dialog.showPage(3);
        // Pages run from 0 to 5, so 9 must leave page 3 open.
        d->dialog.showPage(9); // ignored
        d->dialog.showSoundPage(0);
    }
    EXPECT_FALSE(held.dialog.controlsBuilt());
    EXPECT_EQ(held.dialog.current().Panel.TicketNumberAutoDisplay, 1);
    EXPECT_EQ(held.dialog.current().Panel.TicketNumberColorOn2, 0x000003u);
    EXPECT_EQ(held.dialog.currentPage(), 3);
    // Backlight 2 makes SetProp send the third of the start colours, which shows that the values
    // given before the controls were made are the ones used.
    held.targets.backlight = made.targets.backlight = 2;
    held.dialog.SetProp();
    made.dialog.SetProp();
    EXPECT_EQ(held.targets.log, made.targets.log);
    EXPECT_TRUE(held.targets.log.contains(QStringLiteral("setTicketNumberColor(000003)")));
    EXPECT_EQ(held.controls(), made.controls());
    // Read after controls() has made them, so the colour has survived being moved into its button.
    EXPECT_EQ(held.dialog.current().Panel.TicketNumberColorOff, 0x000001u);
}

// The side steps of a put read the dialog while it is being filled: the
// backlight sees the panel part just put in, the plug-in the whole record.
class ReadingTargets : public FakeOptionTargets
{
public:
    void selectBacklight(int index) override
    {
        // The log line is written by the base class; what is added here is a copy of the dialog's
        // record at the moment of the call.
        FakeOptionTargets::selectBacklight(index);
        seen << source->current();
    }
    int SetPlgin(const QString &path) override
    {
        // Taken before the base call, so the copy shows what a plug-in being loaded would find.
        seen << source->current();
        return FakeOptionTargets::SetPlgin(path);
    }
    // Must be set before the dialog makes its first call, since both overrides use it without a
    // check.
    const SettingsSource *source = nullptr;
    QList<Settings> seen;
};

TEST(FrmOptionHeld, SideStepsReadWhatWasPutSoFar)
{
    ManualClock clock;
    FakeModalHost host;
    CustomColors colors{};
    ReadingTargets heldTargets, madeTargets;
    frmOption held(host, clock, colors), made(host, clock, colors);
    // Only this dialog gets its controls now; the other goes through the whole test with its
    // record alone.
    made.show();
    heldTargets.source = &held;
    madeTargets.source = &made;
    held.setTargets(&heldTargets);
    made.setTargets(&madeTargets);
    Settings s = distinctButUnusual();
    ASSERT_FALSE(held.SetOptionInfo(s));
    ASSERT_FALSE(made.SetOptionInfo(s));
    // This column is one past the last of 150 entries. The second put therefore gets as far as the
    // backlight but not to the plug-in.
    s.Sound.StepSoundColumn = 150; // refused after the backlight, before the plug-in
    ASSERT_TRUE(held.SetOptionInfo(s));
    ASSERT_TRUE(made.SetOptionInfo(s));
    // Three copies: backlight and plug-in from the complete put, then the backlight alone from the
    // refused one. The assertion also keeps the loop below within both lists.
    ASSERT_EQ(heldTargets.seen.size(), 3);
    ASSERT_EQ(madeTargets.seen.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        expectSameDialogParts(heldTargets.seen[i], madeTargets.seen[i]);
    }
    EXPECT_EQ(heldTargets.log, madeTargets.log);
}

// The controls are made once, at the first showing, and handed to the
// ticket plug-in page then; reading, putting, applying and Escape before
// make none.
TEST(FrmOptionHeld, ControlsAreMadeOnceAtTheFirstShowing)
{
    ManualClock clock;
    OwnDialog d(clock, false);
    // Collects each signal's payload, so its size tells how often the controls were handed over.
    QList<TicketPageControls> handed;
    QObject::connect(&d.dialog, &frmOption::ticketPageBuilt, &d.dialog,
                     [&handed](const TicketPageControls &c) { handed << c; });
    ASSERT_FALSE(d.dialog.SetOptionInfo(distinctSettings()));
    d.dialog.current();
    d.dialog.SetProp();
    // Rejecting a dialog that was never shown must neither make the controls nor bring it up.
    d.dialog.reject();
    QTest::keyClick(&d.dialog, Qt::Key_Escape);
    EXPECT_FALSE(d.dialog.controlsBuilt());
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.findChild<QLineEdit *>(QStringLiteral("Text2(0)")), nullptr);
    // Before the first showing the pointers are null, so whoever uses the ticket page has to wait
    // for the signal.
    EXPECT_EQ(d.dialog.ticketPageControls().List1, nullptr);
    EXPECT_TRUE(handed.isEmpty());

    d.dialog.show();
    ASSERT_TRUE(d.dialog.controlsBuilt());
    auto *text = d.dialog.findChild<QLineEdit *>(QStringLiteral("Text2(0)"));
    ASSERT_NE(text, nullptr);
    // The text comes from the record put in before the box existed.
    EXPECT_EQ(text->text(), QStringLiteral("/data/運賃"));
    ASSERT_EQ(handed.size(), 1);
    // The pointers in the signal must be those of the finished dialog, found here by name.
    EXPECT_EQ(handed[0].List1, d.dialog.findChild<QListWidget *>(QStringLiteral("List1")));
    EXPECT_EQ(handed[0].Command7, d.dialog.ticketPageControls().Command7);

    QTest::mouseClick(d.dialog.findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    // Hidden by OK and then shown again, which is the moment at which a second set of controls
    // might be made.
    EXPECT_FALSE(d.dialog.isVisible());
    d.dialog.show();
    // The same address and a single hit together show that the box was neither replaced nor
    // doubled.
    EXPECT_EQ(d.dialog.findChild<QLineEdit *>(QStringLiteral("Text2(0)")), text);
    EXPECT_EQ(d.dialog.findChildren<QLineEdit *>(QStringLiteral("Text2(0)")).size(), 1);
    EXPECT_EQ(handed.size(), 1);
}

// A path read before the controls were made counts as accepted: typed over
// with one the settings file cannot hold, OK gives it back.
TEST(FrmOptionHeld, PathsReadBeforeTheControlsAreMadeAreTheOnesOkGivesBack)
{
    ManualClock clock;
    OwnDialog d(clock, false);
    // Put in while there are no boxes yet, so the accepted paths have to be remembered apart from
    // the controls.
    ASSERT_FALSE(d.dialog.SetOptionInfo(distinctSettings()));
    d.dialog.show();
    auto *box = d.dialog.findChild<QLineEdit *>(QStringLiteral("Text2(1)"));
    ASSERT_NE(box, nullptr);
    const QString old = box->text();
    // Set in code after showing, which counts as an edit: the path now differs from the accepted
    // one and contains a character that OK refuses.
    box->setText(QStringLiteral("/tmp/café"));
    QTest::mouseClick(d.dialog.findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    ASSERT_EQ(d.host.messages.size(), 1u);
    // The value to fall back on was known although no text box existed when it was read.
    EXPECT_EQ(box->text(), old);
    EXPECT_TRUE(d.dialog.isVisible());
    d.host.messages.clear();
    // The second OK finds the accepted path back in its box, so it passes without a message and
    // hides the dialog.
    QTest::mouseClick(d.dialog.findChild<QPushButton *>(QStringLiteral("Command4")), Qt::LeftButton);
    EXPECT_TRUE(d.host.messages.empty());
    EXPECT_FALSE(d.dialog.isVisible());
    EXPECT_EQ(d.dialog.result(), QDialog::Accepted);
}

} // namespace
} // namespace mireka

#include "frmoption_test.moc"
