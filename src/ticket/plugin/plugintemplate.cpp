/*
 * Turns a template such as "No. {route:03}" into printed text. One parser, walk(), serves both
 * check(), which only wants the error, and expand(), which collects output through callbacks, so a
 * text that check() accepts also expands without error. Literals and fields arrive strictly left
 * to right; expand() looks up each field's value, pads it and appends it. Date and time are split
 * into parts before the walk starts, and parts that cannot be read stay empty.
 */
#include "plugintemplate.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace mireka {

namespace {

// One parsed field: "{route:05}" gives the name route, width 5 and zeroPad true.
struct Field {
    QString name;
    int width = 0; // 0: as long as the value
    bool zeroPad = false;
};

// Walks text, handing literals and fields to the callbacks; returns the
// first error, or an empty string.
QString walk(const QString &text, const std::function<void(const QString &)> &literal,
             const std::function<void(const Field &)> &field)
{
    // Gathers plain text and unescaped braces until a field or the end, so the callback gets whole
    // runs: "a{{b{stop}" yields the literal "a{b" and then the field.
    QString pending;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // The brace that closes a field never arrives here, because the loop jumps past it; one
        // seen here must be half of a doubled pair.
        if (c == u'}') {
            if (i + 1 < text.size() && text[i + 1] == u'}') {
                pending += u'}';
                ++i;
                continue;
            }
            return QStringLiteral("'}' without '{' (write }} for a brace)");
        }
        if (c != u'{') {
            pending += c;
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == u'{') {
            pending += u'{';
            ++i;
            continue;
        }
        // The field ends at the first closing brace, so "{{{stop}}}" reads as a brace, the field
        // and a brace, while "{stop}}" fails on its last character.
        const qsizetype close = text.indexOf(u'}', i + 1);
        if (close < 0) {
            return QStringLiteral("'{' without '}' (write {{ for a brace)");
        }
        const QString body = text.mid(i + 1, close - i - 1);
        Field f;
        const qsizetype colon = body.indexOf(u':');
        f.name = colon < 0 ? body : body.left(colon);
        // Names match exactly, including case, and are checked before the width, so an unknown
        // name is the error reported when both are wrong.
        if (!PluginTemplate::fieldNames().contains(f.name)) {
            return QStringLiteral("unknown field {%1}; fields are %2")
                .arg(f.name, PluginTemplate::fieldNames().join(QStringLiteral(", ")));
        }
        if (colon >= 0) {
            QString spec = body.mid(colon + 1);
            // Only one zero is taken as the padding flag. "{route:0}" then has no width left and
            // is refused.
            if (spec.startsWith(u'0')) {
                f.zeroPad = true;
                spec.remove(0, 1);
            }
            // The digits are tested by hand because toInt() would also accept a sign or
            // surrounding spaces, as in "+5".
            const bool digits = !spec.isEmpty() && spec.size() <= 2
                && std::all_of(spec.cbegin(), spec.cend(), [](QChar d) { return d >= u'0' && d <= u'9'; });
            const int w = digits ? spec.toInt() : 0;
            if (w < 1 || w > PluginTemplate::MaxPad) {
                // One arg() call: the body may hold a "%1" of its own.
                return QStringLiteral("bad width in {%1}: write {%2:N} or {%2:0N} with N from 1 to %3")
                    .arg(body, f.name, QString::number(PluginTemplate::MaxPad));
            }
            f.width = w;
        }
        // Text before the field must go out first, or the output would be in the wrong order.
        if (!pending.isEmpty()) {
            literal(pending);
            pending.clear();
        }
        field(f);
        // The loop's own increment then steps past the closing brace.
        i = close;
    }
    if (!pending.isEmpty()) {
        literal(pending);
    }
    return {};
}

// The parts are kept as text so that an unreadable date can be empty, which a number could not
// show.
struct DateParts {
    QString year, month, day;
};

// Accepts month-day-year with dashes or year/month/day with slashes. "07-04-2024" gives year 2024,
// month 7 and day 4: leading zeros go, so the field's own width decides the padding.
DateParts dateParts(const QString &date)
{
    static const QRegularExpression mdy(QStringLiteral("^(\\d{1,2})-(\\d{1,2})-(\\d{4})$"));
    static const QRegularExpression ymd(QStringLiteral("^(\\d{4})/(\\d{1,2})/(\\d{1,2})$"));
    const QString d = date.trimmed();
    if (const auto m = mdy.match(d); m.hasMatch()) {
        return {m.captured(3), QString::number(m.captured(1).toInt()), QString::number(m.captured(2).toInt())};
    }
    if (const auto m = ymd.match(d); m.hasMatch()) {
        return {m.captured(1), QString::number(m.captured(2).toInt()), QString::number(m.captured(3).toInt())};
    }
    return {};
}

// The list has three entries even when nothing matches, which expand() relies on when it indexes
// them.
QStringList timeParts(const QString &time)
{
    static const QRegularExpression hms(QStringLiteral("^(\\d{1,2}):(\\d{1,2}):(\\d{1,2})$"));
    if (const auto m = hms.match(time.trimmed()); m.hasMatch()) {
        return {QString::number(m.captured(1).toInt()), QString::number(m.captured(2).toInt()),
                QString::number(m.captured(3).toInt())};
    }
    return {QString(), QString(), QString()};
}

// Pads on the left and never shortens: a value already as long as the width is returned whole.
QString pad(const QString &value, const Field &f)
{
    if (f.width <= 0 || value.size() >= f.width) {
        return value;
    }
    if (!f.zeroPad) {
        return value.rightJustified(f.width, u' ');
    }
    // The zeros go after the sign, so -7 at width 4 becomes "-007" and not "00-7".
    if (value.startsWith(u'-')) {
        return u'-' + value.mid(1).rightJustified(f.width - 1, u'0');
    }
    return value.rightJustified(f.width, u'0');
}

} // namespace

const QStringList &PluginTemplate::fieldNames()
{
    // walk() accepts exactly these names, and each needs a branch in expand(); a name added only
    // here would print nothing.
    static const QStringList names = {
        QStringLiteral("stop"),   QStringLiteral("date"),  QStringLiteral("time"),    QStringLiteral("route"),
        QStringLiteral("ticket"), QStringLiteral("index"), QStringLiteral("company"), QStringLiteral("year"),
        QStringLiteral("month"),  QStringLiteral("day"),   QStringLiteral("hour"),    QStringLiteral("minute"),
        QStringLiteral("second"),
    };
    return names;
}

QString PluginTemplate::check(const QString &text)
{
    return walk(
        text, [](const QString &) {}, [](const Field &) {});
}

// An index outside the list falls back to the first company: with three companies, index 5 gives
// the first. An empty list gives an empty name.
QString PluginTemplate::companyName(const QStringList &companies, int index)
{
    if (companies.isEmpty()) {
        return {};
    }
    return index >= 0 && index < companies.size() ? companies[index] : companies.first();
}

QString PluginTemplate::expand(const QString &text, const PluginValues &values, const QStringList &companies)
{
    const DateParts date = dateParts(values.date);
    const QStringList time = timeParts(values.time);
    QString out;
    // Values are appended as they are and not parsed again, so a stop name containing "{date}"
    // prints those characters.
    const QString error = walk(
        text, [&](const QString &literal) { out += literal; },
        [&](const Field &f) {
            QString v;
            if (f.name == u"stop") {
                v = values.stopName;
            } else if (f.name == u"date") {
                // The date is printed as given, even when it could not be split and year, month
                // and day are empty.
                v = values.date;
            } else if (f.name == u"time") {
                v = values.time;
            } else if (f.name == u"route") {
                v = QString::number(values.route);
            } else if (f.name == u"ticket") {
                v = QString::number(values.ticketNumber);
            } else if (f.name == u"index") {
                v = QString::number(values.stopIndex);
            } else if (f.name == u"company") {
                v = companyName(companies, values.companyIndex);
            } else if (f.name == u"year") {
                v = date.year;
            } else if (f.name == u"month") {
                v = date.month;
            } else if (f.name == u"day") {
                v = date.day;
            } else if (f.name == u"hour") {
                v = time[0];
            } else if (f.name == u"minute") {
                v = time[1];
            } else if (f.name == u"second") {
                v = time[2];
            }
            // Empty date or time parts stay empty rather than padded.
            out += v.isEmpty() ? v : pad(v, f);
        });
    // Callbacks may have run before an error was found, so the partial output is dropped.
    return error.isEmpty() ? out : QString();
}

} // namespace mireka
