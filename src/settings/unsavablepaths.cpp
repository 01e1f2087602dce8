/*
 * Finds the characters that code page 932 would lose or change and words the refusal. check()
 * keeps a field only when charactersOf() finds something, and message() lists the kept fields,
 * converting each character once more to tell a lost one from one that turns into another.
 */
#include "settings/unsavablepaths.h"

#include "reslib/cp932.h"

namespace mireka {

namespace {

// "U+" without the prefix: 00E9, 1F68C.
QString codePoint(const QString &character)
{
    // rightJustified() pads to four digits but does not cut: E9 becomes 00E9, while 1F68C keeps
    // its five.
    return QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

} // namespace

QStringList UnsavablePaths::charactersOf(const QString &text)
{
    QStringList found;
    // Text that survives the round trip as a whole skips the search by character.
    if (cp932::roundTrips(text)) {
        return found;
    }
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair is taken as one character of length 2, so U+1F68C is tested and shown
        // whole; an unpaired surrogate is tested alone.
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QString character = text.mid(i, length);
        i += length;
        if (!found.contains(character) && !cp932::roundTrips(character)) {
            found << character;
        }
    }
    return found;
}

bool UnsavablePaths::check(const QString &field, const QString &text)
{
    const QStringList characters = charactersOf(text);
    if (characters.isEmpty()) {
        return false;
    }
    m_entries.push_back({field, characters});
    return true;
}

QStringList UnsavablePaths::fields() const
{
    QStringList names;
    for (const Entry &e : m_entries) {
        names << e.field;
    }
    return names;
}

MessageRequest UnsavablePaths::message() const
{
    QString text = QStringLiteral("設定ファイルに保存できない文字を含むパスは指定できません。\r\n"
                                  "次の項目は元の値に戻しました。\r\n");
    for (const Entry &e : m_entries) {
        QStringList shown;
        for (const QString &c : e.characters) {
            // A character with another's form is named with the one it
            // would come back as.
            const QString back = cp932::canEncode(c) ? cp932::roundTrip(c) : QString();
            // back is empty for a character that canEncode() refuses, which is then shown without
            // a replacement.
            if (back.isEmpty()) {
                shown << QStringLiteral("「%1」(U+%2)").arg(c, codePoint(c));
            } else {
                shown << QStringLiteral("「%1」(U+%2、「%3」(U+%4)に変わります)")
                             .arg(c, codePoint(c), back, codePoint(back));
            }
        }
        text += QStringLiteral("\r\n%1：%2").arg(e.field, shown.join(QStringLiteral("、")));
    }
    MessageRequest request;
    request.text = text;
    request.icon = MessageIcon::Exclamation;
    request.buttons = MessageButtons::Ok;
    return request;
}

} // namespace mireka
