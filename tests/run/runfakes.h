#pragma once

#include "run/broadcastloader.h"
#include "run/clockcells.h"
#include "run/farecells.h"
#include "run/runpanel.h"
#include "run/runsound.h"
#include "run/stopnamedisplay.h"
#include "run/ticketdrawer.h"
#include "settings/settingssource.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>

namespace mireka::test {

// Every fake writes what it is asked into one shared log, so a test can
// check the order of calls across hosts.
struct CallLog {
    QStringList calls;
    void add(const QString &call) { calls << call; }
    // The calls that start with prefix, in order.
    QStringList matching(const QString &prefix) const
    {
        // Keeps the log's order, so comparing the result with a list checks both the calls and
        // their sequence for one kind of call.
        QStringList out;
        for (const QString &c : calls) {
            if (c.startsWith(prefix)) {
                out << c;
            }
        }
        return out;
    }
    // Gives -1 when the call is not found. Passing the position after an earlier hit as from finds
    // the next occurrence of the same call.
    int indexOf(const QString &call, int from = 0) const { return static_cast<int>(calls.indexOf(call, from)); }
};

// The board's cells; keeps what each cell shows: "8" after a lamp test,
// "" blank, a number as its decimal text, a string as "'text'".
struct FakeCells : FareCells {
    explicit FakeCells(CallLog &log)
        : log(log)
    {
        // A marker that no setter writes, so a test can tell a cell that was never touched from
        // one that was blanked.
        shown.fill(QStringLiteral("(start)"));
    }
    void ResetDegit(int index, bool nMode) override
    {
        // The bool is written as a number, so a lamp test of cell 3 reads "ResetDegit(3,1)" and a
        // blanking "ResetDegit(3,0)".
        log.add(QStringLiteral("ResetDegit(%1,%2)").arg(index).arg(nMode));
        // The checked access throws for an index outside 0 to 30; a negative one becomes a huge
        // unsigned value in the cast and throws as well.
        shown.at(static_cast<std::size_t>(index)) = nMode ? QStringLiteral("8") : QString();
    }
    void setValue(int index, qint16 value) override
    {
        log.add(QStringLiteral("Value(%1)=%2").arg(index).arg(value));
        shown.at(static_cast<std::size_t>(index)) = QString::number(value);
    }
    void setValueText(int index, const QString &text) override
    {
        log.add(QStringLiteral("Value(%1)='%2'").arg(index).arg(text));
        // The quotes keep text apart from numbers: the number 5 shows as 5, the text "5" as '5'.
        shown.at(static_cast<std::size_t>(index)) = QLatin1Char('\'') + text + QLatin1Char('\'');
    }
    QString cell(int i) const { return shown.at(static_cast<std::size_t>(i)); }

    CallLog &log;
    // 31 entries so that indexes 0 to 30 are valid and cell numbers can be used without
    // subtracting one.
    std::array<QString, 31> shown;
};

// Besides logging, this keeps each name shown together with the mode in force at that moment,
// because a later mode change would otherwise hide what the name was drawn with.
struct FakeStopName : StopNameDisplay {
    explicit FakeStopName(CallLog &log)
        : log(log)
    {
    }
    qint16 TsugiwaMode() const override { return mode; }
    void setTsugiwaMode(qint16 m) override
    {
        log.add(QStringLiteral("TsugiwaMode=%1").arg(m));
        mode = m;
    }
    void SetChimei(const QString &name) override
    {
        log.add(QStringLiteral("SetChimei(%1)").arg(name));
        shownNames << name;
        // Appended together with the name, so entry i of this list belongs to entry i of
        // shownNames.
        modesAtSetChimei << mode;
        // Runs after the name has been recorded, so the callback already sees it in the lists. The
        // check is needed because calling an empty std::function throws.
        if (onSetChimei) {
            onSetChimei(name);
        }
    }
    CallLog &log;
    qint16 mode = 0;
    QStringList shownNames;
    QList<qint16> modesAtSetChimei;
    std::function<void(const QString &)> onSetChimei;
};

struct FakeClockCells : ClockCells {
    explicit FakeClockCells(CallLog &log)
        : log(log)
    {
    }
    void stopTimer1() override { log.add(QStringLiteral("stopTimer1")); }
    void clearTimeDigits() override { log.add(QStringLiteral("clearTimeDigits")); }
    // Answers from the field without logging, so the number of visibility queries does not affect
    // comparisons of the log.
    bool isTimeDegit0Visible() const override { return visible; }
    void startTimer1() override { log.add(QStringLiteral("startTimer1")); }
    CallLog &log;
    bool visible = true;
};

struct FakePanel : RunPanel {
    explicit FakePanel(CallLog &log)
        : log(log)
    {
    }
    void setControlEnabled(RunControl control, bool enabled) override
    {
        log.add(QStringLiteral("enable(%1,%2)").arg(runControlName(control)).arg(enabled));
        // The parameter hides the map of the same name, hence this->. The map keeps only the last
        // state of each control; the log keeps every change.
        this->enabled[runControlName(control)] = enabled;
    }
    // value() gives an empty string for an index outside the list, where operator[] would assert.
    QString List2Text(int index) const override { return list2.value(index); }
    QString List3Text(int index) const override { return list3.value(index); }
    QString Label2Caption(int index) const override
    {
        // Only captions 0 and 2 carry text here; any other index reads as empty.
        return index == 0 ? label2Route : index == 2 ? label2Section : QString();
    }
    bool LateNightFare() const override
    {
        // Counted rather than logged, so a test can check how often the choice is read. The
        // counter is mutable because the query is const.
        ++lateNightReads;
        return lateNight;
    }
    int Combo1ListIndex() const override { return combo1; }

    CallLog &log;
    // Five and three empty entries stand ready, so a test can assign by index without growing the
    // lists first.
    QStringList list2{QString(), QString(), QString(), QString(), QString()};
    QStringList list3{QString(), QString(), QString()};
    QString label2Route, label2Section;
    bool lateNight = false;
    mutable int lateNightReads = 0;
    // -1 means that no entry is selected.
    int combo1 = -1;
    std::map<QString, bool> enabled;
};

struct FakeSound : RunSound {
    explicit FakeSound(CallLog &log)
        : log(log)
    {
    }
    void PlaySoundFile(const QString &path, const QString &channel, bool synchronous, int pause) override
    {
        // The two strings fill %1 and %2 in one step, then the flag and the pause take %3 and %4;
        // the flag appears as 1 or 0.
        log.add(QStringLiteral("PlaySoundFile(%1,%2,%3,%4)").arg(path, channel).arg(synchronous).arg(pause));
    }
    CallLog &log;
};

struct FakeBroadcast : BroadcastLoader {
    explicit FakeBroadcast(CallLog &log)
        : log(log)
    {
    }
    void LoadBroadcastFile(const QString &folder, const QString &routeNumberText, qint16 startSection) override
    {
        log.add(QStringLiteral("LoadBroadcastFile(%1,%2,%3)").arg(folder, routeNumberText).arg(startSection));
    }
    // Set by the test; LoadBroadcastFile does not change it, so loading alone never makes
    // announcements available here.
    bool announcementsAvailable() const override { return available; }
    CallLog &log;
    bool available = false;
};

struct FakeTicket : TicketDrawer {
    explicit FakeTicket(CallLog &log)
        : log(log)
    {
    }
    void clearPreview() override { log.add(QStringLiteral("clearPreview")); }
    void Selk4_DrawSeiriken(const QString &pluginPath, const QString &stopName, const QString &dateText,
                            const QString &timeText, qint32 routeNumber, qint16 ticketNumber, qint16 stopIndex,
                            qint16 companyIndex) override
    {
        // The four texts go in together as %1 to %4. The chained calls then fill %5 to %8 in
        // order, so their sequence must match the parameter list.
        log.add(QStringLiteral("Selk4_DrawSeiriken(%1,%2,%3,%4,%5,%6,%7,%8)")
                    .arg(pluginPath, stopName, dateText, timeText)
                    .arg(routeNumber)
                    .arg(ticketNumber)
                    .arg(stopIndex)
                    .arg(companyIndex));
    }
    void repaintPreview() override { log.add(QStringLiteral("repaintPreview")); }
    CallLog &log;
};

// Settings with the options dialog's start defaults, each a public field.
struct FakeSettings : SettingsSource {
    QString fareDataFolder, broadcastDataFolder, routeSetSound;
    bool stepSoundAlways = true;
    QString stepSound = QStringLiteral("step.wav");
    int stepSoundColumn = 0;
    QString stepSound1 = QStringLiteral("one.wav"), stepSound2 = QStringLiteral("two.wav"),
            stepSound3 = QStringLiteral("three.wav");
    bool stepSoundSync = false;
    bool infoStopOrderOn = false, infoStopOrderFromZero = false;
    int infoStopOrderCell = 0;
    bool infoTicketNumberOn = false;
    int infoTicketNumberCell = 0;
    bool infoRouteNumberOn = false;
    int infoRouteNumberCell = 0;
    bool infoColumnOn = false;
    int infoColumnIndex = 0, infoColumnCell = 0;
    bool ticketDateEachPrint = true, ticketDateAtRouteSet = false, ticketDateFixed = false;
    QString ticketFixedDate = QStringLiteral("2008/04/01");
    bool ticketPreviewOn = false;
    QString ticketPluginPath = QStringLiteral("plugin.4SP");
    int nextPrefixMode = 1;

    // Builds the record anew on each call, so a field changed in the middle of a test takes effect
    // at the next read.
    Settings current() const override
    {
        // Option buttons are stored as -1 for selected and 0 for not, check boxes as 1 and 0.
        // Using the wrong helper would give a value the real dialog does not store for that kind
        // of control.
        const auto option = [](bool selected) { return qint16(selected ? -1 : 0); };
        const auto check = [](bool on) { return qint16(on ? 1 : 0); };
        Settings s;
        s.Folders = {fareDataFolder, broadcastDataFolder};
        SoundSettings &o = s.Sound;
        o.RouteSetSound = routeSetSound;
        o.StepSoundAlways = option(stepSoundAlways);
        // Derived from the one flag, so exactly one of the pair is ever selected; the synchronous
        // and asynchronous pair below works the same way.
        o.StepSoundByColumn = option(!stepSoundAlways);
        o.StepSound = stepSound;
        o.StepSoundColumn = qint16(stepSoundColumn);
        o.StepSound1 = stepSound1;
        o.StepSound2 = stepSound2;
        o.StepSound3 = stepSound3;
        o.StepSoundSync = option(stepSoundSync);
        o.StepSoundAsync = option(!stepSoundSync);
        DigitSettings &d = s.Digits;
        d.InfoStopOrderOn = check(infoStopOrderOn);
        d.InfoStopOrderCell = qint16(infoStopOrderCell);
        d.InfoStopOrderFromZero = check(infoStopOrderFromZero);
        d.InfoTicketNumberOn = check(infoTicketNumberOn);
        d.InfoTicketNumberCell = qint16(infoTicketNumberCell);
        d.InfoRouteNumberOn = check(infoRouteNumberOn);
        d.InfoRouteNumberCell = qint16(infoRouteNumberCell);
        d.InfoColumnOn = check(infoColumnOn);
        d.InfoColumnIndex = qint16(infoColumnIndex);
        d.InfoColumnCell = qint16(infoColumnCell);
        TicketPreviewSettings &t = s.TicketPreview;
        // These three flags are independent fields. A test that switches the date mode has to
        // clear the old flag as well as set the new one.
        t.TicketDateEachPrint = option(ticketDateEachPrint);
        t.TicketDateAtRouteSet = option(ticketDateAtRouteSet);
        t.TicketDateFixed = option(ticketDateFixed);
        t.TicketFixedDate = ticketFixedDate;
        t.TicketPreviewOn = check(ticketPreviewOn);
        t.TicketPluginPath = ticketPluginPath;
        s.StopName.NextPrefixMode = qint16(nextPrefixMode);
        return s;
    }
};

} // namespace mireka::test
