#pragma once

#include <QList>
#include <QString>

class QFontMetrics;

namespace mireka {

// Line breaking of the dialog's wrapped captions, in the manner of the
// program's original face: Japanese text breaks between any two characters
// (closing punctuation and small kana never start a line, opening brackets
// never end one), Latin words stay whole, and blanks are kept as they are
// typed: a run of blanks takes its width and may run on over the line end,
// because some captions use runs of blanks to leave room for a list that
// lies on top of them. A word that would just miss the end of the line after
// a run of blanks takes back up to a tenth of that run, so that a wider face
// keeps the words where the blanks meant them to be.
struct CaptionFragment {
    QString text;
    int x = 0; // pixels from the left edge
    int line = 0; // 0-based
};

struct CaptionLayout {
    QList<CaptionFragment> fragments; // blanks are not listed
    int lineCount = 0;
};

CaptionLayout layoutCaption(const QString &text, const QFontMetrics &metrics, int width);

} // namespace mireka
