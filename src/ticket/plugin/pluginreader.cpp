/*
 * Parses the text of a ticket plug-in into a PluginFile, or into one error with its line number.
 * readFile() fetches the bytes and read() hands them to a Reader, whose run() checks and decodes
 * them, splits the text into sections and gives each section to its own method. Key tables
 * describe what the header and each layout item may contain; findSpec() and parseValue() apply
 * them, and the methods then check what depends on several keys. [4SP] has to be handled first,
 * because the layout depends on its barcode values. The first failure ends the reading, while
 * warnings are collected on the side.
 */
#include "pluginreader.h"

#include "platform/regularfile.h"
#include "pluginbarcode.h"
#include "plugintemplate.h"
#include "reslib/cp932.h"

#include <QHash>
#include <QStringDecoder>

#include <vector>

namespace mireka {

namespace {

using Limits = PluginReader;

// Used by both readFile() and run(), so the message is the same whether the size is noticed on
// disk or in memory.
QString tooLargeText()
{
    return QStringLiteral("not a ticket plug-in: larger than %1 bytes").arg(Limits::MaxFileBytes);
}

// Selects the check in parseValue() and with it the member of Value that receives the result.
enum class Kind {
    Int,
    Bool,
    Color,
    Text,
    Font,
    Enum
};

// One key of the header or of a layout item, with its bounds.
struct KeySpec {
    const char *key;
    Kind kind;
    // Both bounds are inclusive; parseValue() ignores them for Bool, Color and Enum.
    int min;
    int max; // Int: value range; Text and Font: length range
    // A required key that is missing fails the file; an optional one falls back to a default in
    // header() or item().
    bool required;
    // Must be set for Enum, since parseValue() splits it; null for the other kinds.
    const char *choices; // Enum: "a|b|c", the value is the index
};

// Positions may run from -C to C, so an item can begin left of or above the ticket; sizes start at
// 0 or 1.
constexpr int C = Limits::MaxCoordinate;

// The barcode keys are optional here because they are needed only with barcode = yes, which
// header() checks afterwards. The order of the rows is the order in which an error message lists
// the keys.
const KeySpec kHeaderKeys[] = {
    {"format", Kind::Int, 1, 1, true, nullptr},
    {"title", Kind::Text, 0, Limits::MaxTitleLength, false, nullptr},
    {"width", Kind::Int, 1, Limits::MaxTicketSize, true, nullptr},
    {"height", Kind::Int, 1, Limits::MaxTicketSize, true, nullptr},
    {"date", Kind::Bool, 0, 0, false, nullptr},
    {"time", Kind::Bool, 0, 0, false, nullptr},
    {"route", Kind::Bool, 0, 0, false, nullptr},
    {"stop", Kind::Bool, 0, 0, false, nullptr},
    {"barcode", Kind::Bool, 0, 0, false, nullptr},
    {"bars", Kind::Int, 1, Limits::MaxBars, false, nullptr},
    {"max-route", Kind::Int, 1, Limits::MaxRoute, false, nullptr},
    {"scheme", Kind::Enum, 0, 0, false, "route-return|serial"},
    {"min-stop", Kind::Int, 0, Limits::MaxStop, false, nullptr},
    {"max-stop", Kind::Int, 0, Limits::MaxStop, false, nullptr},
    {"paper", Kind::Color, 0, 0, false, nullptr},
};
// The keys a barcode = yes plug-in must give.
const char *const kBarcodeKeys[] = {"bars", "max-route", "scheme", "min-stop", "max-stop"};

// The choices of align and valign must stay in the order of PluginFile::Align and VAlign, as
// item() casts the index straight to the enum. A w or h of 0 is allowed and means the size of the
// text.
const KeySpec kTextKeys[] = {
    {"x", Kind::Int, -C, C, true, nullptr},
    {"y", Kind::Int, -C, C, true, nullptr},
    {"w", Kind::Int, 0, C, false, nullptr},
    {"h", Kind::Int, 0, C, false, nullptr},
    {"text", Kind::Text, 0, Limits::MaxTextLength, true, nullptr},
    {"font", Kind::Font, 1, 64, false, nullptr},
    {"size", Kind::Int, 1, Limits::MaxFontSize, false, nullptr},
    {"bold", Kind::Bool, 0, 0, false, nullptr},
    {"fit", Kind::Bool, 0, 0, false, nullptr},
    {"align", Kind::Enum, 0, 0, false, "left|center|right"},
    {"valign", Kind::Enum, 0, 0, false, "top|middle|bottom"},
    {"color", Kind::Color, 0, 0, false, nullptr},
};
// Both end points are required, and the thickness starts at 1, unlike that of a box.
const KeySpec kLineKeys[] = {
    {"x1", Kind::Int, -C, C, true, nullptr},
    {"y1", Kind::Int, -C, C, true, nullptr},
    {"x2", Kind::Int, -C, C, true, nullptr},
    {"y2", Kind::Int, -C, C, true, nullptr},
    {"width", Kind::Int, 1, Limits::MaxLineWidth, false, nullptr},
    {"color", Kind::Color, 0, 0, false, nullptr},
};
// A width of 0 is allowed for a box without an outline. Giving fill at all is what makes the box
// filled.
const KeySpec kBoxKeys[] = {
    {"x", Kind::Int, -C, C, true, nullptr},
    {"y", Kind::Int, -C, C, true, nullptr},
    {"w", Kind::Int, 1, C, true, nullptr},
    {"h", Kind::Int, 1, C, true, nullptr},
    {"width", Kind::Int, 0, Limits::MaxLineWidth, false, nullptr},
    {"color", Kind::Color, 0, 0, false, nullptr},
    {"fill", Kind::Color, 0, 0, false, nullptr},
};
// The order of the directions must match PluginFile::Direction, because item() casts the index.
const KeySpec kBarcodeItemKeys[] = {
    {"x", Kind::Int, -C, C, true, nullptr},
    {"y", Kind::Int, -C, C, true, nullptr},
    {"w", Kind::Int, 1, C, true, nullptr},
    {"h", Kind::Int, 1, C, true, nullptr},
    {"direction", Kind::Enum, 0, 0, false, "horizontal|vertical"},
    {"color", Kind::Color, 0, 0, false, nullptr},
};

// The layout's item kinds and their keys.
struct ItemKind {
    // Matched exactly, so an item's name must be in lower case.
    const char *name;
    const KeySpec *keys;
    std::size_t count;
};
const ItemKind kItemKinds[] = {
    {"text", kTextKeys, std::size(kTextKeys)},
    {"line", kLineKeys, std::size(kLineKeys)},
    {"box", kBoxKeys, std::size(kBoxKeys)},
    {"barcode", kBarcodeItemKeys, std::size(kBarcodeItemKeys)},
};

struct NamedColor {
    const char *name;
    QRgb rgb;
};
// The top byte is the alpha value; FF makes each colour opaque, as parseColor() does for #rrggbb.
const NamedColor kColorNames[] = {
    {"black", 0xFF000000}, {"white", 0xFFFFFFFF}, {"red", 0xFFFF0000},
    {"blue", 0xFF0000FF},  {"green", 0xFF008000}, {"gray", 0xFF808080},
};

// The spelling used inside the reader: a header such as [LAYOUT] is stored as "layout", so later
// comparisons can be exact.
const char *const kSectionNames[] = {"4SP", "remarks", "companies", "layout"};

// A line with its number in the file, counted from 1, so that an error found long after splitting
// can still point to it.
struct SourceLine {
    int number;
    QString text;
};

struct Section {
    QString name; // as in kSectionNames
    int headerLine = 0;
    // Lines are kept with their indentation and with blanks and comments, because each section
    // treats those differently.
    std::vector<SourceLine> lines;
};

// One parsed value. A default-made one, which QHash::value() returns for a missing key, has
// present false and number 0; header() and item() build on that.
struct Value {
    bool present = false;
    int line = 0;
    int number = 0; // Int, Bool (0/1), Enum (index)
    QRgb rgb = 0;
    QString text;
};
using Values = QHash<QString, Value>;

// Expects text without leading blanks; an indented "#" would otherwise go unnoticed.
bool isComment(const QString &trimmed)
{
    return trimmed.startsWith(u'#') || trimmed.startsWith(u';');
}

// The known section a header line names, or empty (unknown name in *unknown).
QString sectionName(const QString &trimmed, bool *isHeader)
{
    *isHeader = trimmed.size() >= 2 && trimmed.startsWith(u'[') && trimmed.endsWith(u']');
    if (!*isHeader) {
        return {};
    }
    // Blanks inside the brackets are dropped, so "[ layout ]" is accepted too.
    const QString name = trimmed.mid(1, trimmed.size() - 2).trimmed();
    for (const char *known : kSectionNames) {
        if (name.compare(QLatin1String(known), Qt::CaseInsensitive) == 0) {
            return QLatin1String(known);
        }
    }
    return {};
}

// Reads a double-quoted text from text[i], just after its opening quote, to
// just after its closing quote; \" is a quote and \\ a backslash. Returns
// an empty string, or what is wrong (what names the text).
QString unquote(const QString &text, qsizetype &i, QString &out, const QString &what)
{
    const qsizetype n = text.size();
    while (i < n) {
        const QChar c = text[i];
        // Only the two known escapes are taken: a\"b becomes a"b. Any other backslash, as in
        // C:\temp, is an error and is not quietly kept.
        if (c == u'\\') {
            if (i + 1 < n && (text[i + 1] == u'"' || text[i + 1] == u'\\')) {
                out += text[i + 1];
                i += 2;
                continue;
            }
            return QStringLiteral("in a quoted value write \\\" for \" and \\\\ for \\");
        }
        // Stepping on before the test leaves i just past the closing quote, where both callers
        // look for what follows.
        ++i;
        if (c == u'"') {
            return {};
        }
        out += c;
    }
    // The text ended before a closing quote was found.
    return what + QStringLiteral(" is not closed");
}

const char Utf8Bom[] = "\xEF\xBB\xBF";

// The first line that is not UTF-8 in a file that begins with the UTF-8
// byte-order mark, which says what the file is meant to be; 0 when there is
// none, or no mark. (A line end never falls inside a UTF-8 sequence.)
int badUtf8Line(const QByteArray &bytes)
{
    if (!bytes.startsWith(Utf8Bom)) {
        return 0;
    }
    // The mark is cut off but takes no line of its own, so these numbers agree with those from
    // split().
    const QList<QByteArray> lines = bytes.sliced(3).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A stateless decoder for each line reports a sequence cut off at the end of the line as
        // an error at once and carries nothing into the next line.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(lines[i]); // decoding happens here, not in decode()
        if (utf8.hasError()) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

// Holds the outcome of reading one file. Each parsing method returns false once an error is
// recorded, and its caller passes that false on up to run(). It is meant for a single run, since
// nothing resets the error or the warnings.
class Reader
{
public:
    std::optional<PluginFile> run(const QByteArray &bytes);
    PluginReader::Error error;
    std::vector<PluginReader::Warning> warnings;

private:
    bool fail(int line, const QString &message)
    {
        // Only the first error is kept, and an empty message stands for no error so far. The
        // constant false lets callers write return fail(...).
        if (error.message.isEmpty()) {
            error = {line, message};
        }
        return false;
    }
    bool split(const QString &text, std::vector<Section> &sections);
    bool parseValue(const KeySpec &spec, const QString &raw, bool bare, int line, Value &out);
    bool header(const Section &section, PluginFile &file);
    bool remarks(const Section &section, PluginFile &file);
    bool companies(const Section &section, PluginFile &file);
    bool layout(const Section &section, PluginFile &file);
    bool item(const SourceLine &line, PluginFile &file);
    bool tokens(const SourceLine &line, const QString &rest, const KeySpec *specs, std::size_t count, const char *kind,
                Values &values);
};

// Cuts the text into sections without interpreting their lines. It also sets the order rule that
// the rest relies on: the first section is [4SP], and no section occurs twice.
bool Reader::split(const QString &text, std::vector<Section> &sections)
{
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int number = static_cast<int>(i + 1);
        QString line = lines[i];
        // Removes the carriage return left over from Windows line ends, which would otherwise end
        // up in the remarks.
        while (line.endsWith(u'\r')) {
            line.chop(1);
        }
        const QString trimmed = line.trimmed();
        bool isHeader = false;
        const QString name = sectionName(trimmed, &isHeader);
        // Remarks are free text, so a bracketed line such as "[note]" is kept there as text, while
        // anywhere else it is an unknown section. A known name such as "[layout]" does end the
        // remarks.
        const bool inRemarks = !sections.empty() && sections.back().name == u"remarks";
        if (isHeader && (!name.isEmpty() || !inRemarks)) {
            if (name.isEmpty()) {
                return fail(number,
                            QStringLiteral("unknown section %1; sections are [4SP], [remarks], [companies], [layout]")
                                .arg(trimmed));
            }
            // Ensures that header() runs before layout(), which reads printBarcode and bars.
            if (sections.empty() && name != u"4SP") {
                return fail(number, QStringLiteral("not a ticket plug-in: the file must begin with [4SP]"));
            }
            for (const Section &s : sections) {
                if (s.name == name) {
                    return fail(
                        number,
                        QStringLiteral("section [%1] given twice (first on line %2)").arg(name).arg(s.headerLine));
                }
            }
            sections.push_back({name, number, {}});
            continue;
        }
        if (sections.empty()) {
            // Before the first header only blank lines and comments may stand.
            if (trimmed.isEmpty() || isComment(trimmed)) {
                continue;
            }
            return fail(number, QStringLiteral("not a ticket plug-in: the file must begin with [4SP]"));
        }
        // The line is stored untrimmed because remarks() keeps the indentation.
        sections.back().lines.push_back({number, line});
    }
    if (sections.empty()) {
        return fail(0, QStringLiteral("not a ticket plug-in: the file must begin with [4SP]"));
    }
    return true;
}

bool parseInt(const QString &raw, int &out)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < raw.size() && (raw[i] == u'-' || raw[i] == u'+')) {
        negative = raw[i] == u'-';
        ++i;
    }
    const qsizetype digits = raw.size() - i;
    // Seven digits at most keep the sum within an int (9999999). Leading zeros count too, so
    // 00000012 is refused, and so is a sign alone.
    if (digits < 1 || digits > 7) {
        return false;
    }
    int v = 0;
    for (; i < raw.size(); ++i) {
        // Compared with plain 0 to 9, so full-width digits, which Unicode also counts as digits,
        // are refused.
        if (raw[i] < u'0' || raw[i] > u'9') {
            return false;
        }
        v = v * 10 + (raw[i].unicode() - u'0');
    }
    out = negative ? -v : v;
    return true;
}

bool parseColor(const QString &raw, QRgb &out)
{
    if (raw.size() == 7 && raw.startsWith(u'#')) {
        bool ok = false;
        const uint v = raw.mid(1).toUInt(&ok, 16);
        // toUInt() also ignores blanks around a number, so each of the six characters is tested as
        // well.
        const bool hex = std::all_of(raw.cbegin() + 1, raw.cend(), [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        });
        if (ok && hex) {
            // The file gives no transparency; the alpha byte is set to opaque.
            out = 0xFF000000 | v;
            return true;
        }
        return false;
    }
    for (const NamedColor &c : kColorNames) {
        if (raw.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            out = c.rgb;
            return true;
        }
    }
    return false;
}

// Checks one value against its KeySpec and stores it in the member that fits its kind. With bare
// true the key stood without "=", and raw is not looked at.
bool Reader::parseValue(const KeySpec &spec, const QString &raw, bool bare, int line, Value &out)
{
    const QString key = QLatin1String(spec.key);
    out.present = true;
    // The line is kept so that header() can name it in a later error, such as a repeated key.
    out.line = line;
    if (bare) {
        // Only a flag may stand alone: "bold" means bold=yes, but "size" by itself is an error.
        if (spec.kind != Kind::Bool) {
            return fail(line, QStringLiteral("'%1' needs a value (%1=...)").arg(key));
        }
        out.number = 1;
        return true;
    }
    switch (spec.kind) {
    case Kind::Int:
        // The number must parse before it is compared, for a failed parseInt() leaves out.number
        // as it was.
        if (!parseInt(raw, out.number) || out.number < spec.min || out.number > spec.max) {
            return fail(line,
                        QStringLiteral("%1 must be a whole number from %2 to %3, not '%4'")
                            .arg(key)
                            .arg(spec.min)
                            .arg(spec.max)
                            .arg(raw.left(20)));
        }
        return true;
    case Kind::Bool: {
        static const char *const yes[] = {"yes", "true", "1"};
        static const char *const no[] = {"no", "false", "0"};
        for (const char *y : yes) {
            if (raw.compare(QLatin1String(y), Qt::CaseInsensitive) == 0) {
                out.number = 1;
                return true;
            }
        }
        for (const char *n : no) {
            if (raw.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) {
                out.number = 0;
                return true;
            }
        }
        return fail(line, QStringLiteral("%1 must be yes or no, not '%2'").arg(key, raw.left(20)));
    }
    case Kind::Color:
        if (!parseColor(raw, out.rgb)) {
            return fail(
                line,
                QStringLiteral("%1 must be a colour #rrggbb (or black, white, red, blue, green, gray), not '%2'")
                    .arg(key, raw.left(20)));
        }
        return true;
    case Kind::Enum: {
        // The position in the list becomes the number: "serial" in "route-return|serial" gives 1.
        // Case does not matter here, although it does for keys.
        const QStringList choices = QString::fromLatin1(spec.choices).split(u'|');
        for (qsizetype i = 0; i < choices.size(); ++i) {
            if (raw.compare(choices[i], Qt::CaseInsensitive) == 0) {
                out.number = static_cast<int>(i);
                return true;
            }
        }
        return fail(line,
                    QStringLiteral("%1 must be one of %2, not '%3'")
                        .arg(key, choices.join(QStringLiteral(", ")), raw.left(20)));
    }
    case Kind::Text:
    case Kind::Font:
        // The length is counted in QChar units, so a character outside the basic plane counts as
        // two. With a minimum of 0 an empty text passes, and the message then speaks only of the
        // upper limit.
        if (raw.size() < spec.min || raw.size() > spec.max) {
            return fail(line,
                        spec.min > 0
                            ? QStringLiteral("%1 must have %2 to %3 characters").arg(key).arg(spec.min).arg(spec.max)
                            : QStringLiteral("%1 is longer than %2 characters").arg(key).arg(spec.max));
        }
        out.text = raw;
        return true;
    }
    // Each Kind returns inside the switch; this line only completes the function.
    return false;
}

const KeySpec *findSpec(const KeySpec *specs, std::size_t count, const QString &key)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Case counts: "Width" is not found, and unknownKeyHint() then suggests "width".
        if (key == QLatin1String(specs[i].key)) {
            return &specs[i];
        }
    }
    return nullptr;
}

QString keyList(const KeySpec *specs, std::size_t count)
{
    QStringList keys;
    for (std::size_t i = 0; i < count; ++i) {
        keys << QLatin1String(specs[i].key);
    }
    return keys.join(QStringLiteral(", "));
}

// What to say of an unknown key: keys are lower case, so "Width" is met with
// the key it means; any other is met with the list.
QString unknownKeyHint(const KeySpec *specs, std::size_t count, const QString &key)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (key.compare(QLatin1String(specs[i].key), Qt::CaseInsensitive) == 0) {
            return QStringLiteral("keys are written in lower case: %1").arg(QLatin1String(specs[i].key));
        }
    }
    return QStringLiteral("keys are ") + keyList(specs, count);
}

// Works in three steps: it collects and checks the single values, then looks for missing required
// keys, and at last fills the file and compares the barcode values with each other.
bool Reader::header(const Section &section, PluginFile &file)
{
    Values values;
    const std::size_t count = std::size(kHeaderKeys);
    for (const SourceLine &line : section.lines) {
        const QString trimmed = line.text.trimmed();
        if (trimmed.isEmpty() || isComment(trimmed)) {
            continue;
        }
        // The first "=" separates, so a value may hold more of them: "title = a=b" gives the title
        // "a=b".
        const qsizetype eq = trimmed.indexOf(u'=');
        if (eq < 0) {
            return fail(line.number, QStringLiteral("expected key = value in [4SP]"));
        }
        const QString key = trimmed.left(eq).trimmed();
        const QString raw = trimmed.mid(eq + 1).trimmed();
        const KeySpec *spec = findSpec(kHeaderKeys, count, key);
        if (!spec) {
            return fail(line.number,
                        QStringLiteral("unknown key '%1' in [4SP]; %2")
                            .arg(key.left(20), unknownKeyHint(kHeaderKeys, count, key)));
        }
        if (values.contains(key)) {
            return fail(line.number,
                        QStringLiteral("%1 given twice (first on line %2)").arg(key).arg(values[key].line));
        }
        Value v;
        // Values in the header have no quotes or bare flags; the rest of the line is the value,
        // quote marks included.
        if (!parseValue(*spec, raw, false, line.number, v)) {
            return false;
        }
        values.insert(key, v);
    }
    for (const KeySpec &spec : kHeaderKeys) {
        // A missing key has no line of its own, so the error points to the section's header.
        if (spec.required && !values.contains(QLatin1String(spec.key))) {
            return fail(section.headerLine, QStringLiteral("[4SP] lacks %1").arg(QLatin1String(spec.key)));
        }
    }
    // A missing key yields 0, so absent flags read as no and an absent scheme as route-return.
    auto number = [&](const char *key) { return values.value(QLatin1String(key)).number; };
    file.format = number("format");
    file.title = values.value(QStringLiteral("title")).text;
    file.width = number("width");
    file.height = number("height");
    file.printDate = number("date") != 0;
    file.printTime = number("time") != 0;
    file.printRoute = number("route") != 0;
    file.printStopName = number("stop") != 0;
    file.printBarcode = number("barcode") != 0;
    file.bars = number("bars");
    file.maxRoute = number("max-route");
    file.scheme = number("scheme") == 1 ? PluginFile::Scheme::Serial : PluginFile::Scheme::RouteReturn;
    file.minStop = number("min-stop");
    file.maxStop = number("max-stop");
    file.hasPaper = values.contains(QStringLiteral("paper"));
    // hasPaper is stored beside the colour because a paper given as white and no paper at all have
    // the same value.
    file.paper = file.hasPaper ? values[QStringLiteral("paper")].rgb : 0xFFFFFFFF;
    // The barcode values are tied to each other only when a barcode is printed; otherwise each has
    // met just its own range.
    if (file.printBarcode) {
        for (const char *key : kBarcodeKeys) {
            if (!values.contains(QLatin1String(key))) {
                return fail(section.headerLine, QStringLiteral("barcode = yes needs %1").arg(QLatin1String(key)));
            }
        }
        // Equal values are fine and allow a single stop. The loop above has made sure that both
        // keys exist.
        if (file.minStop > file.maxStop) {
            return fail(values[QStringLiteral("min-stop")].line, QStringLiteral("min-stop is above max-stop"));
        }
        // Serial routes up to 99 and stops up to 30 take 1 + 7 + 5 + 1 = 14 bars, so bars = 12 is
        // refused. Route-return needs 14 as well: 6 for codes up to 50, and one for the flag.
        const int needed = PluginBarcode::requiredBars(file.maxRoute, file.scheme, file.maxStop);
        if (file.bars < needed) {
            return fail(values[QStringLiteral("bars")].line,
                        QStringLiteral("%1 bars cannot hold routes up to %2 and stops up to %3: at least %4 are needed")
                            .arg(file.bars)
                            .arg(file.maxRoute)
                            .arg(file.maxStop)
                            .arg(needed));
        }
    }
    return true;
}

// Takes the lines as they stand: a line beginning with # is part of the remarks and not a comment.
bool Reader::remarks(const Section &section, PluginFile &file)
{
    QStringList lines;
    for (const SourceLine &line : section.lines) {
        lines << line.text;
    }
    // Blank lines at the top and bottom are dropped, those in between stay. Lines holding only
    // blanks count as blank.
    while (!lines.isEmpty() && lines.first().trimmed().isEmpty()) {
        lines.removeFirst();
    }
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) {
        lines.removeLast();
    }
    file.remarks = lines.join(u'\n');
    // Measured after the trimming, so outer blank lines cost nothing, but each line break inside
    // counts as one character.
    if (file.remarks.size() > Limits::MaxRemarksLength) {
        return fail(section.headerLine,
                    QStringLiteral("[remarks] is longer than %1 characters").arg(Limits::MaxRemarksLength));
    }
    return true;
}

// Adds one company for each line, in file order and with repeated names kept. Quotes let a name
// begin with a comment mark.
bool Reader::companies(const Section &section, PluginFile &file)
{
    for (const SourceLine &line : section.lines) {
        QString name = line.text.trimmed();
        if (name.isEmpty()) {
            continue;
        }
        // A name-like comment gives a warning but is still skipped, and reading goes on. A doubled
        // mark such as "##" gives none, nor does a mark standing alone.
        if (isComment(name)) {
            // "# note" is plainly a comment; "#1交通" may be a name.
            if (name.size() > 1 && !name[1].isSpace() && name[1] != name[0]) {
                warnings.push_back({line.number,
                                    QStringLiteral("%1 is read as a comment; a company whose name begins "
                                                   "with # or ; is written in double quotes: \"%1\"")
                                        .arg(name.left(Limits::MaxCompanyLength))});
            }
            continue;
        }
        if (name.startsWith(u'"')) {
            // Starts just after the opening quote, as unquote() expects.
            qsizetype i = 1;
            QString quotedName;
            if (const QString problem = unquote(name, i, quotedName, QStringLiteral("the quoted company name"));
                !problem.isEmpty()) {
                return fail(line.number, problem);
            }
            // unquote() left i behind the closing quote, so anything still ahead is surplus.
            if (i < name.size()) {
                return fail(line.number, QStringLiteral("nothing may follow the quoted company name"));
            }
            name = quotedName.trimmed();
            // A quoted empty name is skipped like a blank line and does not count as a company.
            if (name.isEmpty()) {
                continue;
            }
        }
        if (name.size() > Limits::MaxCompanyLength) {
            return fail(line.number,
                        QStringLiteral("company name longer than %1 characters").arg(Limits::MaxCompanyLength));
        }
        // Tested only when a name is about to be added, so comments and blank lines do not use up
        // the limit.
        if (file.companies.size() >= Limits::MaxCompanies) {
            return fail(line.number, QStringLiteral("more than %1 companies").arg(Limits::MaxCompanies));
        }
        file.companies << name;
    }
    return true;
}

// Splits "key=value key="quoted value" flag ..." and checks every key.
bool Reader::tokens(const SourceLine &line, const QString &rest, const KeySpec *specs, std::size_t count,
                    const char *kind, Values &values)
{
    // The index moves forward only, over one key and its value in each round; the round that finds
    // nothing but blanks ends the loop.
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (true) {
        while (i < n && rest[i].isSpace()) {
            ++i;
        }
        if (i >= n) {
            break;
        }
        const qsizetype keyStart = i;
        // A key ends at a blank or at "=", so no blank may come before the sign: "x = 5" reads x
        // as a bare key and fails for want of a value.
        while (i < n && !rest[i].isSpace() && rest[i] != u'=') {
            ++i;
        }
        const QString key = rest.mid(keyStart, i - keyStart);
        // Keeps "text" and "text=" apart: the first has no value at all, the second has an empty
        // one, which a text may have.
        bool bare = true;
        QString raw;
        if (i < n && rest[i] == u'=') {
            bare = false;
            ++i;
            if (i < n && rest[i] == u'"') {
                ++i;
                if (const QString problem = unquote(rest, i, raw, QStringLiteral("quoted value of ") + key.left(20));
                    !problem.isEmpty()) {
                    return fail(line.number, problem);
                }
                // Catches run-together input such as text="a"x=1, where x would otherwise pass for
                // a new key.
                if (i < n && !rest[i].isSpace()) {
                    return fail(line.number,
                                QStringLiteral("a blank must follow the quoted value of %1").arg(key.left(20)));
                }
            } else {
                const qsizetype valueStart = i;
                // An unquoted value runs to the next blank, and a quote mark inside it is an
                // ordinary character.
                while (i < n && !rest[i].isSpace()) {
                    ++i;
                }
                raw = rest.mid(valueStart, i - valueStart);
            }
        }
        // The key is looked up only after its value has been read, so an unclosed quote is
        // reported before an unknown key.
        const KeySpec *spec = findSpec(specs, count, key);
        if (!spec) {
            return fail(line.number,
                        QStringLiteral("unknown key '%1' for %2; %3")
                            .arg(key.left(20), QLatin1String(kind), unknownKeyHint(specs, count, key)));
        }
        if (values.contains(key)) {
            return fail(line.number, QStringLiteral("%1 given twice").arg(key));
        }
        Value v;
        if (!parseValue(*spec, raw, bare, line.number, v)) {
            return false;
        }
        values.insert(key, v);
    }
    // Runs after the whole line is read, since keys may come in any order; the table order decides
    // which missing key is named.
    for (std::size_t k = 0; k < count; ++k) {
        if (specs[k].required && !values.contains(QLatin1String(specs[k].key))) {
            return fail(line.number,
                        QStringLiteral("%1 needs %2").arg(QLatin1String(kind), QLatin1String(specs[k].key)));
        }
    }
    return true;
}

// Reads one layout line: the first word picks the key table, tokens() fills the values from the
// rest, and the matching branch builds the item and appends it to the layout.
bool Reader::item(const SourceLine &line, PluginFile &file)
{
    const QString trimmed = line.text.trimmed();
    qsizetype end = 0;
    while (end < trimmed.size() && !trimmed[end].isSpace()) {
        ++end;
    }
    const QString kind = trimmed.left(end);
    const QString rest = trimmed.mid(end);
    Values v;
    // The helpers see v by reference and are of use only after tokens() has filled it. A key that
    // was not given yields the fallback, even where 0 would be a valid value.
    auto num = [&](const char *key, int fallback) {
        const Value value = v.value(QLatin1String(key));
        return value.present ? value.number : fallback;
    };
    auto rgb = [&](const char *key, QRgb fallback) {
        const Value value = v.value(QLatin1String(key));
        return value.present ? value.rgb : fallback;
    };
    const ItemKind *itemKind = nullptr;
    for (const ItemKind &k : kItemKinds) {
        if (kind == QLatin1String(k.name)) {
            itemKind = &k;
        }
    }
    if (!itemKind) {
        return fail(line.number,
                    QStringLiteral("unknown item '%1'; items are text, line, box, barcode").arg(kind.left(20)));
    }
    // From here on the required keys are present and each value is within its range, so the
    // branches check only what involves more than one key or the header.
    if (!tokens(line, rest, itemKind->keys, itemKind->count, itemKind->name, v)) {
        return false;
    }
    if (kind == u"text") {
        PluginFile::Text t;
        t.x = num("x", 0);
        t.y = num("y", 0);
        t.w = num("w", 0);
        t.h = num("h", 0);
        t.text = v.value(QStringLiteral("text")).text;
        // The placeholders are examined now, while the line number is still at hand for the
        // message.
        if (const QString problem = PluginTemplate::check(t.text); !problem.isEmpty()) {
            return fail(line.number, problem);
        }
        if (v.contains(QStringLiteral("font"))) {
            t.font = v[QStringLiteral("font")].text;
        }
        // Passing the member itself as fallback keeps the default in one place, PluginFile::Text.
        t.size = num("size", t.size);
        t.bold = num("bold", 0) != 0;
        t.fit = num("fit", 0) != 0;
        // A w of 0 means as wide as the text, which leaves no width to squeeze into.
        if (t.fit && t.w == 0) {
            return fail(line.number, QStringLiteral("fit needs a width w"));
        }
        // The index from the choices list is the enum value, and a missing key gives 0: left and
        // top.
        t.align = static_cast<PluginFile::Align>(num("align", 0));
        t.valign = static_cast<PluginFile::VAlign>(num("valign", 0));
        t.color = rgb("color", t.color);
        file.layout.emplace_back(t);
    } else if (kind == u"line") {
        PluginFile::Line l;
        l.x1 = num("x1", 0);
        l.y1 = num("y1", 0);
        l.x2 = num("x2", 0);
        l.y2 = num("y2", 0);
        l.width = num("width", l.width);
        l.color = rgb("color", l.color);
        file.layout.emplace_back(l);
    } else if (kind == u"box") {
        PluginFile::Box b;
        b.x = num("x", 0);
        b.y = num("y", 0);
        b.w = num("w", 1);
        b.h = num("h", 1);
        b.width = num("width", b.width);
        b.color = rgb("color", b.color);
        // The mere presence of the key fills the box, even when the colour is white like the
        // default.
        b.filled = v.contains(QStringLiteral("fill"));
        b.fill = rgb("fill", b.fill);
        file.layout.emplace_back(b);
    } else if (kind == u"barcode") {
        // This also protects the division below: barcode = yes requires bars, which is at least 1,
        // while without it bars may be 0.
        if (!file.printBarcode) {
            return fail(line.number, QStringLiteral("a barcode needs barcode = yes in [4SP]"));
        }
        PluginFile::Barcode b;
        b.x = num("x", 0);
        b.y = num("y", 0);
        b.w = num("w", 1);
        b.h = num("h", 1);
        b.direction = static_cast<PluginFile::Direction>(num("direction", 0));
        b.color = rgb("color", b.color);
        // The bars follow each other along the direction, so a vertical barcode is measured by its
        // height.
        const int length = b.direction == PluginFile::Direction::Horizontal ? b.w : b.h;
        // The division rounds down to whole pixels per bar: 20 bars on 59 px give 2 and are
        // refused, on 60 px they give 3.
        if (length / file.bars < PluginBarcode::MinPitch) {
            return fail(line.number,
                        QStringLiteral("barcode too short: %1 bars need at least %2 px along it")
                            .arg(file.bars)
                            .arg(file.bars * PluginBarcode::MinPitch));
        }
        file.layout.emplace_back(b);
    }
    return true;
}

// Keeps the items in the order of their lines and stops at the first bad one.
bool Reader::layout(const Section &section, PluginFile &file)
{
    for (const SourceLine &line : section.lines) {
        const QString trimmed = line.text.trimmed();
        if (trimmed.isEmpty() || isComment(trimmed)) {
            continue;
        }
        // Only real items count towards the limit, and it is tested before the next one is parsed.
        if (file.layout.size() >= static_cast<std::size_t>(Limits::MaxItems)) {
            return fail(line.number, QStringLiteral("more than %1 layout items").arg(Limits::MaxItems));
        }
        if (!item(line, file)) {
            return false;
        }
    }
    return true;
}

// Runs the checks on the raw bytes first, then splits and reads the sections. An empty result
// means that error is set.
std::optional<PluginFile> Reader::run(const QByteArray &bytes)
{
    if (bytes.size() > Limits::MaxFileBytes) {
        fail(0, tooLargeText());
        return std::nullopt;
    }
    // Text in the accepted encodings has no zero bytes, so one of them marks a binary file; UTF-16
    // text is turned away here as well.
    if (bytes.contains('\0')) {
        fail(0, QStringLiteral("not a ticket plug-in: not a text file"));
        return std::nullopt;
    }
    // Must come before decode(), which returns marked text even when it has errors and would let
    // damaged characters through.
    if (const int line = badUtf8Line(bytes); line > 0) {
        fail(line,
             QStringLiteral("the file begins with a UTF-8 byte-order mark, but this line is not UTF-8; "
                            "save the file as UTF-8 again"));
        return std::nullopt;
    }
    std::vector<Section> sections;
    if (!split(PluginReader::decode(bytes), sections)) {
        return std::nullopt;
    }
    PluginFile file;
    // [4SP] comes first, so the layout is read knowing the header.
    for (const Section &s : sections) {
        bool ok = true;
        if (s.name == u"4SP") {
            ok = header(s, file);
        } else if (s.name == u"remarks") {
            ok = remarks(s, file);
        } else if (s.name == u"companies") {
            ok = companies(s, file);
        } else {
            // split() admits only the four known names, so what remains is the layout. A section
            // that is absent just leaves its defaults in place.
            ok = layout(s, file);
        }
        if (!ok) {
            // The partly filled file is dropped; callers get a complete one or none.
            return std::nullopt;
        }
    }
    return file;
}

} // namespace

// Picks the encoding from the content. A marked file counts as UTF-8 whatever it holds; an
// unmarked one does so only if all of it decodes without error, and is otherwise read as CP932.
QString PluginReader::decode(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    const bool marked = view.startsWith(Utf8Bom);
    if (marked) {
        view = view.sliced(3);
    }
    // Stateless, so that a sequence cut off at the end of the file counts as an error and is not
    // held back for more input.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(view);
    if (!utf8.hasError() || marked) {
        return text;
    }
    // The file has no mark at this point, so the full bytes are the text.
    return cp932::toUnicode(bytes);
}

// The result carries either the file with its warnings or the error alone; warnings from a failed
// reading are dropped.
PluginReader::Result PluginReader::read(const QByteArray &bytes)
{
    Reader reader;
    Result result;
    result.file = reader.run(bytes);
    if (result.file) {
        result.warnings = std::move(reader.warnings);
    } else {
        result.error = reader.error;
    }
    return result;
}

PluginReader::Result PluginReader::readFile(const QString &path)
{
    auto failed = [](const QString &message) {
        Result result;
        result.error = {0, message};
        return result;
    };
    // Only regular files: a device or a pipe could block or never end.
    const RegularFile::Content content = RegularFile::read(path, MaxFileBytes);
    switch (content.failure) {
    case RegularFile::Failure::None:
        return read(content.bytes);
    case RegularFile::Failure::Missing:
    // A folder or a device is reported like a missing file.
    case RegularFile::Failure::NotRegular:
        return failed(QStringLiteral("no such file"));
    case RegularFile::Failure::TooBig:
        return failed(tooLargeText());
    case RegularFile::Failure::Unreadable:
    // These two have a system error behind them, whose text is fetched after the switch.
    case RegularFile::Failure::ReadError:
        break;
    }
    return failed(qt_error_string(content.errorNumber));
}

} // namespace mireka
