// The whole program as an operator meets it: start-up, a sample route set
// from the control panel, stepping, quitting and starting again with the
// stored settings. Runs offscreen on a manual clock and a recording audio
// output, with every dialog answered by the test.
#include "app/application.h"
#include "board/boardviewsettingsstore.h"
#include "board/form1.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "controls/widgets/checkbox.h"
#include "controls/widgets/pushbutton.h"
#include "fromgtfs.h"
#include "run/panel/frmctl.h"
#include "run/panel/hscrollbar.h"
#include "settings/options/frmoption.h"
#include "settings/samplesettings.h"
#include "settings/settingscodec.h"
#include "sound/announcements.h"
#include "sound/espeakspeech.h"
#include "sound/readingdictionary.h"
#include "sound/recordingaudiooutput.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"
#include "ticket/ticketpicturebox.h"
#include "ticket/ticketpreviewcontrols.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <string>

#include <dlfcn.h>

using namespace mireka;

namespace {

const QString kSamples = QStringLiteral(MIREKA_SOURCE_DIR "/samples");

// A text box of the options dialog, whose controls are made at its first
// showing: opened and closed first when they have not been made yet.
QLineEdit *optionsTextBox(frmOption &options, const char *name)
{
    if (!options.controlsBuilt()) {
        options.show();
        options.hide();
    }
    return options.findChild<QLineEdit *>(QString::fromLatin1(name));
}

class ApplicationTest : public ::testing::Test
{
protected:
    // output: another than the fixture's recording output.
    std::unique_ptr<Application> startProgram(Application::Opening opening = Application::Opening::AtTheEnd,
                                              AudioOutput *output = nullptr)
    {
        Platform platform{
            clock,
            modal,
            output ? *output : audio,
            SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
            dir.filePath(QStringLiteral("voice.ini")),
            dir.filePath(QStringLiteral("boardview.ini"))};
        auto app = std::make_unique<Application>(platform, opening);
        app->start();
        QCoreApplication::processEvents();
        // Where no speech is found from the files installed, the engine
        // still loads on a thread of its own once the windows are up; the
        // tests press the announcement buttons.
        const QDeadlineTimer deadline(30'000);
        while (app->announcements().speechLoading() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        return app;
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }

    static void setFareFolder(Application &app, const QString &folder)
    {
        QLineEdit *text = optionsTextBox(app.options(), "Text2(0)");
        ASSERT_NE(text, nullptr);
        text->setText(folder);
    }

    // Ten-key: 系統 + route digits, 区間 + section digits, then リセット.
    static void setRouteByTenKey(Application &app, const QString &route, const QString &section)
    {
        frmCtl &panel = app.panel();
        click(panel.CommandButton1(10));
        for (const QChar c : route) {
            click(panel.CommandButton1(c.digitValue()));
        }
        click(panel.CommandButton1(11));
        for (const QChar c : section) {
            click(panel.CommandButton1(c.digitValue()));
        }
        click(panel.Command1(1));
    }

    static void expectCellsShowRow(Application &app, int row)
    {
        const StopRecord &stop = app.fareTable().Row(row);
        for (int i = app.runState().StartSection; i <= 30; ++i) {
            EXPECT_EQ(app.board().Degit(i)->Value(), DigitValue(stop.Column(i))) << "cell " << i << " row " << row;
        }
    }

    QTemporaryDir dir;
    test::ManualClock clock;
    test::FakeModalHost modal;
    RecordingAudioOutput audio;
};

TEST_F(ApplicationTest, FirstStartPlacesWindowsAndAsksNothing)
{
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    QApplication::setWindowIcon(QIcon()); // as in a new process
    auto app = startProgram();

    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(app->board().pos(), QPoint(0, 0));
    EXPECT_TRUE(app->board().isVisible());
    EXPECT_TRUE(app->panel().isVisible());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(app->panel().frameGeometry().bottomRight(), screen.bottomRight());
    EXPECT_EQ(app->board().windowTitle(),
              QStringLiteral("Mireka - 型番:") + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName());
    for (int i = 1; i <= 30; ++i) {
        EXPECT_EQ(app->board().Degit(i)->Value(), DigitValue(QString())) << i;
    }
    EXPECT_FALSE(app->panel().Command2(1)->isEnabled());
    // The program's icon on each of its windows, in the sizes a task bar and
    // a switcher ask for.
    // It comes once both windows have been painted.
    const QDeadlineTimer iconDeadline(30000);
    while (QApplication::windowIcon().isNull() && !iconDeadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    for (QWidget *w : {static_cast<QWidget *>(&app->board()), static_cast<QWidget *>(&app->panel()),
                       static_cast<QWidget *>(&app->options())}) {
        const QIcon icon = w->windowIcon();
        ASSERT_FALSE(icon.isNull()) << w->windowTitle().toStdString();
        EXPECT_EQ(icon.pixmap(QSize(256, 256)).size(), QSize(256, 256));
        EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixelColor(16, 2).alpha(), 255); // the roof sign
    }
}

TEST_F(ApplicationTest, SampleRouteSetByTenKeyShowsFaresAndSteps)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    auto app = startProgram();
    setFareFolder(*app, kSamples);

    setRouteByTenKey(*app, QStringLiteral("12"), QStringLiteral("1"));

    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    ASSERT_EQ(clock.blocks, std::vector<int>{3000}); // the lamp test
    EXPECT_GT(app->fareTable().StopCount(), 2);
    EXPECT_EQ(app->runState().StopIndex, 0);
    expectCellsShowRow(*app, 1);
    EXPECT_TRUE(app->panel().Command2(1)->isEnabled());

    click(app->panel().Command2(1)); // データ送り
    EXPECT_EQ(app->runState().StopIndex, 1);
    expectCellsShowRow(*app, 2);

    click(app->panel().Command2(0)); // データ戻し
    click(app->panel().Command2(0)); // at the first stop: nothing
    EXPECT_EQ(app->runState().StopIndex, 0);
    expectCellsShowRow(*app, 1);
}

// The built-in panel prints 「次は」 left of the stop-name display, so with
// the sample settings the display shows the stop's name alone: the board
// reads 「次は 本町一丁目」, not 「次は 次は 本町一丁目」.
// The sample settings name a key sound, which a first click plays: the
// output is made ready once the pointer is in a window (a window shown
// under it counts), not at start.
TEST_F(ApplicationTest, TheOutputIsPreparedWhenThePointerComesIn)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const auto failed =
        writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
    ASSERT_FALSE(failed);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    struct Case {
        const char *name;
        QPoint pointer;
        int preparedAtStart;
    };
    const Case cases[] = {
        {"pointer on the board's place", QPoint(10, 10), 1},
        {"pointer outside both windows", QPoint(screen.left() + 2, screen.bottom() - 2), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QCursor::setPos(c.pointer);
        RecordingAudioOutput own;
        auto app = startProgram(Application::Opening::AtTheEnd, &own);
        ASSERT_EQ(app->board().frameGeometry().contains(c.pointer) || app->panel().frameGeometry().contains(c.pointer),
                  c.preparedAtStart == 1);
        EXPECT_EQ(own.prepareCount(), c.preparedAtStart);
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), app->panel().mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(&app->panel(), &enter);
        EXPECT_EQ(own.prepareCount(), 1);
        click(app->panel().CommandButton1(1));
        EXPECT_EQ(own.prepareCount(), 1);
    }
}

TEST_F(ApplicationTest, SampleSettingsShowNextStopOnce)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const auto failed =
        writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
    ASSERT_FALSE(failed) << failed->reason().toStdString();
    auto app = startProgram();
    setRouteByTenKey(*app, QStringLiteral("101"), QStringLiteral("1"));
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    click(app->panel().Command2(1)); // データ送り
    ASSERT_EQ(app->fareTable().Row(2).Name, QStringLiteral("本町一丁目"));

    const ChimeiCtl_C2 *display = app->board().ChimeiCtl();
    EXPECT_EQ(display->TsugiwaMode(), 0);
    // Five characters alone are spread from x 27 at a pitch of 81 px; the
    // prefix would put 「次」 in x 0 to 53 and the name from x 108.
    const QImage strip = display->strip();
    const QRgb back = strip.pixel(strip.width() - 1, strip.height() - 1);
    auto litColumns = [&](int from, int to) {
        int lit = 0;
        for (int x = from; x < std::min(to, static_cast<int>(strip.width())); ++x) {
            for (int y = 0; y < strip.height(); ++y) {
                if (strip.pixel(x, y) != back) {
                    ++lit;
                    break;
                }
            }
        }
        return lit;
    };
    EXPECT_EQ(litColumns(0, 27), 0);
    EXPECT_GT(litColumns(27, 81), 10);
    EXPECT_GT(litColumns(27 + 4 * 81, 81 + 4 * 81), 10);
}

// The sample settings name wave key and route sounds, and a MIDI tune only
// as a pre-broadcast sound: libsndfile loads at start, the MIDI synthesiser
// only once an input has come; without settings neither loads.
TEST_F(ApplicationTest, SoundsLoadOnlyForTheSoundsNamedAndTheirEarliestUse)
{
    struct Case {
        bool sampleSettings;
        bool waveAtStart;
        bool midiAfterInput;
    };
    static const Case cases[] = {{false, false, false}, {true, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sampleSettings);
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        const QString settingsPath = dir.filePath(QStringLiteral("bin/T52-000.in4"));
        QFile::remove(settingsPath);
        if (c.sampleSettings) {
            ASSERT_FALSE(writeSampleSettings(kSamples, QSize(1280, 1024), settingsPath));
        }
        auto app = startProgram();
        const SoundLoader &loader = app->sound().loader();
        EXPECT_EQ(loader.isPrepared(SoundType::Wave), c.waveAtStart);
        EXPECT_FALSE(loader.isPrepared(SoundType::Midi));
        click(app->panel().CommandButton1(10)); // 系統
        EXPECT_EQ(loader.isPrepared(SoundType::Wave), c.waveAtStart);
        EXPECT_EQ(loader.isPrepared(SoundType::Midi), c.midiAfterInput);
    }
}

TEST_F(ApplicationTest, MissingRouteReportsAndKeepsBoard)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    auto app = startProgram();
    setFareFolder(*app, kSamples);

    setRouteByTenKey(*app, QStringLiteral("999"), QStringLiteral("1"));

    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0].text,
              QStringLiteral("指定した系統のデータがありません...\r\n  ファイル：") + kSamples
                  + QStringLiteral("/999.hy3"));
    EXPECT_TRUE(clock.blocks.empty());
    EXPECT_FALSE(app->panel().Command2(1)->isEnabled());
}

// The options ask the program's own sound player about a sound chosen: a
// text file named .wav is told of at OK, a sample sound is not.
TEST_F(ApplicationTest, OptionsOkWarnsOfASoundThePlayerCannotOpen)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    auto app = startProgram();
    const QString text = dir.filePath(QStringLiteral("notes.wav"));
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("This is not a sound.\n");
    file.close();
    optionsTextBox(app->options(), "txtSelectSound(0)")->setText(text);
    optionsTextBox(app->options(), "txtSelectSound(7)")->setText(kSamples + QStringLiteral("/sounds/step.wav"));
    modal.messages.clear();
    app->options().findChild<QPushButton *>(QStringLiteral("Command4"))->click();
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_TRUE(modal.messages[0].text.endsWith(QStringLiteral("\r\n系統設定時のサウンド：サウンドとして読み込めません"
                                                               "（壊れているか、中身が名前の種類と違います）。\r\n  ")
                                                + text))
        << modal.messages[0].text.toStdString();
    EXPECT_FALSE(modal.messages[0].text.contains(QStringLiteral("step.wav")));
}

TEST_F(ApplicationTest, QuitAnsweredYesWritesSettingsThatTheNextStartRestores)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const QString settingsPath = dir.filePath(QStringLiteral("bin/T52-000.in4"));
    {
        auto app = startProgram();
        setFareFolder(*app, kSamples);
        app->panel().Check2()->setChecked(true); // 深夜料金
        ASSERT_TRUE(app->panel().HScroll1(0)->setValue(500));
        app->board().Degit(7)->setShift(2);
        app->board().move(40, 30);

        modal.messageAnswers.push_back(MessageAnswer::No);
        app->panel().close();
        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(modal.messages[0].text, QStringLiteral("Mirekaを終了しますか？"));
        EXPECT_EQ(modal.messages[0].caption, QStringLiteral("Mirekaの終了確認"));
        EXPECT_FALSE(QFile::exists(settingsPath)); // No: nothing written

        modal.messageAnswers.push_back(MessageAnswer::Yes);
        app->panel().close();
        ASSERT_TRUE(QFile::exists(settingsPath));
    }
    modal.messages.clear();

    auto again = startProgram();
    EXPECT_TRUE(modal.messages.empty());
    EXPECT_EQ(optionsTextBox(again->options(), "Text2(0)")->text(), kSamples);
    EXPECT_TRUE(again->panel().Check2()->isChecked());
    EXPECT_EQ(again->panel().HScroll1(0)->Value(), 500);
    EXPECT_EQ(again->board().Degit(7)->Shift(), 2);
    EXPECT_EQ(again->board().pos(), QPoint(40, 30));
    // After a read every fare cell shows nothing until a route is set.
    EXPECT_EQ(again->board().Degit(1)->Value(), DigitValue(QStringLiteral(" ")));
}

// Every field of the settings file set away from its default: read into the
// windows at start-up, it must come back byte for byte when the program
// quits, because the controls are the only copy in between.
TEST_F(ApplicationTest, EverySettingSurvivesARunThroughTheWindows)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const QString settingsPath = dir.filePath(QStringLiteral("bin/T52-000.in4"));

    Settings s;
    s.Folders = {kSamples, QStringLiteral("/放送/データ")};
    s.Panel = {0,
               0x0000FF,
               0x00FF00,
               0xFF0000,
               5,
               1,
               0,
               -1,
               0,
               -1,
               -1,
               0,
               0,
               -1,
               QStringLiteral("/missing/off.bmp"),
               QStringLiteral("/missing/on1.gif"),
               QStringLiteral("/missing/on2.jpg")};
    s.Digits = {0x102030, 0x405060, 0x708090, 1, 29, 1, 1, 3, 1, 7, 1, 100, 11};
    s.StopName = {0x010203, 0x040506, 1, 1, 2, 0x070809, 1, 1};
    s.Sound = {QStringLiteral("/s/route.wav"),
               QStringLiteral("/s/key.wav"),
               0,
               -1,
               -1,
               0,
               QStringLiteral("/s/step.mp3"),
               30,
               QStringLiteral("/s/1.wav"),
               QStringLiteral("/s/2.mid"),
               QStringLiteral("/s/3.mp3"),
               0,
               -1,
               0,
               -1,
               QStringLiteral("/s/pre.wav"),
               QStringLiteral("/s/p1.wav"),
               QStringLiteral("/s/p2.wav"),
               QStringLiteral("/s/p3.wav")};
    s.TicketPreview = {1, kSamples + QStringLiteral("/plugins/standard.4SP"), 0, 0, -1, QStringLiteral("2008/04/01")};
    s.ControlPanel = {1, 250, 1200, 1, 1, 150 * 15, 90 * 15};
    s.Board = {30 * 15, 20 * 15};
    for (std::size_t i = 0; i < s.CustomColors.size(); ++i) {
        s.CustomColors[i] = 0x010101u * static_cast<std::uint32_t>(i);
    }
    for (std::size_t n = 0; n < s.CellFormats.size(); ++n) {
        s.CellFormats[n] = {qint16(n % 4), qint16((n + 1) % 4), qint16(n % 5)};
    }
    {
        QFile file(settingsPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(SettingsCodec::encode(s));
    }

    auto app = startProgram();
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    modal.messageAnswers.push_back(MessageAnswer::Yes);
    app->panel().close();

    QFile written(settingsPath);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    Settings back;
    ASSERT_FALSE(SettingsCodec::decode(written.readAll(), back).has_value());
    EXPECT_EQ(back.Folders, s.Folders);
    EXPECT_EQ(back.Panel, s.Panel);
    EXPECT_EQ(back.Digits, s.Digits);
    EXPECT_EQ(back.StopName, s.StopName);
    EXPECT_EQ(back.Sound, s.Sound);
    EXPECT_EQ(back.TicketPreview, s.TicketPreview);
    EXPECT_EQ(back.ControlPanel, s.ControlPanel);
    EXPECT_EQ(back.Board, s.Board);
    EXPECT_EQ(back.CustomColors, s.CustomColors);
    EXPECT_EQ(back.CellFormats, s.CellFormats);
}

bool espeakOpened()
{
    return dlopen("libespeak-ng.so.1", RTLD_LAZY | RTLD_NOLOAD) != nullptr;
}

// The start-up says that speech can be made without opening the engine; the
// first route with announcements loads it behind its lamp test, and an
// announcement asked before that load has ended waits for it.
TEST_F(ApplicationTest, TheSpeechEngineLoadsAtTheFirstRouteWithAnnouncements)
{
    const bool openedBefore = espeakOpened();
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const auto failed =
        writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
    ASSERT_FALSE(failed) << failed->reason().toStdString();
    auto app = startProgram();
    frmCtl &panel = app->panel();
    ASSERT_TRUE(app->announcements().SpeechAvailable()) << "espeak-ng or its Japanese voice is missing";
    EXPECT_FALSE(app->announcements().speechLoading());
    EXPECT_EQ(panel.grpVel_Tape()->title(), QStringLiteral("音合使用可"));
    EXPECT_TRUE(panel.grpVel_Tape()->isEnabled());
    EXPECT_FALSE(panel.cmdTapeNext()->isEnabled());
    if (!openedBefore) {
        EXPECT_FALSE(espeakOpened()) << "the engine was opened at start-up";
    }

    setRouteByTenKey(*app, QStringLiteral("101"), QStringLiteral("1"));
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    EXPECT_TRUE(app->announcements().speechLoading()) << "the route setting did not begin the load";
    EXPECT_TRUE(panel.cmdTapeNext()->isEnabled());
    // Pressed before the load has come back: the component is made now
    // (what it speaks is recorded in RouteSound).
    click(panel.cmdTapeNext());
    EXPECT_FALSE(app->announcements().speechLoading());
    EXPECT_TRUE(espeakOpened());
    EXPECT_TRUE(app->announcements().SpeechAvailable());
    EXPECT_EQ(panel.grpVel_Tape()->title(), QStringLiteral("音合使用可"));
    EXPECT_TRUE(panel.cmdTapeNext()->isEnabled());
}

// A yomi.txt in the broadcast folder too big to be used: the first
// announcement that meets it says so in a message, once for each version of
// the file, not at every announcement, and the announcements go on without it.
TEST_F(ApplicationTest, AReadingDictionaryNotUsedIsToldOnceForEachVersion)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const auto failed =
        writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
    ASSERT_FALSE(failed) << failed->reason().toStdString();
    const QString folder = dir.filePath(QStringLiteral("tp"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(kSamples + QStringLiteral("/101tp.csv"), folder + QStringLiteral("/101tp.csv")));
    const QString yomi = folder + QStringLiteral("/yomi.txt");
    {
        QFile f(yomi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(QByteArray(ReadingDictionary::MaxFileBytes + 1, '#')), ReadingDictionary::MaxFileBytes + 1);
    }
    auto app = startProgram();
    QLineEdit *broadcastFolder = optionsTextBox(app->options(), "Text2(1)");
    ASSERT_NE(broadcastFolder, nullptr);
    broadcastFolder->setText(folder);
    setRouteByTenKey(*app, QStringLiteral("101"), QStringLiteral("1"));
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    ASSERT_TRUE(app->panel().cmdTapeNext()->isEnabled()) << "no speech component";

    // The speech reads on a thread of its own; its notice comes back queued.
    auto waitForMessages = [&](size_t count) {
        const QDeadlineTimer deadline(30'000);
        while (modal.messages.size() < count && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        }
    };
    click(app->panel().cmdTapeNext());
    waitForMessages(1);
    ASSERT_EQ(modal.messages.size(), 1u);
    EXPECT_EQ(modal.messages[0].text,
              EspeakSpeech::dictionaryNotice(
                  yomi, RegularFile::describe(RegularFile::Failure::TooBig, 0, ReadingDictionary::MaxFileBytes)));
    EXPECT_TRUE(modal.messages[0].text.contains(QStringLiteral("1048576"))) << modal.messages[0].text.toStdString();

    // Two more of the same file, then another version: a folder in its
    // place. The worker reads one announcement after another, so when that
    // version is told, all before it has been.
    click(app->panel().cmdTapeNext());
    click(app->panel().cmdTapeNext());
    ASSERT_TRUE(QFile::remove(yomi));
    ASSERT_TRUE(QDir().mkpath(yomi));
    click(app->panel().cmdTapeNext());
    waitForMessages(2);
    ASSERT_EQ(modal.messages.size(), 2u);
    EXPECT_EQ(modal.messages[1].text,
              EspeakSpeech::dictionaryNotice(
                  yomi, RegularFile::describe(RegularFile::Failure::NotRegular, 0, ReadingDictionary::MaxFileBytes)));
    EXPECT_EQ(app->announcements().BroadcastCursor(), 4) << "the announcements go on";
}

// The operator presses an announcement button every 1.5 s while each press
// holds the program longer than that: the sample settings play the chime
// before the voice synchronously (2.2 s). A press made while the program is
// held waits and runs at the next point where pending events run, which is
// inside the display that the press before began; so the presses pile up,
// one display inside another; a route set again meanwhile runs inside them
// too. Whenever a display lets events run and when all is done, the board
// shows one stop: the fares and the name of the current stop.
TEST_F(ApplicationTest, StopNameKeepsUpWithPressesWaitingBehindASynchronousChime)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const auto failed =
        writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
    ASSERT_FALSE(failed) << failed->reason().toStdString();
    auto app = startProgram();
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    setRouteByTenKey(*app, QStringLiteral("101"), QStringLiteral("1"));
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    ASSERT_TRUE(app->panel().cmdTapeNext()->isEnabled()) << "no speech component";
    const int stopCount = app->fareTable().StopCount();
    ASSERT_GT(stopCount, 10);

    ChimeiCtl_C2 *shown = app->board().ChimeiCtl();
    ChimeiCtl_C2 reference(clock);
    std::vector<std::string> faults;
    bool reachedLast = false;
    auto checkBoard = [&](const char *where) {
        const int row = app->runState().StopIndex + 1;
        reachedLast = reachedLast || row == stopCount;
        const StopRecord &stop = app->fareTable().Row(row);
        for (int i = app->runState().StartSection; i <= 30; ++i) {
            if (app->board().Degit(i)->Value() != DigitValue(stop.Column(i))) {
                faults.push_back(std::string(where) + ": cell " + std::to_string(i) + " is not of stop "
                                 + std::to_string(row));
                return;
            }
        }
        reference.readProperties(shown->writeProperties());
        reference.setTsugiwaMode(row == 1 ? 0 : shown->TsugiwaMode());
        reference.SetChimei(stop.Name);
        if (reference.strip() != shown->strip()) {
            faults.push_back(std::string(where) + ": the name is not " + stop.Name.toStdString() + " of stop "
                             + std::to_string(row));
        }
    };

    // Presses fall due as the clock moves; the due ones run where events run.
    std::deque<std::pair<qint64, QAbstractButton *>> planned;
    std::deque<QAbstractButton *> waiting;
    std::vector<QAbstractButton *> running; // the clicks under way, innermost last
    size_t deepest = 0;
    auto runWaiting = [&] {
        while (!waiting.empty()) {
            QAbstractButton *button = waiting.front();
            waiting.pop_front();
            running.push_back(button);
            deepest = std::max(deepest, running.size());
            click(button);
            running.pop_back();
        }
    };
    auto fallDue = [&](qint64 now) {
        while (!planned.empty() && planned.front().first <= now) {
            waiting.push_back(planned.front().second);
            planned.pop_front();
        }
    };
    clock.onBlock = [&](int ms) {
        audio.pullMs(ms); // the chime plays while the program is held
        audio.clearRecording();
        fallDue(clock.elapsedMs() + ms);
    };
    frmCtl &panel = app->panel();
    QAbstractButton *reset = panel.Command1(1);
    clock.onProcessEvents = [&] {
        // The route setting's own event run shows 「系統設定」 over the lamp test.
        if (running.empty() || running.back() != reset) {
            checkBoard("while events run");
        }
        runWaiting();
    };

    // Some way forward, the route set again on the ten-key pad, then forward
    // past the last stop and back past the first.
    qint64 at = clock.elapsedMs();
    auto plan = [&](QAbstractButton *button, int times, int everyMs) {
        for (int i = 0; i < times; ++i) {
            planned.emplace_back(at, button);
            at += everyMs;
        }
    };
    plan(panel.cmdTapeNext(), 30, 1500);
    for (int key : {10, 1, 0, 1, 11, 1}) {
        plan(panel.CommandButton1(key), 1, 300);
    }
    plan(reset, 1, 1500);
    plan(panel.cmdTapeNext(), 40, 1500);
    plan(panel.cmdTapeBack(), 40, 1500);
    while (!planned.empty()) {
        clock.advance(std::max<qint64>(0, planned.front().first - clock.elapsedMs()));
        fallDue(clock.elapsedMs());
        runWaiting();
        checkBoard("after the presses ran");
    }

    EXPECT_EQ(std::count(clock.blocks.begin(), clock.blocks.end(), 3000), 2) << "the route was not set again";
    EXPECT_TRUE(reachedLast);
    EXPECT_EQ(app->runState().StopIndex, 0);
    EXPECT_GT(deepest, 3u) << "the presses did not pile up";
    EXPECT_TRUE(faults.empty()) << faults.size() << " times, first: " << faults.front();
}

// The sample routes run with the sample settings (sample folders, sounds,
// speech, the barcode ticket plug-in): what the voice announces is read
// from the row the announcements stand on, what the board shows from the
// stop in force.
class SampleRunTest : public ApplicationTest
{
protected:
    void SetUp() override
    {
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
        const auto failed =
            writeSampleSettings(kSamples, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")));
        ASSERT_FALSE(failed) << failed->reason().toStdString();
        app = startProgram();
    }

    std::string boardStop() const { return app->fareTable().Row(app->runState().StopIndex + 1).Name.toStdString(); }
    // The words of the row last announced; empty before the first.
    QString announced() const
    {
        const BroadcastTable &table = app->announcements().Table();
        const BroadcastRow *row = table.row(table.BroadcastCursor());
        return row ? row->Text : QString();
    }
    QImage ticket() const { return app->panel().ticketPreview()->picSeirikenPrev()->picture().image(); }
    bool noTicket() const
    {
        QImage white(ticket().size(), ticket().format());
        white.fill(Qt::white);
        return ticket() == white;
    }

    std::unique_ptr<Application> app;
};

// Route 305 from section 11 (美礼香営業所): the first 送り announces the
// next stop, 柳町, and steps the board there.
TEST_F(SampleRunTest, ALaterSectionAnnouncesFromItsStartStop)
{
    setRouteByTenKey(*app, QStringLiteral("305"), QStringLiteral("11"));
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    ASSERT_TRUE(app->panel().cmdTapeNext()->isEnabled()) << "no speech component";
    EXPECT_EQ(boardStop(), "美礼香営業所");

    click(app->panel().cmdTapeNext());
    EXPECT_EQ(boardStop(), "柳町");
    EXPECT_TRUE(announced().startsWith(QStringLiteral("次は、柳町です。"))) << announced().toStdString();
    click(app->panel().cmdTapeNext());
    EXPECT_EQ(boardStop(), "柳町二丁目");
    EXPECT_TRUE(announced().startsWith(QStringLiteral("次は、柳町二丁目です。"))) << announced().toStdString();
}

// A route setting the data refuses changes nothing of the route running:
// no route file (999), or a section past its end (30 of 25 stops). The
// board, its stop, the announcements with their place, the ticket drawn
// and the route shown stay those of route 101.
TEST_F(SampleRunTest, ARefusedRouteSettingLeavesTheRunningRouteAsItWas)
{
    struct Case {
        const char *route;
        const char *section;
    };
    static const Case cases[] = {{"999", "1"}, {"101", "30"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.route) + " from " + c.section);
        modal.messages.clear();
        // Each case within one minute: the ticket prints the time to the minute.
        clock.setWallClock(QDateTime(QDate(2026, 4, 1), QTime(9, 0)).addMSecs(-clock.elapsedMs()));
        setRouteByTenKey(*app, QStringLiteral("101"), QStringLiteral("1"));
        ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
        frmCtl &panel = app->panel();
        ASSERT_TRUE(panel.cmdTapeNext()->isEnabled()) << "no speech component";
        // Six announcements: the greeting, the departure and three stops on.
        for (int i = 0; i < 6; ++i) {
            click(panel.cmdTapeNext());
        }
        ASSERT_EQ(boardStop(), "県立中央病院東口");
        const QImage before = ticket();
        ASSERT_FALSE(noTicket());

        setRouteByTenKey(*app, QString::fromLatin1(c.route), QString::fromLatin1(c.section));
        ASSERT_EQ(modal.messages.size(), 1u);
        EXPECT_EQ(app->runState().RouteText.toStdString(), "101");
        EXPECT_EQ(app->runState().StartSection, 1);
        EXPECT_EQ(app->fareTable().StopCount(), 25);
        EXPECT_EQ(boardStop(), "県立中央病院東口");
        EXPECT_TRUE(panel.grpVel_Tape()->isEnabled());
        EXPECT_TRUE(panel.cmdTapeNext()->isEnabled());
        EXPECT_TRUE(ticket() == before);

        // The next announcement is the next stop's, and the board steps there.
        click(panel.cmdTapeNext());
        EXPECT_EQ(boardStop(), "中央病院南");
        EXPECT_TRUE(announced().startsWith(QStringLiteral("次は、中央病院南です。"))) << announced().toStdString();
        // The ticket drawn is route 101's: back at the stop it is as before.
        click(panel.Command2(0));
        EXPECT_EQ(boardStop(), "県立中央病院東口");
        EXPECT_TRUE(ticket() == before);
    }
}

// Route 305 takes no ticket from stop 31 on (ticket number 0): the preview
// shows none there, and the ticket again at stop 30.
TEST_F(SampleRunTest, NoTicketIsShownWhereNoneIsTaken)
{
    setRouteByTenKey(*app, QStringLiteral("305"), QStringLiteral("30"));
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    ASSERT_EQ(app->fareTable().Row(30).TicketNumber, 30);
    EXPECT_FALSE(noTicket());
    for (int stop = 31; stop <= 40; ++stop) {
        click(app->panel().Command2(1));
        ASSERT_EQ(app->runState().StopIndex + 1, stop);
        ASSERT_EQ(app->fareTable().Row(stop).TicketNumber, 0);
        EXPECT_TRUE(noTicket()) << "stop " << stop;
    }
    for (int stop = 39; stop >= 30; --stop) {
        click(app->panel().Command2(0));
    }
    EXPECT_FALSE(noTicket());
}

} // namespace

// A route imported from the sample GTFS feed runs on the board at once: the
// fares a stop shows are those of its fare zones.
TEST(ApplicationGtfsTest, ImportedSampleRouteShowsItsZoneFares)
{
    QTemporaryDir dir;
    const QString routes = dir.filePath(QStringLiteral("routes"));
    QString printed, problems;
    QTextStream out(&printed), err(&problems);
    ASSERT_EQ(fromgtfs::run({kSamples + QStringLiteral("/gtfs"), QStringLiteral("M51"), routes}, out, err), 0)
        << problems.toStdString();

    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    test::ManualClock clock;
    test::FakeModalHost modal;
    RecordingAudioOutput audio;
    Platform platform{
        clock, modal, audio,
        SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
        dir.filePath(QStringLiteral("voice.ini"))};
    Application app(platform);
    app.start();
    QCoreApplication::processEvents();
    optionsTextBox(app.options(), "Text2(0)")->setText(routes);

    frmCtl &panel = app.panel();
    for (QAbstractButton *key : {panel.CommandButton1(10), panel.CommandButton1(5), panel.CommandButton1(1),
                                 panel.CommandButton1(11), panel.CommandButton1(1), panel.Command1(1)}) {
        QTest::mouseClick(key, Qt::LeftButton, {}, key->rect().center());
    }
    ASSERT_TRUE(modal.messages.empty()) << modal.messages.front().text.toStdString();
    EXPECT_EQ(app.fareTable().StopCount(), 9);
    // To 中央公園, the fourth stop (zone 2): ticket 1 (zone 1) 190 yen,
    // ticket 2 (zone 2, boarded at 市役所前) 170 yen, no other ticket yet.
    for (int step = 0; step < 3; ++step) {
        QTest::mouseClick(panel.Command2(1), Qt::LeftButton, {}, panel.Command2(1)->rect().center());
    }
    EXPECT_EQ(app.fareTable().Row(4).Name, QStringLiteral("中央公園"));
    static const int expected[] = {190, 170, 0, 0, 0, 0};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(app.board().Degit(i)->Value(), DigitValue(qint16(expected[i - 1]))) << "cell " << i;
    }
    // To the terminal 南ニュータウン (zone 6): 310, 280, 250, 220, 190 yen.
    for (int step = 0; step < 5; ++step) {
        QTest::mouseClick(panel.Command2(1), Qt::LeftButton, {}, panel.Command2(1)->rect().center());
    }
    static const int terminal[] = {310, 280, 250, 220, 190, 0};
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(app.board().Degit(i)->Value(), DigitValue(qint16(terminal[i - 1]))) << "cell " << i;
    }
}

namespace {

// The board's zoom and screen come back at the next start; a screen that is
// gone gives full screen on the primary one. (The offscreen screen is
// 800 x 600: of the zooms only the fit and 100 % show the board whole on it.)
TEST_F(ApplicationTest, BoardViewComesBackAndAFullScreenOverThePanelStartsWindowed)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize fitted(area.width(), int(std::lround(264.0 * area.width() / 652)));
    {
        auto app = startProgram();
        EXPECT_EQ(app->board().size(), QSize(652, 264));
        app->board().applyView({BoardView::FitToScreen, QString()});
    }
    {
        auto app = startProgram();
        EXPECT_EQ(app->board().size(), fitted);
        EXPECT_EQ(app->board().view(), (BoardView{BoardView::FitToScreen, QString()}));
    }
    // Full screen on a screen that is gone: the primary stands in, which
    // holds the panel, so the board starts windowed at its zoom.
    BoardViewSettingsStore(dir.filePath(QStringLiteral("boardview.ini")))
        .save({BoardView::FitToScreen, QStringLiteral("No-such-screen")});
    {
        auto app = startProgram();
        EXPECT_FALSE(app->board().isShownFullScreen());
        EXPECT_EQ(app->board().view(), (BoardView{BoardView::FitToScreen, QString()}));
        EXPECT_EQ(app->board().size(), fitted);
    }
    // A zoom kept from a larger screen that this one cannot show whole
    // comes back at the largest one it can.
    BoardViewSettingsStore(dir.filePath(QStringLiteral("boardview.ini"))).save({200, QString()});
    auto app = startProgram();
    EXPECT_EQ(app->board().view(), (BoardView{100, QString()}));
    EXPECT_EQ(app->board().size(), QSize(652, 264));
    EXPECT_TRUE(area.contains(app->board().frameGeometry()));
    // The choice stays kept for a start on a larger screen.
    EXPECT_EQ(BoardViewSettingsStore(dir.filePath(QStringLiteral("boardview.ini"))).load().zoomPercent, 200);
}

// The keyboard starts with the panel, shown before the board; the panel is
// the board's transient, which window managers keep above it (also above a
// board fitted to the screen or full screen).
TEST_F(ApplicationTest, PanelHasTheKeyboardAndStaysAboveTheBoard)
{
    for (const Application::Opening opening : {Application::Opening::AtTheEnd, Application::Opening::WindowsFirst}) {
        auto app = startProgram(opening);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&app->panel()));
        EXPECT_EQ(QApplication::activeWindow(), &app->panel());
        ASSERT_NE(app->panel().windowHandle(), nullptr);
        EXPECT_EQ(app->panel().windowHandle()->transientParent(), app->board().windowHandle());
    }
}

// The board has no keys of its own: keys typed on it, whichever of its
// controls has the focus, are the panel's as if typed there. F11 and Esc
// are the board's view, typed on either window: F11 goes full screen and
// back, Esc leaves full screen and is the panel's ■ otherwise.
TEST_F(ApplicationTest, KeysTypedOnTheBoardAreThePanelsButTheViewKeys)
{
    auto app = startProgram();
    Form1 &board = app->board();
    frmCtl &panel = app->panel();
    QWindow *boardWindow = board.windowHandle();
    ASSERT_NE(boardWindow, nullptr);
    for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_R, Qt::Key_7}) {
        QTest::keyClick(boardWindow, key);
    }
    EXPECT_EQ(panel.Label2(2)->text(), QStringLiteral("12"));
    EXPECT_EQ(panel.Label2(0)->text(), QStringLiteral("7"));

    struct Case {
        const char *what;
        bool onBoard;
        Qt::Key key;
        bool fullScreen;
    };
    const Case cases[] = {
        {"F11 on the panel", false, Qt::Key_F11, true},
        {"Esc on the panel", false, Qt::Key_Escape, false},
        {"Esc on the panel, windowed", false, Qt::Key_Escape, false},
        {"F11 on the board", true, Qt::Key_F11, true},
        {"F11 on the board again", true, Qt::Key_F11, false},
        {"F11 on the board once more", true, Qt::Key_F11, true},
        {"Esc on the board", true, Qt::Key_Escape, false},
        {"Esc on the board, windowed", true, Qt::Key_Escape, false},
    };
    for (const Case &c : cases) {
        if (c.onBoard) {
            QTest::keyClick(boardWindow, c.key);
        } else {
            QTest::keyClick(&panel, c.key);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(board.isShownFullScreen(), c.fullScreen) << c.what;
        EXPECT_EQ(board.view().fullScreen.isEmpty(), !c.fullScreen) << c.what;
    }
    EXPECT_EQ(board.size(), QSize(652, 264));
    EXPECT_EQ(panel.Label2(0)->text(), QStringLiteral("7")); // no view key reached the ten-key
}

// What start-up leaves on the screen: both windows' places, sizes and
// shapes, the board's view, their pictures and the messages shown.
struct StartedWindows {
    QRect board;
    QRegion boardMask;
    bool fullScreen = false;
    bool zoomed = false;
    QRect panelFrame;
    // The board's place as it would be saved (full screen: where it goes back to).
    BoardPosition saved;
    QImage boardShot;
    QImage panelShot;
    std::vector<QString> messages;
};

// The settings file and board view a start finds.
struct OpeningCase {
    const char *what;
    // Null: no settings file.
    void (*stored)(Settings &);
    BoardView view;
    // The file cut short: it cannot be read.
    bool cut = false;
    // The read reports a failure.
    bool reported = false;
};

void storedPlaces(Settings &s)
{
    s.Board = BoardPosition{300 * 15, 200 * 15};
    s.ControlPanel.ControlPanelLeft = 100 * 15;
    s.ControlPanel.ControlPanelTop = 150 * 15;
}

// Part of the plain board off the screen: brought up at its plain size,
// and again once it is zoomed.
void boardNearTheBottom(Settings &s)
{
    storedPlaces(s);
    s.Board.BoardTop = (QGuiApplication::primaryScreen()->availableGeometry().bottom() - 100) * 15;
}

void optionRejected(Settings &s)
{
    storedPlaces(s);
    s.Panel.TicketNumberStyle = 12;
}

void panelValueRejected(Settings &s)
{
    storedPlaces(s);
    s.ControlPanel.ScrollSpeed = 100000;
}

const OpeningCase kOpeningCases[] = {
    {"no settings file", nullptr, {}},
    {"stored places", storedPlaces, {}},
    {"stored places at 200 %", storedPlaces, {200, QString()}},
    {"board near the bottom at 200 %", boardNearTheBottom, {200, QString()}},
    {"fit to the screen", storedPlaces, {BoardView::FitToScreen, QString()}},
    {"full screen", storedPlaces, {150, QStringLiteral("No-such-screen")}},
    {"file cut short", storedPlaces, {150, QString()}, true, true},
    {"an option rejected", optionRejected, {}, false, true},
    {"a panel value rejected", panelValueRejected, {}, false, true},
    {"an option rejected, full screen", optionRejected, {150, QStringLiteral("No-such-screen")}, false, true},
    {"an option rejected, fit to the screen", optionRejected, {BoardView::FitToScreen, QString()}, false, true},
};

class OpeningTest : public ApplicationTest
{
protected:
    StartedWindows startWith(Application::Opening opening)
    {
        modal.messages.clear();
        auto app = startProgram(opening);
        QCoreApplication::processEvents();
        StartedWindows started;
        Form1 &board = app->board();
        started.board = board.geometry();
        started.boardMask = board.mask();
        started.fullScreen = board.isShownFullScreen();
        started.zoomed = board.zoomView() != nullptr;
        started.panelFrame = app->panel().frameGeometry();
        board.GetFormInfo(started.saved);
        started.boardShot = board.grab().toImage().convertToFormat(QImage::Format_RGB32);
        started.panelShot = app->panel().grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (const MessageRequest &request : modal.messages) {
            started.messages.push_back(request.text);
        }
        return started;
    }
};

// Opened before their controls are made, the windows end where, as large
// and as shaped as when shown at the end of start-up, show the same, and a
// file that cannot be read or applied is reported the same.
TEST_F(OpeningTest, WindowsOpenedFirstEndAsWhenShownLast)
{
    ASSERT_TRUE(dir.isValid());
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    const QString settingsPath = dir.filePath(QStringLiteral("bin/T52-000.in4"));
    for (const OpeningCase &c : kOpeningCases) {
        SCOPED_TRACE(c.what);
        QFile::remove(settingsPath);
        if (c.stored) {
            Settings s;
            c.stored(s);
            QByteArray bytes = SettingsCodec::encode(s);
            if (c.cut) {
                bytes.chop(1);
            }
            QFile file(settingsPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        const BoardView view = c.view;
        const QString viewPath = dir.filePath(QStringLiteral("boardview.ini"));
        BoardViewSettingsStore(viewPath).save(view);

        const StartedWindows last = startWith(Application::Opening::AtTheEnd);
        EXPECT_EQ(last.messages.size(), c.reported ? 1u : 0u);
        BoardViewSettingsStore(viewPath).save(view);
        const StartedWindows first = startWith(Application::Opening::WindowsFirst);
        EXPECT_EQ(first.board, last.board);
        EXPECT_EQ(first.boardMask, last.boardMask);
        EXPECT_EQ(first.fullScreen, last.fullScreen);
        EXPECT_EQ(first.zoomed, last.zoomed);
        EXPECT_EQ(first.panelFrame, last.panelFrame);
        EXPECT_EQ(first.saved, last.saved);
        EXPECT_EQ(first.messages, last.messages);
        EXPECT_TRUE(first.boardShot == last.boardShot);
        EXPECT_TRUE(first.panelShot == last.panelShot);
    }
}

} // namespace
