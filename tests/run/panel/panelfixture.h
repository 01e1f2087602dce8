#pragma once

// The control panel on the real board, offscreen: frmCtl over a FareRun
// whose cells, stop-name display and clock cells are those of a real Form1
// (through BoardHosts), with recording fakes for the sound player, the
// settings, the speech engine, the shut-down and the modal host, and a
// fixture fare data file of three stops.
#include "app/boardhosts.h"
#include "board/backlightswitch.h"
#include "board/fakebacklightsettings.h"
#include "board/form1.h"
#include "controls/digit/vel_degit.h"
#include "controls/stopname/chimeictl_c2.h"
#include "controls/widgets/pushbutton.h"
#include "reslib/cp932.h"
#include "run/farerun.h"
#include "run/faretable.h"
#include "run/hy3bytes.h"
#include "run/panel/digitlist.h"
#include "run/panel/frmctl.h"
#include "run/panel/hscrollbar.h"
#include "run/panel/inputframe.h"
#include "run/panel/panelboard.h"
#include "run/panel/panelshutdown.h"
#include "run/runfakes.h"
#include "run/runstate.h"
#include "sound/announcements.h"
#include "sound/speechcomponent.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"
#include "ticket/recordingbridge.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace mireka::test {

// The board as the panel reaches it: each call is logged, then passed on to
// the real board. Also the run's stop-name display, so that both the run's
// and the panel's names land in one list.
struct RecordingBoard : PanelBoard, StopNameDisplay {
    RecordingBoard(CallLog &log, BoardHosts &board)
        : log(log)
        , board(board)
    {
    }
    void setBoardCaption(const QString &caption) override
    {
        log.add(QStringLiteral("BoardCaption(%1)").arg(caption));
        board.setBoardCaption(caption);
    }
    void setBoardEnabled(bool enabled) override
    {
        log.add(QStringLiteral("BoardEnabled(%1)").arg(enabled));
        board.setBoardEnabled(enabled);
    }
    void DeleteRgn() override
    {
        log.add(QStringLiteral("DeleteRgn"));
        board.DeleteRgn();
    }
    bool takeViewKey(int key) override
    {
        const bool taken = board.takeViewKey(key);
        if (taken) {
            log.add(QStringLiteral("ViewKey(%1)").arg(key));
        }
        return taken;
    }
    void SetChimei(const QString &name) override
    {
        log.add(QStringLiteral("SetChimei(%1)").arg(name));
        names << name;
        board.SetChimei(name);
    }
    void setSpeed(qint16 speed) override
    {
        log.add(QStringLiteral("Speed=%1").arg(speed));
        board.setSpeed(speed);
    }
    void setScrollStartWait(qint32 ms) override
    {
        log.add(QStringLiteral("ScrollStartWait=%1").arg(ms));
        board.setScrollStartWait(ms);
    }
    qint16 TsugiwaMode() const override { return board.TsugiwaMode(); }
    void setTsugiwaMode(qint16 mode) override { board.setTsugiwaMode(mode); }

    CallLog &log;
    BoardHosts &board;
    QStringList names;
};

struct FakePanelSounds : SettingsSource {
    Settings current() const override
    {
        Settings s;
        s.Sound.ResetSound = QStringLiteral("reset.wav");
        s.Sound.RouteSetSound = QStringLiteral("routeset.wav");
        return s;
    }
};

struct FakeShutdown : PanelShutdown {
    explicit FakeShutdown(CallLog &log)
        : log(log)
    {
    }
    void CloseAllSounds() override { log.add(QStringLiteral("CloseAllSounds")); }
    void ReleaseSpeechComponent() override { log.add(QStringLiteral("ReleaseSpeechComponent")); }
    void WriteSettingsFile() override
    {
        log.add(QStringLiteral("WriteSettingsFile"));
        if (onWrite) {
            onWrite();
        }
    }
    void EndProgram() override { log.add(QStringLiteral("EndProgram")); }
    CallLog &log;
    std::function<void()> onWrite;
};

struct FakeSpeech : SpeechComponent {
    explicit FakeSpeech(CallLog &log)
        : log(log)
    {
    }
    void Speak(const QString &text) override { log.add(QStringLiteral("Speak(%1)").arg(text)); }
    void Cancel() override { log.add(QStringLiteral("Cancel")); }
    int Status() const override { return 0; }
    void VoiceDialog(QWidget *owner, const QString &caption) override
    {
        log.add(QStringLiteral("VoiceDialog(%1,%2)").arg(owner ? owner->objectName() : QString(), caption));
    }
    void setReadingFolder(const QString &) override {}
    CallLog &log;
};

class PanelTest : public testing::Test
{
protected:
    // Route 12: three stops named S1, S2, S3; stop r has ticket r and column
    // k = 100 r + k, so every fare tells its row and cell.
    static constexpr int StopCount = 3;
    static int fare(int row, int cell) { return 100 * row + cell; }

    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setProgramTitle(QStringLiteral("T52-000"));
        writeFile(QStringLiteral("12.hy3"), routeOf(StopCount));
        settings.fareDataFolder = dir.path();
        settings.broadcastDataFolder = dir.path();
        settings.routeSetSound = QStringLiteral("routeset.wav");

        form = std::make_unique<Form1>(modal, clock);
        form->ResetAllDegits();
        boardHosts = std::make_unique<BoardHosts>(*form);
        board = std::make_unique<RecordingBoard>(log, *boardHosts);
        backlight = std::make_unique<BacklightSwitch>(*form, backlightSettings, modal);
        announcements = std::make_unique<Announcements>([this]() -> std::unique_ptr<SpeechComponent> {
            return speechPresent ? std::make_unique<FakeSpeech>(log) : nullptr;
        });

        run.setFareCells(boardHosts.get());
        run.setStopNameDisplay(board.get());
        run.setClockCells(boardHosts.get());
        run.setSound(&sound);
        run.setBroadcastLoader(announcements.get());
        run.setSettings(&settings);

        makePanel();
    }

    void TearDown() override
    {
        panel.reset();
        setProgramTitle(QString());
    }

    // A new panel with the fixture's hosts, loaded and shown; with
    // WindowContents::Later shown first, then given its controls and loaded.
    void makePanel(WindowContents contents = WindowContents::Built)
    {
        panel.reset();
        frmCtlHosts hosts{.run = run, .modal = modal, .clock = clock};
        hosts.board = board.get();
        hosts.sound = &sound;
        hosts.soundSettings = &panelSounds;
        hosts.backlight = backlight.get();
        hosts.announcements = announcements.get();
        hosts.pluginBridge = &bridge;
        hosts.shutdown = &shutdown;
        hosts.optionsDialog = &options;
        panel = std::make_unique<frmCtl>(hosts, nullptr, contents);
        panel->setAttribute(Qt::WA_QuitOnClose, false);
        if (contents == WindowContents::Later) {
            panel->show();
            panel->buildContents();
        }
        panel->Load();
        panel->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.get()));
        log.calls.clear();
    }

    void writeFile(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    static void click(QAbstractButton *button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }
    void key(int index) { click(panel->CommandButton1(index)); }
    // Presses the ten-key keys of text: digits, 'R' for "系統", 'S' for "区間".
    void keys(const QString &text)
    {
        for (QChar c : text) {
            key(c == u'R' ? 10 : c == u'S' ? 11 : c.digitValue());
        }
    }
    // Clicks the digit item of a list (scrolled into view first, as the
    // operator does with the wheel).
    static void pick(DigitList *list, int digit)
    {
        QListWidgetItem *item = list->item(digit);
        list->scrollToItem(item, QAbstractItemView::PositionAtTop);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(item).topLeft() + QPoint(3, 3));
    }
    // A route set with the ten-key: "系統", the route, "区間", the section, "リセット".
    void setRouteByKeys(const QString &route, const QString &section)
    {
        keys(QStringLiteral("R") + route + QStringLiteral("S") + section);
        click(panel->Command1(1));
    }

    DigitValue cell(int i) const { return form->Degit(i)->Value(); }
    QStringList soundCalls() const { return log.matching(QStringLiteral("PlaySoundFile")); }

    CallLog log;
    FakeModalHost modal;
    ManualClock clock;
    QTemporaryDir dir;
    FareTable table;
    RunState state;
    FareRun run{table, state, clock, modal};
    FakeSettings settings;
    FakeSound sound{log};
    FakePanelSounds panelSounds;
    FakeShutdown shutdown{log};
    FakeBacklightSettings backlightSettings;
    RecordingBridge bridge;
    QDialog options;
    bool speechPresent = false;
    std::unique_ptr<Form1> form;
    std::unique_ptr<BoardHosts> boardHosts;
    std::unique_ptr<RecordingBoard> board;
    std::unique_ptr<BacklightSwitch> backlight;
    std::unique_ptr<Announcements> announcements;
    std::unique_ptr<frmCtl> panel;
};

} // namespace mireka::test
