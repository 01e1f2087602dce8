/*
 * Bounds the text of an announcement and cuts its reading into pieces for synthesis. spokenPart
 * works on the text as written, split on the reading, so the two limits count different strings.
 * split gathers characters in one buffer and empties it at a sentence end or, once it is full, at
 * the latest clause mark before that point.
 */
#include "sound/speechpieces.h"

#include "sound/speechtext.h"

#include <algorithm>

namespace mireka::speechpieces {

namespace {

bool endsSentence(QChar c)
{
    static const QString ends = QStringLiteral("。！？!?\n");
    return ends.contains(c);
}

bool endsClause(QChar c)
{
    static const QString ends = QStringLiteral("、，, 　");
    return ends.contains(c);
}

} // namespace

QString spokenPart(const QString &text)
{
    if (text.size() <= speechtext::kMaxSpokenCharacters) {
        return text;
    }
    qsizetype length = speechtext::kMaxSpokenCharacters;
    // A pair at indexes 999 and 1000 would lose its second half, so it is left out whole and 999
    // units remain.
    if (text.at(length - 1).isHighSurrogate()) {
        --length;
    }
    return text.left(length);
}

QStringList split(const QString &reading, int maxLength)
{
    QStringList pieces;
    QString current;
    // A piece of only blanks and marks would be synthesised as silence.
    auto keep = [&pieces](const QString &piece) {
        // isLetterOrNumber is false for half of a surrogate pair, so surrogates are accepted by
        // themselves; otherwise a piece of only rare kanji would be dropped.
        if (std::any_of(piece.begin(), piece.end(), [](QChar c) { return c.isLetterOrNumber() || c.isSurrogate(); })) {
            pieces << piece.trimmed();
        }
    };
    for (const QChar c : reading) {
        current += c;
        if (endsSentence(c)) {
            keep(current);
            current.clear();
        } else if (current.size() >= qMax(maxLength, 2) && !c.isHighSurrogate()) {
            // The buffer is full, so look back for a clause mark: with maxLength 5, "あい、うえ" is cut
            // after index 2 and "うえ" opens the next piece. Index 0 is not tested; a mark there
            // counts as none.
            qsizetype cut = current.size() - 1;
            while (cut > 0 && !endsClause(current.at(cut))) {
                --cut;
            }
            if (cut == 0) {
                cut = current.size() - 1;
            }
            keep(current.left(cut + 1));
            current = current.mid(cut + 1);
        }
    }
    keep(current);
    return pieces;
}

} // namespace mireka::speechpieces
