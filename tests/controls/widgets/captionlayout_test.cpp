// Line breaking of the dialog's wrapped captions.
#include "controls/widgets/captionlayout.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>

#include <algorithm>

namespace mireka {
namespace {

// The size is set in pixels, not points, so the widths used in the tests do not shift with the
// screen's resolution.
QFont dialogFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAPGothic")});
    font.setPixelSize(12);
    return font;
}

// The lines as text (blanks dropped), for reading the breaks.
QStringList lines(const CaptionLayout &layout)
{
    // One entry per line of the layout: a line that holds only blanks has no fragment and stays an
    // empty string.
    QStringList out(layout.lineCount);
    for (const CaptionFragment &f : layout.fragments) {
        out[f.line] += f.text;
    }
    return out;
}

// A run of blanks yields no fragment, but it still uses up width and lines, and so decides the x
// and line of the text after it.
TEST(CaptionLayout, BlankRunsLeaveRoomWhereTheyWereTyped)
{
    // Combo1 lies on the second and third lines of this caption, at its left:
    // 列目 must end the third line to the right of the list, and のデータが、
    // start a line below it.
    const QString caption = QStringLiteral("運賃データの") + QString(24, u' ') + QString(9, QChar(0x3000))
        + QStringLiteral("列目") + QString(21, u' ') + QStringLiteral("のデータが、");
    const QFontMetrics metrics(dialogFont());
    const CaptionLayout layout = layoutCaption(caption, metrics, 88);
    ASSERT_EQ(layout.fragments.size(), 3);
    EXPECT_EQ(layout.fragments[0].text, QStringLiteral("運賃データの"));
    EXPECT_EQ(layout.fragments[0].line, 0);
    EXPECT_EQ(layout.fragments[1].text, QStringLiteral("列目"));
    EXPECT_EQ(layout.fragments[1].line, 2);
    // The right edge of the text falls exactly on the caption width of 88 px, so x depends on the
    // blanks before it.
    EXPECT_EQ(layout.fragments[1].x + metrics.horizontalAdvance(QStringLiteral("列目")), 88);
    EXPECT_EQ(layout.fragments[2].text, QStringLiteral("のデータが、"));
    EXPECT_EQ(layout.fragments[2].line, 4);
    EXPECT_EQ(layout.fragments[2].x, 0);
    EXPECT_EQ(layout.lineCount, 5);
}

TEST(CaptionLayout, JapaneseBreaksBetweenCharactersButNotBeforeClosingMarks)
{
    const QString text = QStringLiteral("※ユーザーパネルには、現在の機種に対応の画像をご使用ください。大きいパネルの場"
                                        "合、はみ出た部分（右・下）が切り取られます。");
    const QFontMetrics metrics(dialogFont());
    for (int width : {60, 97, 150, 217, 300}) {
        const CaptionLayout layout = layoutCaption(text, metrics, width);
        const QStringList broken = lines(layout);
        // The text has no blanks, so the joined lines must give it back whole, with nothing lost
        // or doubled at a break.
        EXPECT_EQ(broken.join(QString()), text) << width;
        for (const QString &line : broken) {
            // A closing mark may not hang over the edge either: when it does not fit, the
            // character before it has to move down with it.
            EXPECT_LE(metrics.horizontalAdvance(line), width) << width << " " << line.toStdString();
            for (QChar c : {QChar(u'、'), QChar(u'。'), QChar(u'）'), QChar(u'ー'), QChar(u'ょ')}) {
                EXPECT_FALSE(line.startsWith(c)) << width << " " << line.toStdString();
            }
            EXPECT_FALSE(line.endsWith(u'（')) << width;
        }
    }
}

TEST(CaptionLayout, LatinWordsStayWhole)
{
    const QFontMetrics metrics(dialogFont());
    const QStringList broken = lines(layoutCaption(QStringLiteral("整理券プラグイン(*.4SP)を選ぶ"), metrics, 110));
    // Without a break the next check would hold trivially, so the caption must really have been
    // wrapped at 110 px.
    ASSERT_GE(broken.size(), 2);
    EXPECT_TRUE(std::any_of(broken.begin(), broken.end(),
                            [](const QString &l) { return l.contains(QStringLiteral("(*.4SP)")); }));
}

TEST(CaptionLayout, EmptyAndFittingCaptions)
{
    const QFontMetrics metrics(dialogFont());
    // An empty caption takes no line at all, not one blank line.
    EXPECT_EQ(layoutCaption(QString(), metrics, 100).lineCount, 0);
    const CaptionLayout one = layoutCaption(QStringLiteral("背景色："), metrics, 100);
    EXPECT_EQ(one.lineCount, 1);
    ASSERT_EQ(one.fragments.size(), 1);
    EXPECT_EQ(one.fragments[0].x, 0);
}

} // namespace
} // namespace mireka
