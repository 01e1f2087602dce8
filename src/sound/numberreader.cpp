/*
 * Finds a number at a given place in Japanese text and gives its reading in kana, together with
 * the counter after it. match() is the entry: it tries a kanji number, then digits as a clock
 * time, a digit string, a decimal or a counted whole number, in that order, and returns how many
 * characters it took. counterAt() picks the counter, counted() joins it to the number with the
 * sound changes, and reading() supplies the plain number. The tables are constant and hold the
 * irregular forms; a null entry means the regular join.
 */
#include "sound/numberreader.h"

#include <algorithm>
#include <iterator>

namespace mireka {

namespace {

// Indexed by the digit itself. The word for 0 is said only when the whole number is zero or digits
// are read one by one; groupReading() skips zeros.
const char16_t *const digitWords[10] = {u"ぜろ", u"いち", u"に",   u"さん", u"よん",
                                        u"ご",   u"ろく", u"なな", u"はち", u"きゅう"};
// The empty entry at 0 lets groupReading() add the word without a test. The other entries end in
// く, which counted() relies on when it chops one character for a counter's hundred form.
const char16_t *const hundredWords[10] = {u"",         u"ひゃく",     u"にひゃく",   u"さんびゃく", u"よんひゃく",
                                          u"ごひゃく", u"ろっぴゃく", u"ななひゃく", u"はっぴゃく", u"きゅうひゃく"};
const char16_t *const thousandWords[10] = {u"",       u"せん",     u"にせん",   u"さんぜん", u"よんせん",
                                           u"ごせん", u"ろくせん", u"ななせん", u"はっせん", u"きゅうせん"};

// A counter and how it joins the number before it. By what the number ends
// in: a ones digit 1 to 9 (the whole of digit and counter, as said; none:
// the digit word and kana), a ten (what replaces the final じゅう; none:
// じゅう and kana), a hundred (what replaces the final く of ひゃく; none:
// ひゃく and kana), or a thousand and more (what follows; none: kana).
struct Counter {
    // As written in the text: counterAt() compares it, and match() moves on by its length.
    const char16_t *text;
    const char16_t *kana;
    // Indexed by the digit minus 1, so ones[3] is for 4. Entries left out of an initialiser are
    // null and get the regular join.
    const char16_t *ones[9];
    const char16_t *ten;
    const char16_t *hundred;
    const char16_t *large;
};

// The counters whose k or s sound doubles after いち, ろく, はち, じゅう and
// ひゃく (いっかい, じゅっかしょ); six is given where it doubles too.
#define MIREKA_GEMINATE(one, six, eight, ten, hundred)                                                                 \
    {one, nullptr, nullptr, nullptr, nullptr, six, nullptr, eight, nullptr}, ten, hundred, nullptr

// The order of the rows is free, since counterAt() takes the longest match: 分間 wins over 分
// wherever it stands. MIREKA_GEMINATE fills ones without braces of its own, so it must list
// exactly nine entries, or the ten and hundred forms would land in the wrong fields.
const Counter counters[] = {
    {u"円", u"えん", {nullptr, nullptr, nullptr, u"よえん"}, nullptr, nullptr, nullptr},
    {u"分間",
     u"ふんかん",
     {u"いっぷんかん", nullptr, u"さんぷんかん", u"よんぷんかん", nullptr, u"ろっぷんかん", nullptr, u"はっぷんかん"},
     u"じゅっぷんかん",
     u"っぷんかん",
     u"ぷんかん"},
    {u"分",
     u"ふん",
     {u"いっぷん", nullptr, u"さんぷん", u"よんぷん", nullptr, u"ろっぷん", nullptr, u"はっぷん"},
     u"じゅっぷん",
     u"っぷん",
     u"ぷん"},
    {u"時間",
     u"じかん",
     {nullptr, nullptr, nullptr, u"よじかん", nullptr, nullptr, u"しちじかん", nullptr, u"くじかん"},
     nullptr,
     nullptr,
     nullptr},
    {u"時",
     u"じ",
     {nullptr, nullptr, nullptr, u"よじ", nullptr, nullptr, u"しちじ", nullptr, u"くじ"},
     nullptr,
     nullptr,
     nullptr},
    {u"秒", u"びょう", {}, nullptr, nullptr, nullptr},
    {u"番線", u"ばんせん", {}, nullptr, nullptr, nullptr},
    {u"番地", u"ばんち", {}, nullptr, nullptr, nullptr},
    {u"番目", u"ばんめ", {}, nullptr, nullptr, nullptr},
    {u"番", u"ばん", {}, nullptr, nullptr, nullptr},
    {u"丁目", u"ちょうめ",
     MIREKA_GEMINATE(u"いっちょうめ", nullptr, u"はっちょうめ", u"じゅっちょうめ", u"っちょうめ")},
    {u"条",
     u"じょう",
     {nullptr, nullptr, nullptr, u"よじょう", nullptr, nullptr, nullptr, nullptr, u"くじょう"},
     nullptr,
     nullptr,
     nullptr},
    {u"区", u"く", MIREKA_GEMINATE(u"いっく", u"ろっく", u"はっく", u"じゅっく", u"っく")},
    {u"線", u"せん", MIREKA_GEMINATE(u"いっせん", nullptr, u"はっせん", u"じゅっせん", u"っせん")},
    {u"世紀", u"せいき", MIREKA_GEMINATE(u"いっせいき", nullptr, u"はっせいき", u"じゅっせいき", u"っせいき")},
    {u"地割", u"ちわり", {}, nullptr, nullptr, nullptr},
    {u"号車", u"ごうしゃ", {}, nullptr, nullptr, nullptr},
    {u"号線", u"ごうせん", {}, nullptr, nullptr, nullptr},
    {u"号館", u"ごうかん", {}, nullptr, nullptr, nullptr},
    {u"号室", u"ごうしつ", {}, nullptr, nullptr, nullptr},
    {u"号機", u"ごうき", {}, nullptr, nullptr, nullptr},
    {u"号", u"ごう", {}, nullptr, nullptr, nullptr},
    {u"階",
     u"かい",
     {u"いっかい", nullptr, u"さんがい", nullptr, nullptr, u"ろっかい", nullptr, u"はっかい"},
     u"じゅっかい",
     u"っかい",
     nullptr},
    {u"回", u"かい", MIREKA_GEMINATE(u"いっかい", u"ろっかい", u"はっかい", u"じゅっかい", u"っかい")},
    {u"台", u"だい", {}, nullptr, nullptr, nullptr},
    {u"号棟", u"ごうとう", {}, nullptr, nullptr, nullptr},
    {u"棟", u"とう", MIREKA_GEMINATE(u"いっとう", nullptr, u"はっとう", u"じゅっとう", u"っとう")},
    {u"系統", u"けいとう", {}, nullptr, nullptr, nullptr},
    {u"便", u"びん", {}, nullptr, nullptr, nullptr},
    {u"本",
     u"ほん",
     {u"いっぽん", nullptr, u"さんぼん", nullptr, nullptr, u"ろっぽん", nullptr, u"はっぽん"},
     u"じゅっぽん",
     u"っぽん",
     u"ぼん"},
    {u"歳", u"さい", MIREKA_GEMINATE(u"いっさい", nullptr, u"はっさい", u"じゅっさい", u"っさい")},
    {u"ヶ所", u"かしょ", MIREKA_GEMINATE(u"いっかしょ", u"ろっかしょ", u"はっかしょ", u"じゅっかしょ", u"っかしょ")},
    {u"ケ所", u"かしょ", MIREKA_GEMINATE(u"いっかしょ", u"ろっかしょ", u"はっかしょ", u"じゅっかしょ", u"っかしょ")},
    {u"か所", u"かしょ", MIREKA_GEMINATE(u"いっかしょ", u"ろっかしょ", u"はっかしょ", u"じゅっかしょ", u"っかしょ")},
    {u"カ所", u"かしょ", MIREKA_GEMINATE(u"いっかしょ", u"ろっかしょ", u"はっかしょ", u"じゅっかしょ", u"っかしょ")},
    {u"箇所", u"かしょ", MIREKA_GEMINATE(u"いっかしょ", u"ろっかしょ", u"はっかしょ", u"じゅっかしょ", u"っかしょ")},
    {u"ヶ国", u"かこく", MIREKA_GEMINATE(u"いっかこく", u"ろっかこく", u"はっかこく", u"じゅっかこく", u"っかこく")},
    {u"か国", u"かこく", MIREKA_GEMINATE(u"いっかこく", u"ろっかこく", u"はっかこく", u"じゅっかこく", u"っかこく")},
    {u"ヶ月", u"かげつ", MIREKA_GEMINATE(u"いっかげつ", u"ろっかげつ", u"はっかげつ", u"じゅっかげつ", u"っかげつ")},
    {u"ケ月", u"かげつ", MIREKA_GEMINATE(u"いっかげつ", u"ろっかげつ", u"はっかげつ", u"じゅっかげつ", u"っかげつ")},
    {u"か月", u"かげつ", MIREKA_GEMINATE(u"いっかげつ", u"ろっかげつ", u"はっかげつ", u"じゅっかげつ", u"っかげつ")},
    {u"カ月", u"かげつ", MIREKA_GEMINATE(u"いっかげつ", u"ろっかげつ", u"はっかげつ", u"じゅっかげつ", u"っかげつ")},
    {u"月",
     u"がつ",
     {nullptr, nullptr, nullptr, u"しがつ", nullptr, nullptr, u"しちがつ", nullptr, u"くがつ"},
     nullptr,
     nullptr,
     nullptr},
    {u"年", u"ねん", {nullptr, nullptr, nullptr, u"よねん"}, nullptr, nullptr, nullptr},
    {u"日",
     u"にち",
     {nullptr, nullptr, nullptr, u"よっか", nullptr, nullptr, u"しちにち", nullptr, u"くにち"},
     nullptr,
     nullptr,
     nullptr},
    {u"人", u"にん", {nullptr, nullptr, nullptr, u"よにん", nullptr, nullptr, u"ななにん"}, nullptr, nullptr, nullptr},
};

// Counted numbers said as words of their own.
struct WholeForm {
    const char16_t *counter;
    // The whole number must equal n: 1日 is ついたち, but 21日 goes through the counters table and
    // becomes にじゅういちにち.
    quint64 n;
    const char16_t *reading;
};
const WholeForm wholeForms[] = {
    {u"日", 1, u"ついたち"}, {u"日", 2, u"ふつか"},  {u"日", 3, u"みっか"},  {u"日", 4, u"よっか"},
    {u"日", 5, u"いつか"},   {u"日", 6, u"むいか"},  {u"日", 7, u"なのか"},  {u"日", 8, u"ようか"},
    {u"日", 9, u"ここのか"}, {u"日", 10, u"とおか"}, {u"日", 20, u"はつか"}, {u"人", 1, u"ひとり"},
    {u"人", 2, u"ふたり"},
};

#undef MIREKA_GEMINATE

// Sixteen nines, the most that the four groups of four digits in reading() can say.
constexpr quint64 MaxCounted = 9999999999999999ULL; // below 1 京

bool isDigit(QChar c)
{
    // ASCII digits only, unlike QChar::isDigit(): match() subtracts u'0' to index digitWords,
    // which needs a result of 0 to 9.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int kanjiDigit(QChar c)
{
    static const QString digits = QStringLiteral("〇一二三四五六七八九");
    // The position in the string is the value; other characters give -1, which the callers test
    // for.
    return int(digits.indexOf(c));
}

// One group of four digits, 1 to 9999.
QString groupReading(int g)
{
    QString out;
    out += QString::fromUtf16(thousandWords[g / 1000]);
    out += QString::fromUtf16(hundredWords[(g / 100) % 10]);
    const int tens = (g / 10) % 10;
    if (tens > 0) {
        // A single ten is said without いち: 3416 is さんぜんよんひゃくじゅうろく, while 3456 ends in ごじゅうろく.
        out += (tens == 1 ? QString() : QString::fromUtf16(digitWords[tens])) + QStringLiteral("じゅう");
    }
    if (g % 10 > 0) {
        out += QString::fromUtf16(digitWords[g % 10]);
    }
    return out;
}

// n with its counter.
QString counted(quint64 n, const Counter *counter)
{
    if (!counter) {
        return NumberReader::reading(n);
    }
    const QString kana = QString::fromUtf16(counter->kana);
    // Looked up before the regular joins, which would turn 20日 into にじゅうにち instead of はつか.
    for (const WholeForm &w : wholeForms) {
        if (w.n == n && QStringView(w.counter) == QStringView(counter->text)) {
            return QString::fromUtf16(w.reading);
        }
    }
    if (n == 0) {
        return QString::fromUtf16(digitWords[0]) + kana;
    }
    // From here on the lowest place that is not zero decides the join, so the places are tested
    // from the ones upwards. For 23分 the head is にじゅう and the form for 3 is さんぷん.
    const int ones = int(n % 10);
    if (ones > 0) {
        // A single digit gets an empty head, because reading(0) would put ぜろ in front of it.
        const QString head = n > 9 ? NumberReader::reading(n - quint64(ones)) : QString();
        const char16_t *form = counter->ones[ones - 1];
        return head + (form ? QString::fromUtf16(form) : QString::fromUtf16(digitWords[ones]) + kana);
    }
    QString number = NumberReader::reading(n);
    const int tens = int((n / 10) % 10);
    const int hundreds = int((n / 100) % 10);
    if (tens > 0) {
        // 20分: にじゅう loses its last three characters, and に + じゅっぷん gives にじゅっぷん. The form brings
        // its own じゅ, so without the chop the ten would be said twice.
        if (counter->ten) {
            number.chop(3); // じゅう
            return number + QString::fromUtf16(counter->ten);
        }
        return number + kana;
    }
    if (hundreds > 0) {
        // 300分: さんびゃく without its く, then っぷん, gives さんびゃっぷん.
        if (counter->hundred) {
            number.chop(1); // く of ひゃく
            return number + QString::fromUtf16(counter->hundred);
        }
        return number + kana;
    }
    // The number ends in a thousand or a larger unit here: 1000分 is せんぷん by its large form, while
    // 1000円 has none and is せんえん.
    return number + (counter->large ? QString::fromUtf16(counter->large) : kana);
}

const Counter *counterAt(const QString &text, qsizetype pos)
{
    const QStringView rest = QStringView(text).mid(pos);
    const Counter *best = nullptr;
    qsizetype bestLength = 0;
    for (const Counter &c : counters) {
        const QStringView name(c.text);
        // Strictly longer, so of two rows with the same text the first would count.
        if (name.size() > bestLength && rest.startsWith(name)) {
            best = &c;
            bestLength = name.size();
        }
    }
    return best;
}

// The counters after which numbers in kanji are counted too, since the word
// reader counts them without the sound change (四丁目 しちょうめ, 一ヶ月
// いちかげつ, 一区 いちく, 八線 はちせん).
const char16_t *const kanjiCounted[] = {u"丁目", u"区",   u"線",   u"号",   u"ヶ所",
                                        u"ヶ月", u"ヶ国", u"か所", u"か月", u"箇所"};

bool isKanjiNumeral(QChar c)
{
    return kanjiDigit(c) >= 0 || c == QChar(u'十') || c == QChar(u'百') || c == QChar(u'千');
}

// The longest number in kanji that is counted: 九千九百九十九 has seven
// characters, and a longer run is no number a passenger hears counted. The
// bound keeps the look at every place of a long run of kanji numerals short,
// so that reading it takes time in proportion to its length.
constexpr qsizetype MaxKanjiNumberLength = 16;

// The kanji number at pos (一, 十, 二十三 ...) when one of kanjiCounted
// follows it.
qsizetype kanjiNumberBeforeCounter(const QString &text, qsizetype pos, quint64 *value)
{
    // Without this, a call at the 三 of 二十三丁目 would read it as 3.
    if (pos > 0 && isKanjiNumeral(text[pos - 1])) {
        return 0; // a number starts where its numerals do
    }
    // total holds the parts closed by a unit, current the digits since the last one: 二十三 makes
    // current 2, total 20, then current 3, so 23. Digits in a row count by place, so 二三 is 23 as
    // well.
    quint64 total = 0;
    quint64 current = 0;
    bool any = false;
    qsizetype i = pos;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        const int d = kanjiDigit(c);
        // Tested before the character is added: sixteen numerals pass, and a seventeenth gives up.
        if (i - pos == MaxKanjiNumberLength && isKanjiNumeral(c)) {
            return 0;
        }
        if (d >= 0) {
            current = current * 10 + quint64(d);
        } else if (c == QChar(u'十') || c == QChar(u'百') || c == QChar(u'千')) {
            const quint64 unit = c == QChar(u'十') ? 10 : c == QChar(u'百') ? 100 : 1000;
            // A unit with no digit before it counts once: 百二十 is 100 + 2 * 10 = 120.
            total += (current == 0 ? 1 : current) * unit;
            current = 0;
        } else {
            break;
        }
        any = true;
    }
    if (!any) {
        return 0;
    }
    const QStringView rest = QStringView(text).mid(i);
    // Only the start of the rest is compared, so 号 lets 三号車 through too; counterAt() then finds
    // the longer 号車.
    if (std::none_of(std::begin(kanjiCounted), std::end(kanjiCounted),
                     [&](const char16_t *c) { return rest.startsWith(c); })) {
        return 0;
    }
    *value = total + current;
    return i - pos;
}

} // namespace

QString NumberReader::reading(quint64 n)
{
    if (n == 0) {
        return QString::fromUtf16(digitWords[0]);
    }
    static const char16_t *const units[] = {u"", u"まん", u"おく", u"ちょう"};
    QString out;
    // One group of four digits a turn, from ちょう down to the ones. A group of zero drops out
    // together with its unit: 100005000 has the groups 1, 0 and 5000 and is read いちおくごせん.
    for (int u = 3; u >= 0; --u) {
        quint64 scale = 1;
        for (int k = 0; k < u; ++k) {
            scale *= 10000;
        }
        const int g = int((n / scale) % 10000);
        if (g > 0) {
            out += groupReading(g) + QString::fromUtf16(units[u]);
        }
    }
    return out;
}

qsizetype NumberReader::match(const QString &text, qsizetype pos, QString *reading)
{
    if (pos < 0 || pos >= text.size()) {
        return 0;
    }
    qsizetype i = pos;
    QString prefix;
    // 第 is taken only with a digit right behind it: 第3 is だいさん. It counts in the returned length.
    if (text[i] == QChar(u'第') && i + 1 < text.size() && isDigit(text[i + 1])) {
        prefix = QStringLiteral("だい");
        ++i;
    }

    quint64 kanjiValue = 0;
    if (const qsizetype length = kanjiNumberBeforeCounter(text, i, &kanjiValue)) {
        i += length;
        // Never null, because each word of kanjiCounted is also a row of counters; a word added
        // there needs its row here too, or the length below would read through a null pointer. 四丁目
        // gives the value 4, the reading よんちょうめ and the length 3.
        const Counter *counter = counterAt(text, i);
        if (reading) {
            *reading = prefix + counted(kanjiValue, counter);
        }
        return i + qsizetype(QStringView(counter->text).size()) - pos;
    }

    if (!isDigit(text[i])) {
        return 0;
    }
    // The digits, with group separators before each three.
    QString digits;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            digits += text[i++];
            continue;
        }
        const QChar c = text[i];
        const bool separator = c == QLatin1Char(',') || c == QChar(u'、');
        // Exactly three digits must follow the separator: 1,500 is 1500, while 1,50 and 1,5000 end
        // the number at 1 and leave the rest to the caller.
        if (separator && i + 3 < text.size() && isDigit(text[i + 1]) && isDigit(text[i + 2]) && isDigit(text[i + 3])
            && (i + 4 >= text.size() || !isDigit(text[i + 4]))) {
            ++i;
            continue;
        }
        break;
    }

    QString spoken;
    const Counter *counter = nullptr;
    // A clock time, 8:05 or 12:30.
    if (digits.size() <= 2 && i + 2 < text.size() && text[i] == QLatin1Char(':') && isDigit(text[i + 1])
        && isDigit(text[i + 2]) && (i + 3 >= text.size() || !isDigit(text[i + 3]))) {
        const quint64 hours = digits.toULongLong();
        const quint64 minutes = quint64(text[i + 1].unicode() - u'0') * 10 + quint64(text[i + 2].unicode() - u'0');
        // 8:05 is はちじごふん, and 8:00 just はちじ. 25:00 fails the range and falls through to the
        // branches below, where 25 is read as a plain number and the colon ends it.
        if (hours <= 24 && minutes < 60) {
            // The result points into the static counters table, not into the temporary string, so
            // it stays valid.
            spoken = counted(hours, counterAt(QStringLiteral("時"), 0));
            if (minutes > 0) {
                spoken += counted(minutes, counterAt(QStringLiteral("分"), 0));
            }
            if (reading) {
                *reading = prefix + spoken;
            }
            return i + 3 - pos;
        }
    }
    // As a number, 007 would lose its zeros; digit by digit it is ぜろぜろなな. More than 16 digits are
    // beyond what reading() can say. counter stays null, so a counter after such a run is left in
    // the text.
    if ((digits.size() > 1 && digits[0] == QLatin1Char('0')) || digits.size() > 16) {
        for (const QChar d : digits) {
            spoken += QString::fromUtf16(digitWords[d.unicode() - u'0']);
        }
    } else if (i + 1 < text.size() && text[i] == QLatin1Char('.') && isDigit(text[i + 1])) {
        // A decimal: the fraction digit by digit (1.5 いってんご).
        QString whole = NumberReader::reading(digits.toULongLong());
        // The last sound doubles before てん: 8.5 is はってんご and 100.5 ひゃってんご, while 10.5 ends in う
        // and stays じゅうてんご.
        if (whole.endsWith(u'ち') || whole.endsWith(u'く')) {
            whole.chop(1);
            whole += QStringLiteral("っ");
        }
        spoken = whole + QStringLiteral("てん");
        ++i;
        // Zeros in the fraction are said too: 1.05 is いってんぜろご.
        while (i < text.size() && isDigit(text[i])) {
            spoken += QString::fromUtf16(digitWords[text[i++].unicode() - u'0']);
        }
    } else {
        quint64 value = digits.toULongLong();
        // 1万, 2億, 1万5000
        if (i < text.size() && (text[i] == QChar(u'万') || text[i] == QChar(u'億'))) {
            const quint64 scale = text[i] == QChar(u'万') ? 10000ULL : 100000000ULL;
            // Dividing the limit avoids overflow in the product, and leaves room for a rest below
            // scale: 999999999999万9999 is exactly MaxCounted. Beyond the limit the unit stays
            // unread in the text.
            if (value <= MaxCounted / scale) {
                value *= scale;
                ++i;
                QString rest;
                qsizetype j = i;
                while (j < text.size() && isDigit(text[j]) && rest.size() < 8) {
                    rest += text[j++];
                }
                // 1万5000 is 10000 + 5000 = 15000. In 1万20000 the rest is not below the unit, so i
                // stays put and only 1万 is read.
                if (!rest.isEmpty() && rest.toULongLong() < scale) {
                    value += rest.toULongLong();
                    i = j;
                }
            }
        }
        counter = counterAt(text, i);
        spoken = counted(value, counter);
        // One day of a ticket or a stay, not the first of the month.
        const QStringView after = QStringView(text).mid(i + (counter ? QStringView(counter->text).size() : 0));
        // counted() has already given ついたち from wholeForms, so the reading is replaced here: 1日乗車券
        // starts with いちにち. Only 1日 is taken; the word after it is looked at but left in the text.
        if (value == 1 && counter && QStringView(counter->text) == u"日"
            && (after.startsWith(u"乗車券") || after.startsWith(u"券") || after.startsWith(u"間"))) {
            spoken = QStringLiteral("いちにち");
        }
    }
    // Only the branch for whole numbers sets counter, so the other readings end at their last
    // digit.
    if (counter) {
        i += QStringView(counter->text).size();
    }
    if (reading) {
        *reading = prefix + spoken;
    }
    // Counted from pos, so 第, the group separators and the counter are all included, and the
    // caller can go on right behind them.
    return i - pos;
}

} // namespace mireka
