/*
 * Checks that a ticket plug-in chosen in the options dialog, or named by the stored settings, ends
 * up as the right picture in the control panel's preview. Rig joins the two paths involved: page 5
 * loads a plug-in and passes its size and companies to the preview, while FareRun::DispData has
 * the preview draw the ticket of a stop from the table, the clock and the settings. The two paths
 * meet in the preview, but FakeSettings is not tied to the dialog, so a test copies a value across
 * by hand where it needs one. TicketPreviewTest runs over the recording bridge and looks at the
 * arguments; TicketPluginFiles runs Selk4Plugin over real files and looks at the pixels.
 */
#include "ticket/previewwindowtoggle.h"
#include "ticket/ticketpicturebox.h"
#include "ticket/ticketpluginpage.h"
#include "ticket/ticketpreviewcontrols.h"

#include "reslib/selk4plugin.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/runstate.h"
#include "settings/options/frmoption.h"

#include "pluginsamples.h"
#include "recordingbridge.h"
#include "run/runfakes.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace mireka;

namespace {

using test::samplePath;

// Stops at the first pixel that is not opaque white. An image without pixels also counts as white,
// so a test that cares about the size checks it separately.
bool allWhite(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

// The control panel as the run reads it, with the preview's company list.
struct PreviewPanel : test::FakePanel {
    // Keeps a reference and asks the preview again at each call, so a company chosen between two
    // stops reaches the second one.
    PreviewPanel(test::CallLog &log, const TicketPreviewControls &preview)
        : FakePanel(log)
        , preview(preview)
    {
    }
    int Combo1ListIndex() const override { return preview.Combo1ListIndex(); }
    const TicketPreviewControls &preview;
};

// The control panel's preview, the options dialog with its page 5 and the
// run that draws each stop, wired as the program wires them, over a given
// plug-in bridge.
struct Rig {
    // The button is a child of the panel, which deletes it. ASSERT macros return from the function
    // and cannot stand in a constructor, so the table is filled under EXPECT_TRUE.
    explicit Rig(PluginBridge &bridge)
        : check4(new QPushButton(&panel))
        , preview(&panel, bridge)
        , toggle(&panel, check4)
        , dialog(host, clock, customColors)
        , page5(&dialog, host, bridge)
        , runPanel(log, preview)
        , run(table, state, clock, host)
    {
        check4->setObjectName(QStringLiteral("Check4"));
        check4->setGeometry(329, 3, 22, 20);
        panel.resize(353, 173);
        page5.setPreview(&preview);
        // Must be connected before the dialog is first shown: the dialog makes its controls then,
        // and the page gets them through this signal.
        QObject::connect(&dialog, &frmOption::ticketPageBuilt, &page5, &TicketPluginPage::setControls);
        run.setTicketDrawer(&preview);
        run.setPanel(&runPanel);
        run.setSettings(&settings);
        settings.ticketPreviewOn = true;
        // No such file is needed: the recording bridge only notes the path. Tests that draw with
        // Selk4Plugin put a real path here first.
        settings.ticketPluginPath = QStringLiteral("/plugins/a.4SP");
        const char *const names[] = {"駅前", "市役所前", "中央病院"};
        // Column 1 is the stop name and column 2 the ticket number, so rows 1 to 3 get tickets 11,
        // 12 and 13. Number and row differ, which lets a test tell the two apart in the drawing's
        // arguments.
        for (int row = 1; row <= 3; ++row) {
            EXPECT_TRUE(table.SetFareTableItem(row, 1, QString::fromUtf8(names[row - 1])));
            EXPECT_TRUE(table.SetFareTableItem(row, 2, 10 + row));
        }
        table.setStopCount(3);
        state.RouteText = QStringLiteral("00123");
        // One day before the manual clock's 04-01-2026, so a drawing shows which of the two dates
        // it was given.
        state.TicketDate = QStringLiteral("03-31-2026");
    }
    // Shows the dialog on page 5 with the preview in use, so its buttons take clicks.
    void usePreview()
    {
        dialog.show();
        find<QAbstractButton>("Option1(5)")->click();
        find<QCheckBox>("chkUseSeiriPrev")->setChecked(true);
    }
    // A control of the dialog, as the operator sees it: the dialog is shown
    // (its controls are made at the first showing).
    template<typename T>
    T *find(const char *name)
    {
        // Showing the dialog builds its controls, so a test that needs them not yet made must do
        // that part before its first call of find().
        dialog.show();
        T *w = dialog.findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // Reads the image the picture box holds at the time of the call. A test that compares with it
    // later takes a copy.
    const QImage &picture() const { return preview.picSeirikenPrev()->picture().image(); }

    // The order of the members matters: they are constructed from top to bottom and destroyed in
    // reverse. The panel comes before the button and preview placed on it, the dialog before its
    // page, and the clock, host, table and state before the run that is given them.
    test::ManualClock clock;
    test::FakeModalHost host;
    CustomColors customColors{};
    QWidget panel;
    QPushButton *check4;
    TicketPreviewControls preview;
    PreviewWindowToggle toggle;
    frmOption dialog;
    TicketPluginPage page5;
    test::CallLog log;
    PreviewPanel runPanel;
    test::FakeSettings settings;
    FareTable table;
    RunState state;
    FareRun run;
};

// Sets the three values most tests vary and leaves the rest as PluginInfo starts them. The company
// count decides whether the bridge's company names are taken over at all.
PluginInfo record(int width, int height, int companies)
{
    PluginInfo i;
    i.setValue(PluginInfo::TicketWidth, width);
    i.setValue(PluginInfo::TicketHeight, height);
    i.setValue(PluginInfo::CompanyCount, companies);
    return i;
}

// A new bridge and rig for each test. The bridge is declared first because the rig is built over
// it; tests change its answers between loads.
class TicketPreviewTest : public ::testing::Test
{
protected:
    test::RecordingBridge bridge;
    Rig rig{bridge};
};

} // namespace

// Follows the button through opening and closing. The preview starts at x = 361, beyond the closed
// width of 353, so it is hidden by lying outside the window and no widget has to be hidden or
// shown.
TEST_F(TicketPreviewTest, Check4WidensAndNarrowsThePanel)
{
    rig.panel.show();
    EXPECT_EQ(rig.check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(rig.check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));

    QTest::mouseClick(rig.check4, Qt::LeftButton);
    // 600 px outside on the panel's 3 px frame.
    EXPECT_EQ(rig.panel.width(), 594);
    // Only the width changes. The picture reaches to 361 + 220 = 581 across and 26 + 93 = 119
    // down, inside 594 x 173.
    EXPECT_EQ(rig.panel.height(), 173);
    EXPECT_EQ(rig.check4->text(), QStringLiteral("<<"));
    EXPECT_EQ(rig.check4->toolTip(), QStringLiteral("整理券プレビューを隠します"));
    // The preview now lies inside the window.
    const QRect picture = rig.preview.picSeirikenPrev()->geometry();
    EXPECT_EQ(picture.topLeft(), QPoint(361, 26));
    EXPECT_TRUE(rig.panel.rect().contains(picture));

    QTest::mouseClick(rig.check4, Qt::LeftButton);
    EXPECT_EQ(rig.panel.width(), 353); // the designed client area again
    EXPECT_EQ(rig.check4->text(), QStringLiteral(">>"));
    EXPECT_EQ(rig.check4->toolTip(), QStringLiteral("整理券プレビューを開きます"));
    EXPECT_FALSE(rig.panel.rect().contains(picture));
}

// No click and no visible panel here: the width must follow the checked state itself. A fixed size
// pins minimum and maximum, so a plain resize would stay at 353. setChecked() has no effect on a
// button that is not checkable, and the rig makes an ordinary one, so the toggle has to have made
// it checkable.
TEST_F(TicketPreviewTest, Check4SetByTheStoredSettingsOpensAFixedSizePanel)
{
    rig.panel.setFixedSize(353, 173);
    rig.check4->setChecked(true);
    EXPECT_EQ(rig.panel.width(), 594);
    EXPECT_EQ(rig.panel.height(), 173);
    EXPECT_EQ(rig.check4->text(), QStringLiteral("<<"));
}

// The state before any plug-in is loaded: a white picture of 220 x 93 and no company chosen,
// reported as -1.
TEST_F(TicketPreviewTest, ControlsOfThePreviewAtTheirPlaces)
{
    EXPECT_EQ(rig.preview.Label4()->text(), QStringLiteral("整理券プレビュー"));
    EXPECT_EQ(rig.preview.Label4()->geometry(), QRect(358, 9, 90, 15));
    EXPECT_EQ(rig.preview.picSeirikenPrev()->geometry(), QRect(361, 26, 220, 93));
    EXPECT_EQ(rig.preview.Combo1()->geometry(), QRect(362, 144, 200, 20));
    EXPECT_FALSE(rig.preview.Combo1()->isEditable());
    EXPECT_EQ(rig.panel.findChild<QWidget *>(QStringLiteral("picSeirikenPrev")), rig.preview.picSeirikenPrev());
    EXPECT_EQ(rig.preview.Combo1ListIndex(), -1);
    EXPECT_TRUE(allWhite(rig.picture()));
}

// SetPlgin returns 2 when the plug-in is loaded and 0 when it is not. The box and the image it
// keeps must both take the new size, while the closed panel stays at 353.
TEST_F(TicketPreviewTest, PreviewTakesThePluginSizeAtOnceWhileClosed)
{
    bridge.record = record(300, 120, 0);
    EXPECT_EQ(rig.page5.SetPlgin(QStringLiteral("/plugins/a.4SP")), 2);
    EXPECT_FALSE(rig.check4->isChecked());
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), QSize(300, 120));
    EXPECT_EQ(rig.picture().size(), QSize(300, 120));
    EXPECT_EQ(rig.panel.width(), 353);
}

// The stored plug-in is loaded at the settings read, before the dialog's
// controls are made: the preview takes it at once, and page 5 shows it when
// the dialog is first opened just as a page made before the loads would.
TEST_F(TicketPreviewTest, PluginsLoadedBeforeThePageIsMadeShowWhenItIs)
{
    // The second rig builds its dialog before the loads and serves as the pattern; the first
    // builds it after them.
    Rig made{bridge};
    made.dialog.show();
    // Three loads whose traces can be told apart. The first brings two companies. The second has a
    // bar code and a company count of 0, so it adds no name although the bridge still holds two.
    // The third is refused and must leave what the second set.
    auto load = [this](Rig &r) {
        bridge.valid = true;
        bridge.record = record(226, 114, 2);
        bridge.remarks = QStringLiteral("一行目\n二行目");
        bridge.companies = {QStringLiteral("甲バス"), QStringLiteral("乙交通")};
        EXPECT_EQ(r.page5.SetPlgin(QStringLiteral("/plugins/a.4SP")), 2);
        bridge.record = record(300, 120, 0);
        bridge.record.setValue(PluginInfo::PrintBarcode, 1);
        EXPECT_EQ(r.page5.SetPlgin(QStringLiteral("/plugins/b.4SP")), 2);
        bridge.valid = false;
        EXPECT_EQ(r.page5.SetPlgin(QStringLiteral("/plugins/c.4SP")), 0);
    };
    load(rig);
    load(made);
    // Has to come before the first find(), which would build the controls.
    ASSERT_FALSE(rig.dialog.controlsBuilt());
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), QSize(300, 120));
    EXPECT_EQ(rig.preview.Combo1()->count(), 2);

    auto lines = [](Rig &r) {
        QStringList texts;
        QListWidget *list = r.find<QListWidget>("List1");
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    };
    // Ten lines are those of the second plug-in alone, the one with a bar code; a record without
    // one gives six. So lines are replaced by a load, while the company names of the first load
    // are still in the box.
    const QStringList shown = lines(rig);
    EXPECT_EQ(shown.size(), 10);
    EXPECT_EQ(shown, lines(made));
    EXPECT_EQ(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText(), QStringLiteral("一行目\n二行目"));
    EXPECT_EQ(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText(),
              made.find<QPlainTextEdit>("txtPlginComment")->toPlainText());
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), made.preview.picSeirikenPrev()->size());

    // From then on the page's buttons work on the controls.
    rig.usePreview();
    QTest::mouseClick(rig.find<QPushButton>("Command11"), Qt::LeftButton);
    EXPECT_EQ(rig.find<QListWidget>("List1")->count(), 0);
    EXPECT_TRUE(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText().isEmpty());
}

// The bridge is still valid at the first call and would accept any path, so that 0 comes from the
// empty path. The second 0 comes from the bridge. The list is built only at the last check and
// must start empty.
TEST_F(TicketPreviewTest, SetPlginWithoutPathOrPluginChangesNothing)
{
    bridge.record = record(300, 120, 2);
    bridge.companies = {QStringLiteral("甲バス"), QStringLiteral("乙交通")};
    EXPECT_EQ(rig.page5.SetPlgin(QString()), 0);
    bridge.valid = false;
    EXPECT_EQ(rig.page5.SetPlgin(QStringLiteral("/plugins/a.4SP")), 0);
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), QSize(220, 93));
    EXPECT_EQ(rig.preview.Combo1()->count(), 0);
    EXPECT_EQ(rig.find<QListWidget>("List1")->count(), 0);
}

// A company count of 0 outweighs the name the bridge could give. With an empty list the index is
// -1, and that value goes to the plug-in as it is.
TEST_F(TicketPreviewTest, CompanyCountZeroLeavesTheListEmptyAndPassesMinusOne)
{
    bridge.record = record(220, 93, 0);
    bridge.companies = {QStringLiteral("甲バス")}; // not asked for
    ASSERT_EQ(rig.page5.SetPlgin(QStringLiteral("/plugins/a.4SP")), 2);
    EXPECT_EQ(rig.preview.Combo1()->count(), 0);
    EXPECT_EQ(rig.find<QListWidget>("List1")->item(5)->text(), QStringLiteral("社名切り替え:---> 不可"));
    rig.run.DispData(1);
    ASSERT_EQ(bridge.draws.size(), 1u);
    EXPECT_EQ(bridge.draws[0].companyIndex, -1);
}

TEST_F(TicketPreviewTest, CompaniesAreAddedWithNothingChosenUntilTheOperatorChooses)
{
    bridge.record = record(220, 93, 2);
    bridge.companies = {QStringLiteral("甲バス"), QStringLiteral("乙交通")};
    ASSERT_EQ(rig.page5.SetPlgin(QStringLiteral("/plugins/a.4SP")), 2);
    // SetPlgin adds without clearing (the stored settings load it once).
    ASSERT_EQ(rig.page5.SetPlgin(QStringLiteral("/plugins/a.4SP")), 2);
    EXPECT_EQ(rig.preview.Combo1()->count(), 4);
    // Drawn before a choice is made. QComboBox selects the first item put into an empty box by
    // itself, so the preview has to keep the index at -1 for this stop to pass -1.
    rig.run.DispData(1);
    rig.preview.Combo1()->setCurrentIndex(1);
    // Takes effect at the next stop shown.
    EXPECT_EQ(bridge.draws.size(), 1u);
    rig.run.DispData(2);
    ASSERT_EQ(bridge.draws.size(), 2u);
    EXPECT_EQ(bridge.draws[0].companyIndex, -1);
    EXPECT_EQ(bridge.draws[1].companyIndex, 1);
}

// The bridge's black mark covers the top left 10 x 10 pixels, so pixel (0, 0) tells whether a
// drawing arrived. With the preview off, the next stop must whiten the picture without calling the
// bridge: the count of drawings stays at 1.
TEST_F(TicketPreviewTest, PreviewTurnsWhiteAtEachStopWhenOff)
{
    rig.panel.resize(600, 173);
    rig.panel.show();
    rig.run.DispData(1);
    EXPECT_EQ(rig.picture().pixel(0, 0), qRgb(0, 0, 0));
    EXPECT_EQ(rig.preview.picSeirikenPrev()->grab().toImage().pixel(0, 0), qRgb(0, 0, 0));
    rig.settings.ticketPreviewOn = false;
    rig.run.DispData(2);
    EXPECT_EQ(bridge.draws.size(), 1u);
    EXPECT_TRUE(allWhite(rig.picture()));
    // The widget shows the white picture it keeps.
    EXPECT_TRUE(allWhite(rig.preview.picSeirikenPrev()->grab().toImage()));
}

// No plug-in is loaded through page 5, so the path comes from the settings alone. The last three
// arguments share one type and could be swapped without a compile error; 12, 2 and -1 differ so
// that a swap shows.
TEST_F(TicketPreviewTest, DrawingGetsTheArgumentsInTheirOrder)
{
    rig.run.DispData(2);
    ASSERT_EQ(bridge.draws.size(), 1u);
    const test::RecordingBridge::Draw &d = bridge.draws[0];
    EXPECT_EQ(d.path, QStringLiteral("/plugins/a.4SP"));
    EXPECT_EQ(d.stopName, QStringLiteral("市役所前"));
    EXPECT_EQ(d.date, QStringLiteral("04-01-2026")); // each print: today, not the route-set date
    EXPECT_EQ(d.time, QStringLiteral("09:30:15"));
    EXPECT_EQ(d.route, 123); // route 00123
    EXPECT_EQ(d.ticketNumber, 12);
    EXPECT_EQ(d.stopIndex, 2);
    EXPECT_EQ(d.companyIndex, -1);
}

// The clock moves on one day before each stop, so a date taken from it would differ every time.
// The chosen date must arrive in the form the dialog keeps, 2008/04/01, not in the month-first
// form used for today's date.
TEST_F(TicketPreviewTest, FixedDateReachesThePluginOnEveryStop)
{
    rig.usePreview();
    rig.host.dateAnswers.push_back(QDate(2008, 4, 1));
    QTest::mouseClick(rig.find<QPushButton>("Command7"), Qt::LeftButton);
    EXPECT_EQ(rig.dialog.current().TicketPreview.TicketFixedDate, QStringLiteral("2008/04/01"));
    rig.settings.ticketDateEachPrint = false;
    rig.settings.ticketDateFixed = true;
    rig.settings.ticketFixedDate = rig.dialog.current().TicketPreview.TicketFixedDate;
    for (qint16 n : {1, 2, 3, 2}) {
        rig.clock.advance(24LL * 3600 * 1000);
        rig.run.DispData(n);
    }
    ASSERT_EQ(bridge.draws.size(), 4u);
    for (const auto &d : bridge.draws) {
        EXPECT_EQ(d.date, QStringLiteral("2008/04/01"));
    }
}

// The label starts at the manual clock's day. With no answer queued the host cancels the dialog,
// which is counted but must leave the label alone.
TEST_F(TicketPreviewTest, FixedDateChooser)
{
    rig.usePreview();
    QLabel *label10 = rig.find<QLabel>("Label10");
    EXPECT_EQ(label10->text(), QStringLiteral("2026/04/01"));
    QTest::mouseClick(rig.find<QPushButton>("Command7"), Qt::LeftButton); // cancelled
    EXPECT_EQ(rig.host.dateDialogs, 1);
    EXPECT_EQ(label10->text(), QStringLiteral("2026/04/01"));
    rig.host.dateAnswers.push_back(QDate(2030, 12, 9));
    QTest::mouseClick(rig.find<QPushButton>("Command7"), Qt::LeftButton);
    EXPECT_EQ(label10->text(), QStringLiteral("2030/12/09"));
}

TEST_F(TicketPreviewTest, ChoosingAPluginFillsThePage)
{
    rig.usePreview();
    bridge.record = record(226, 114, 2);
    bridge.record.setValue(PluginInfo::PrintBarcode, 1);
    bridge.remarks = QStringLiteral("一行目\n二行目");
    bridge.companies = {QStringLiteral("甲バス"), QStringLiteral("乙交通")};
    rig.preview.addCompanies({QStringLiteral("前の社名")});

    // Cancelling must end the matter before anything is cleared: no call to the bridge, and the
    // earlier company name is still there.
    QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton); // cancelled
    EXPECT_TRUE(bridge.calls.isEmpty());
    EXPECT_EQ(rig.preview.Combo1()->count(), 1);
    EXPECT_EQ(rig.host.fileDialogTitles, QStringList{QStringLiteral("プラグインの選択")});
    const QChar nul(0);
    // A description and its pattern, each ended by a NUL, with one more NUL to end the list.
    EXPECT_EQ(rig.host.fileDialogFilters.first(),
              QStringLiteral("整理券プラグイン(*.4SP)") + nul + QStringLiteral("*.4SP") + nul + nul);

    rig.host.fileAnswers.push_back(QStringLiteral("/plugins/b.4SP"));
    QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton);
    EXPECT_EQ(rig.dialog.current().TicketPreview.TicketPluginPath, QStringLiteral("/plugins/b.4SP"));
    EXPECT_EQ(rig.find<QListWidget>("List1")->count(), 10);
    EXPECT_EQ(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText(), QStringLiteral("一行目\n二行目"));
    // Unlike a bare SetPlgin, the button empties the company list before it loads.
    EXPECT_EQ(rig.preview.Combo1()->count(), 2); // the earlier names are gone
    EXPECT_EQ(rig.preview.Combo1()->itemText(0), QStringLiteral("甲バス"));
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), QSize(226, 114));
    EXPECT_TRUE(rig.host.messages.empty());
}

// Removal clears the path, lines and remarks, which belong to page 5, but leaves the preview with
// its one company and its 300 x 120 size.
TEST_F(TicketPreviewTest, RemovingThePluginKeepsCompaniesAndSize)
{
    rig.usePreview();
    bridge.record = record(300, 120, 1);
    bridge.remarks = QStringLiteral("注記");
    bridge.companies = {QStringLiteral("甲バス")};
    rig.host.fileAnswers.push_back(QStringLiteral("/plugins/b.4SP"));
    QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(rig.find<QListWidget>("List1")->count(), 6);
    QTest::mouseClick(rig.find<QPushButton>("Command11"), Qt::LeftButton);
    EXPECT_TRUE(rig.dialog.current().TicketPreview.TicketPluginPath.isEmpty());
    EXPECT_EQ(rig.find<QListWidget>("List1")->count(), 0);
    EXPECT_TRUE(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText().isEmpty());
    EXPECT_EQ(rig.preview.Combo1()->count(), 1);
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), QSize(300, 120));
}

// A plug-in whose path the settings file cannot hold is refused at OK, and
// the page is as it was before it was chosen: no plug-in.
TEST_F(TicketPreviewTest, PluginRefusedAtOkLeavesThePageWithoutPlugin)
{
    rig.usePreview();
    bridge.record = record(300, 120, 1);
    bridge.remarks = QStringLiteral("注記");
    // The recording bridge accepts any path, so choosing succeeds and the refusal can only come
    // from the OK button, Command4.
    rig.host.fileAnswers.push_back(QStringLiteral("/plugins/bus-ü.4SP"));
    QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton);
    ASSERT_EQ(rig.dialog.current().TicketPreview.TicketPluginPath, QStringLiteral("/plugins/bus-ü.4SP"));
    ASSERT_EQ(rig.find<QListWidget>("List1")->count(), 6);

    QTest::mouseClick(rig.find<QPushButton>("Command4"), Qt::LeftButton);
    ASSERT_EQ(rig.host.messages.size(), 1u);
    EXPECT_TRUE(rig.host.messages[0].text.endsWith(QStringLiteral("整理券プラグイン：「ü」(U+00FC)")));
    EXPECT_TRUE(rig.dialog.current().TicketPreview.TicketPluginPath.isEmpty());
    EXPECT_EQ(rig.find<QListWidget>("List1")->count(), 0);
    EXPECT_TRUE(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText().isEmpty());
    // The dialog stays open, so the operator can choose another plug-in.
    EXPECT_TRUE(rig.dialog.isVisible());
}

TEST(TicketPluginFiles, DamagedPluginIsRejectedWithTheMessage)
{
    Selk4Plugin bridge;
    Rig rig(bridge);
    rig.usePreview();
    QTemporaryDir dir;
    const QString broken = dir.filePath(QStringLiteral("broken.4SP"));
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[4SP]\nformat = 1\nwidth = 300\nheight = 1200000\n");
    // Closing writes the buffered text out before the bridge opens the file.
    f.close();

    // The answers are used in order: the first click loads the good sample, the second the broken
    // file.
    rig.host.fileAnswers.push_back(samplePath("barcode.4SP"));
    rig.host.fileAnswers.push_back(broken);
    QPushButton *command1 = rig.find<QPushButton>("Command1");
    QTest::mouseClick(command1, Qt::LeftButton);
    ASSERT_EQ(rig.preview.Combo1()->count(), 3);
    const QString remarks = rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText();
    EXPECT_FALSE(remarks.isEmpty());

    QTest::mouseClick(command1, Qt::LeftButton);
    ASSERT_EQ(rig.host.messages.size(), 1u);
    const MessageRequest &m = rig.host.messages[0];
    EXPECT_EQ(m.text, QStringLiteral("指定したファイルはプラグインでないか、内容が不正です"));
    EXPECT_EQ(m.caption, QStringLiteral("プラグインロードエラー"));
    EXPECT_EQ(m.icon, MessageIcon::Critical);
    EXPECT_EQ(m.buttons, MessageButtons::Ok);
    // The earlier plug-in's path, lines and remarks stay; its company list is gone.
    EXPECT_EQ(rig.dialog.current().TicketPreview.TicketPluginPath, samplePath("barcode.4SP"));
    EXPECT_EQ(rig.find<QListWidget>("List1")->count(), 10);
    EXPECT_EQ(rig.find<QPlainTextEdit>("txtPlginComment")->toPlainText(), remarks);
    // The button clears the companies before it knows whether the file loads, so a refused file
    // costs the list, where a cancelled dialog does not.
    EXPECT_EQ(rig.preview.Combo1()->count(), 0);
    EXPECT_EQ(rig.preview.picSeirikenPrev()->size(), QSize(226, 114));
}

TEST(TicketPluginFiles, BrokenPluginAtDrawingTimeLeavesThePreviewWhite)
{
    Selk4Plugin bridge;
    Rig rig(bridge);
    QTemporaryDir dir;
    rig.settings.ticketPluginPath = dir.filePath(QStringLiteral("gone.4SP"));
    QFile::copy(samplePath("standard.4SP"), rig.settings.ticketPluginPath);
    rig.run.DispData(1);
    EXPECT_FALSE(allWhite(rig.picture()));
    // The file goes away between two stops. Stop 2 has ticket number 12, so the white picture
    // comes from the missing file and not from a stop without a ticket.
    QFile::remove(rig.settings.ticketPluginPath);
    rig.run.DispData(2);
    EXPECT_TRUE(allWhite(rig.picture()));
}

// A stop with ticket number 0 takes no ticket (an alighting-only stop): the
// sample plug-in would print ticket 0 there; the preview shows none.
TEST(TicketPluginFiles, NoTicketIsShownAtAStopWithoutTicketNumber)
{
    Selk4Plugin bridge;
    Rig rig(bridge);
    rig.settings.ticketPluginPath = samplePath("standard.4SP");
    ASSERT_TRUE(rig.table.SetFareTableItem(2, 2, 0));
    struct Stop {
        qint16 n;
        bool ticket;
    };
    // Stop 2 follows a stop with a ticket both times, so a picture left over from the stop before
    // would fail the test.
    static const Stop stops[] = {{1, true}, {2, false}, {3, true}, {2, false}};
    for (const Stop &stop : stops) {
        rig.run.DispData(stop.n);
        EXPECT_EQ(!allWhite(rig.picture()), stop.ticket) << "stop " << stop.n;
    }
}

TEST(TicketPluginFiles, SampleTicketIsDrawnAndCopiedToTheClipboard)
{
    Selk4Plugin bridge;
    Rig rig(bridge);
    rig.usePreview();
    rig.host.fileAnswers.push_back(samplePath("standard.4SP"));
    QTest::mouseClick(rig.find<QPushButton>("Command1"), Qt::LeftButton);
    rig.settings.ticketPluginPath = rig.dialog.current().TicketPreview.TicketPluginPath;
    rig.run.DispData(2);
    TicketPictureBox *picture = rig.preview.picSeirikenPrev();
    // A copy, to compare with the clipboard and the panel further down.
    const QImage ticket = picture->picture().image();
    ASSERT_FALSE(allWhite(ticket));

    // Opens the panel so that the picture lies inside the window, where it can be clicked and
    // grabbed.
    rig.check4->click();
    rig.panel.show();
    QGuiApplication::clipboard()->clear();
    QTest::mouseClick(picture, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_FALSE(picture->MnuHide()->isVisible());
    // The menu has to open without blocking: with exec() the call would not return until the menu
    // closed, and the checks below would not be reached.
    QTest::mouseClick(picture, Qt::RightButton, {}, QPoint(20, 20));
    EXPECT_TRUE(picture->MnuHide()->isVisible());
    ASSERT_EQ(picture->MnuHide()->actions().size(), 1);
    EXPECT_EQ(picture->MnuHide()->actions()[0]->text(), QStringLiteral("コピー(&C)"));
    picture->MnuHide()->actions()[0]->trigger();
    picture->MnuHide()->close();

    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    // Images of different formats never compare equal, so the copy is brought to RGB32, the format
    // of the kept picture.
    EXPECT_EQ(copied.convertToFormat(QImage::Format_RGB32), ticket);
    // And the open panel shows the ticket it keeps.
    EXPECT_EQ(rig.panel.grab(picture->geometry()).toImage().convertToFormat(QImage::Format_RGB32), ticket);
}
