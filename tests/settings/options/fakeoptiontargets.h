#pragma once

#include "settings/fakeboard.h"

#include "settings/options/optiontargets.h"

#include <QHash>

namespace mireka::test {

// The board, control panel and ticket preview as the options dialog reaches
// them; every call goes to the log (cells and stop name too).
class FakeOptionTargets : public OptionTargets
{
public:
    FakeOptionTargets()
        : board(log)
    {
    }

    void setTicketNumbersVisible(bool visible) override
    {
        log << QStringLiteral("setTicketNumbersVisible(%1)").arg(visible ? "true" : "false");
    }
    void SeirikenNumSet(qint16 style, qint16 zeroPad) override
    {
        log << QStringLiteral("SeirikenNumSet(%1,%2)").arg(style).arg(zeroPad);
    }
    void setTicketNumberColor(ColorRef color) override
    {
        log << QStringLiteral("setTicketNumberColor(%1)").arg(hexColor(color));
    }
    int SelectedBacklight() const override { return backlight; }
    void selectBacklight(int index) override { log << QStringLiteral("selectBacklight(%1)").arg(index); }
    DigitCellProperties &fareCell(int n) override { return board.fare.at(n - 1); }
    DigitCellProperties &clockCell(int i) override { return board.clock.at(i); }
    StopNameProperties &stopName() override { return board.stopName; }
    int SetPlgin(const QString &path) override
    {
        log << QStringLiteral("SetPlgin(%1)").arg(path);
        return path.isEmpty() ? 0 : 2;
    }
    // Not logged: asked at OK before anything is applied.
    SoundFileProblem soundFileProblem(const QString &path) override
    {
        soundChecks << path;
        return soundProblems.value(path, SoundFileProblem::None);
    }

    QStringList log;
    QStringList soundChecks;
    QHash<QString, SoundFileProblem> soundProblems;
    FakeBoard board;
    int backlight = 0;
};

} // namespace mireka::test
