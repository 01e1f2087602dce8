/*
 * Breaks a caption into positioned text fragments for a given pixel width. The text is first cut
 * into alternating runs of blanks and words, which a Layouter takes in order while it keeps the
 * current x and line. A blank run only moves that position and sets the slack the next word may
 * take back; a word is placed whole where it can be, else piece by piece.
 */
#include "controls/widgets/captionlayout.h"

#include <QFontMetrics>

#include <algorithm>

namespace mireka {

namespace {

bool isBlank(QChar c)
{
    // Any other character, a line feed included, stays part of a word.
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

// Characters that break anywhere (kana, kanji, full-width forms).
bool isWide(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x2E80 && u <= 0x9FFF) || (u >= 0xF900 && u <= 0xFAFF) || (u >= 0xFF00 && u <= 0xFFEF)
        || (u >= 0x3000 && u <= 0x303F);
}

bool noLineStart(QChar c)
{
    static const QString chars =
        QStringLiteral("、。，．・：；？！）］｝」』】〕〉》ー々ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ");
    return chars.contains(c);
}

bool noLineEnd(QChar c)
{
    static const QString chars = QStringLiteral("（［｛「『【〔〈《");
    return chars.contains(c);
}

struct Token {
    QString text;
    bool blank = false;
};

// Runs of blanks and words (what lies between them).
QList<Token> tokenize(const QString &text)
{
    QList<Token> tokens;
    qsizetype i = 0;
    while (i < text.size()) {
        const bool blank = isBlank(text.at(i));
        qsizetype end = i + 1;
        while (end < text.size() && isBlank(text.at(end)) == blank) {
            ++end;
        }
        tokens.append({text.mid(i, end - i), blank});
        i = end;
    }
    return tokens;
}

// The pieces a word may be broken into: one wide character (with the
// punctuation that may not be parted from it) or a run of Latin characters.
QStringList units(const QString &word)
{
    QStringList pieces;
    qsizetype i = 0;
    while (i < word.size()) {
        qsizetype end = i + 1;
        if (isWide(word.at(i))) {
            // Looks at the character before end, so an opening bracket pulls in its successor:
            // "「あ」い" gives "「あ」" and "い".
            while (end < word.size() && noLineEnd(word.at(end - 1))) {
                ++end;
            }
        } else {
            while (end < word.size() && !isWide(word.at(end))) {
                ++end;
            }
        }
        while (end < word.size() && noLineStart(word.at(end))) {
            ++end;
        }
        pieces << word.mid(i, end - i);
        i = end;
    }
    return pieces;
}

class Layouter
{
public:
    // The width is at least 1, because the loop in blank() would not end with a width of 0.
    Layouter(const QFontMetrics &metrics, int width)
        : m_metrics(metrics)
        , m_width(std::max(width, 1))
    {
    }

    void blank(const QString &run)
    {
        const int w = m_metrics.horizontalAdvance(run);
        int rest = w;
        // At x 80 of 100, a 50 px run uses 20 px here and leaves x at 30 on the next line.
        while (m_x + rest > m_width) {
            rest -= m_width - m_x;
            newLine();
        }
        m_x += rest;
        // Capped by the part of the run on this line, so that a word moved back cannot start left
        // of the line.
        m_slack = std::min(w / 10, rest);
        m_joinable = false;
    }

    void word(const QString &text)
    {
        m_joinable = false; // a new word is a fragment of its own
        const int w = m_metrics.horizontalAdvance(text);
        const int overflow = m_x + w - m_width;
        if (overflow <= 0) {
            place(text, w);
        } else if (overflow <= m_slack) {
            // Ends the word flush with the right edge: at x 62 of 100 after a 40 px run (slack 4),
            // a 41 px word overflows by 3 and starts at 59.
            m_x = m_width - w;
            place(text, w);
        } else if (m_x > 0 && w <= m_width) {
            newLine();
            place(text, w);
        } else {
            // Reached only by a word wider than a whole line. A piece that is itself too wide is
            // placed at the line start and runs past the edge.
            for (const QString &piece : units(text)) {
                const int pw = m_metrics.horizontalAdvance(piece);
                if (m_x > 0 && m_x + pw > m_width) {
                    newLine();
                }
                place(piece, pw);
            }
        }
        m_slack = 0;
    }

    CaptionLayout result(bool empty)
    {
        // Text of blanks alone has no fragments but still counts its lines.
        m_layout.lineCount = empty ? 0 : m_line + 1;
        return m_layout;
    }

private:
    void newLine()
    {
        ++m_line;
        m_x = 0;
    }

    void place(const QString &text, int w)
    {
        QList<CaptionFragment> &f = m_layout.fragments;
        // Pieces of one word on the same line merge into one fragment; a line change starts a new
        // one.
        if (!f.isEmpty() && f.last().line == m_line && m_joinable) {
            f.last().text += text;
        } else {
            f.append({text, m_x, m_line});
        }
        m_x += w;
        m_joinable = true;
    }

    // Held by reference, so the metrics must outlive the Layouter.
    const QFontMetrics &m_metrics;
    int m_width;
    int m_x = 0;
    int m_line = 0;
    int m_slack = 0; // what the blank run just before may give back
    bool m_joinable = false; // the next piece continues the last fragment
    CaptionLayout m_layout;
};

} // namespace

CaptionLayout layoutCaption(const QString &text, const QFontMetrics &metrics, int width)
{
    Layouter layouter(metrics, width);
    for (const Token &token : tokenize(text)) {
        if (token.blank) {
            layouter.blank(token.text);
        } else {
            layouter.word(token.text);
        }
    }
    return layouter.result(text.isEmpty());
}

} // namespace mireka
