#include "readingsfile.h"

#include "sound/speechtext.h"

#include <QHash>
#include <QStringDecoder>
#include <QStringList>

namespace mireka::readingsfile {

namespace {

// The word of a dictionary line: up to the first tab or comma, in the form
// the dictionary compares words in; empty for comments and blank lines.
// A line's text as the dictionary starts reading it: blanks and a
// byte-order mark dropped.
QString lineStart(const QString &line)
{
    QString t = line.trimmed();
    if (t.startsWith(QChar(0xFEFF))) {
        t = t.mid(1).trimmed();
    }
    return t;
}

QString wordOf(const QString &line)
{
    const QString t = lineStart(line);
    if (t.isEmpty() || t.startsWith(QLatin1Char('#'))) {
        return {};
    }
    qsizetype end = 0;
    while (end < t.size() && t[end] != QLatin1Char('\t') && t[end] != QLatin1Char(',')) {
        ++end;
    }
    if (end == t.size()) {
        return {};
    }
    return speechtext::normalize(t.left(end)).trimmed();
}

} // namespace

bool isComment(const QString &text)
{
    return lineStart(text).startsWith(QLatin1Char('#'));
}

bool isUtf8(const QByteArray &bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    return !utf8.hasError();
}

Merged merge(const QByteArray &existing, const std::vector<std::pair<QString, QString>> &entries)
{
    Merged result;
    const bool bom = existing.startsWith("\xEF\xBB\xBF");
    QString text = QString::fromUtf8(bom ? existing.mid(3) : existing);
    const QString eol = text.contains(QLatin1String("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    if (eol.size() == 2) {
        text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    }
    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty()) {
        lines.removeLast(); // the end of the last line
    }
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString word = wordOf(lines[i]);
        if (!word.isEmpty()) {
            at.insert(word, i); // the last line of a word is the one that counts
        }
    }
    for (const auto &[word, reading] : entries) {
        const QString line = word + QLatin1Char('\t') + reading;
        const QString key = speechtext::normalize(word).trimmed();
        if (key.isEmpty() || reading.trimmed().isEmpty()) {
            continue; // a line the dictionary would not read, added at every import
        }
        const auto it = at.constFind(key);
        if (it != at.constEnd()) {
            if (lines[*it] != line) {
                lines[*it] = line;
                ++result.replaced;
            }
            continue;
        }
        at.insert(key, lines.size());
        lines << line;
        ++result.added;
    }
    QString out = lines.join(eol);
    if (!lines.isEmpty()) {
        out += eol;
    }
    result.bytes = (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + out.toUtf8();
    return result;
}

} // namespace mireka::readingsfile
