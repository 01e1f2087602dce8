/*
 * Lets tests observe property writes without real controls: each setter stores the value in a
 * public field and appends a line to a log supplied from outside. The field answers what a control
 * ended up with, the log answers when it was set relative to the others. The log is held by
 * reference throughout, so its owner must keep it alive as long as the fakes.
 */
#pragma once

// Recording stand-ins for the board's cells and stop-name control, shared by
// the settings-file and options-dialog tests. Every call is appended to one
// log, as "<control>.<property>=<value>", so a test can read back the order.

#include "settings/digitcellproperties.h"
#include "settings/stopnameproperties.h"

#include <QString>
#include <QStringList>

#include <array>
#include <ostream>

// Readable QStrings in test failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace mireka::test {

// Six hexadecimal digits in lower case, padded with zeros: 0x010203 gives "010203" and 0xC0FFC0
// gives "c0ffc0". The number is printed as stored, without reordering its bytes.
inline QString hexColor(ColorRef c)
{
    return QStringLiteral("%1").arg(c, 6, 16, QLatin1Char('0'));
}

class FakeCell : public DigitCellProperties
{
public:
    FakeCell(QString name, QStringList &log)
        : name(std::move(name))
        , m_log(log)
    {
    }

    qint16 ZeroMode() const override { return zeroMode; }
    qint16 Shift() const override { return shift; }
    qint16 FillZero() const override { return fillZero; }
    // The comma runs both parts in order: the field is updated first, then the line is logged. The
    // other setters follow the same pattern.
    void setZeroMode(qint16 v) override { zeroMode = v, note("ZeroMode", QString::number(v)); }
    void setShift(qint16 v) override { shift = v, note("Shift", QString::number(v)); }
    void setFillZero(qint16 v) override { fillZero = v, note("FillZero", QString::number(v)); }
    void setBackColor(ColorRef c) override { back = c, note("BackColor", hexColor(c)); }
    void setBaseForeColor(ColorRef c) override { baseFore = c, note("BaseForeColor", hexColor(c)); }
    void setDegitForeColor(ColorRef c) override { digitFore = c, note("DegitForeColor", hexColor(c)); }
    // The value is quoted in the log so that a single blank stays visible, as in .Value=" ".
    void setValue(const QString &v) override { value = v, note("Value", QLatin1Char('"') + v + QLatin1Char('"')); }

    QString name;
    qint16 zeroMode = 0, shift = 0, fillZero = 0;
    // These start colours are also the dialog's default ones, so a default put into a cell shows
    // in the log and not as a changed field.
    ColorRef back = 0x808080, baseFore = 0x969696, digitFore = 0x72D2F8;
    QString value = QStringLiteral("0");

private:
    void note(const char *property, const QString &v)
    {
        m_log << name + QLatin1Char('.') + QLatin1String(property) + QLatin1Char('=') + v;
    }
    // A reference, so all cells of a board append to the same list and their lines interleave in
    // call order.
    QStringList &m_log;
};

class FakeStopName : public StopNameProperties
{
public:
    explicit FakeStopName(QStringList &log)
        : m_log(log)
    {
    }

    void setBackColor(ColorRef c) override { back = c, note("BackColor", hexColor(c)); }
    void setForeColor(ColorRef c) override { fore = c, note("ForeColor", hexColor(c)); }
    void setFontMode(qint16 v) override { fontMode = v, note("FontMode", QString::number(v)); }
    void setFontBold(bool v) override { fontBold = v, note("FontBold", v ? "true" : "false"); }
    void setTsugiwaMode(qint16 v) override { tsugiwaMode = v, note("TsugiwaMode", QString::number(v)); }
    void setTsugiwaColor(ColorRef c) override { tsugiwaColor = c, note("TsugiwaColor", hexColor(c)); }
    void setTsugiwaFontMode(qint16 v) override { tsugiwaFontMode = v, note("TsugiwaFontMode", QString::number(v)); }
    void setTsugiwaBold(bool v) override { tsugiwaBold = v, note("TsugiwaBold", v ? "true" : "false"); }

    ColorRef back = 0, fore = 0, tsugiwaColor = 0;
    qint16 fontMode = 0, tsugiwaMode = 0, tsugiwaFontMode = 0;
    bool fontBold = false, tsugiwaBold = false;

private:
    void note(const char *property, const QString &v)
    {
        // There is a single stop-name control, so its prefix is fixed where a cell uses its own
        // name.
        m_log << QStringLiteral("ChimeiCtl.") + QLatin1String(property) + QLatin1Char('=') + v;
    }
    QStringList &m_log;
};

// The 30 fare cells, the two clock cells and the stop-name control.
class FakeBoard
{
public:
    explicit FakeBoard(QStringList &log)
        : fare(makeFare(log))
        , clock{FakeCell(QStringLiteral("TimeDegit(0)"), log), FakeCell(QStringLiteral("TimeDegit(1)"), log)}
        , stopName(log)
    {
    }

    // Entry 0 is named Degit(1) and entry 29 Degit(30); callers subtract one from the cell number.
    std::array<FakeCell, 30> fare;
    std::array<FakeCell, 2> clock;
    FakeStopName stopName;

private:
    // FakeCell has no default constructor, so the array has to be initialised with all its cells
    // at once. The index pack 0 to 29 expands into one constructor call each, and I + 1 gives the
    // names Degit(1) to Degit(30).
    template<std::size_t... I>
    static std::array<FakeCell, 30> makeFareImpl(QStringList &log, std::index_sequence<I...>)
    {
        return {FakeCell(QStringLiteral("Degit(%1)").arg(I + 1), log)...};
    }
    static std::array<FakeCell, 30> makeFare(QStringList &log)
    {
        return makeFareImpl(log, std::make_index_sequence<30>{});
    }
};

} // namespace mireka::test
