#include "seirikenstyles.h"

namespace mireka {

namespace {

// "な し" and "無 券" hold an ordinary space; the last two styles print no
// word at all on label 1 (an empty text, not "no word").
const std::array<SeirikenStyle, SeirikenStyleCount> kStyles = {{
    {u"1,2,3...", 30, nullptr},
    {u"0,1,2...", 29, nullptr},
    {u"「なし」、1,2...", 29, u"な し"},
    {u"「なし」、2,3...", 30, u"な し"},
    {u"「無券」、1,2...", 29, u"無 券"},
    {u"「無券」、2,3...", 30, u"無 券"},
    {u"「券なし」、1,2...", 29, u"券なし"},
    {u"「券なし」、2,3...", 30, u"券なし"},
    {u"「券無し」、1,2...", 29, u"券無し"},
    {u"「券無し」、2,3...", 30, u"券無し"},
    {u"(無地)、1,2...", 29, u""},
    {u"(無地)、2,3...", 30, u""},
}};

const char16_t kDefaultSuffix[] = u" （既定の表示）";

} // namespace

const std::array<SeirikenStyle, SeirikenStyleCount> &seirikenStyles()
{
    return kStyles;
}

QStringList seirikenStyleListTexts()
{
    QStringList items;
    for (std::size_t i = 0; i < kStyles.size(); ++i) {
        QString item = QString::fromUtf16(kStyles[i].listPiece) + u' ' + QString::number(kStyles[i].lastNumber);
        if (i == 0) {
            item += QString::fromUtf16(kDefaultSuffix);
        }
        items << item;
    }
    return items;
}

QString seirikenNumberText(int number, bool zeroPad)
{
    QString text = zeroPad ? QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) : QString::number(number);
    for (QChar &c : text) {
        // Printable ASCII has its full-width twin 0xFEE0 higher.
        if (c.unicode() >= 0x21 && c.unicode() <= 0x7E) {
            c = QChar(char16_t(c.unicode() + 0xFEE0));
        }
    }
    return text;
}

SeirikenLayout seirikenLayout(int style, bool zeroPad)
{
    SeirikenLayout layout;
    if (style < 2) {
        layout.label1Font = SeirikenFont::Numeral;
    } else {
        layout.label1Font = SeirikenFont::PGothic;
        layout.texts[1] =
            style < SeirikenStyleCount ? QString::fromUtf16(kStyles[std::size_t(style)].label1Word) : QString();
    }
    if (style < 0 || style >= SeirikenStyleCount) {
        return layout;
    }
    // Label 30 shows the last number; every label to its left one less.
    const int offset = kStyles[std::size_t(style)].lastNumber - FareCellCount;
    const int firstNumbered = kStyles[std::size_t(style)].label1Word ? 2 : 1;
    for (int label = firstNumbered; label <= FareCellCount; ++label) {
        layout.texts[std::size_t(label)] = seirikenNumberText(label + offset, zeroPad);
    }
    return layout;
}

} // namespace mireka
