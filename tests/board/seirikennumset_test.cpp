// Ticket-number labels: the texts and label 1's face of every numbering
// style, the list texts, and the failure message.
#include "board/boardfonts.h"
#include "board/seirikennumset.h"
#include "support/fakemodalhost.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>

#include <map>
#include <stdexcept>

namespace mireka {
namespace {

// Records what SeirikenNumSet writes; can fail at one label to show that a
// failure ends the layout.
class RecordingLabels : public SeirikenLabels
{
public:
    // Each label starts with a text of its own, "old1" to "old30", so a test can tell a label that
    // was never written from one that was written blank.
    RecordingLabels()
    {
        for (int i = 1; i <= 30; ++i) {
            texts[i] = QStringLiteral("old%1").arg(i);
        }
    }
    // Counting the calls shows that the face was set even where no label text is written.
    void setLabel1Font(SeirikenFont font) override
    {
        label1Font = font;
        ++fontCalls;
    }
    // The throw comes before anything is recorded, so the failing label keeps its old text and
    // does not appear in the write order.
    void setLabelText(int index, const QString &text) override
    {
        // Labels are numbered from 1, so the default failAt of 0 matches none of them and every
        // write succeeds.
        if (index == failAt) {
            if (failWithBadAlloc) {
                throw std::bad_alloc();
            }
            throw std::runtime_error("label write failed");
        }
        texts[index] = text;
        order.push_back(index);
    }

    // Keyed by label number from 1. Reading a missing key with [] would insert an empty text,
    // which is why the constructor fills all 30.
    std::map<int, QString> texts;
    // Label numbers in the order they were written. A label written twice appears twice, which the
    // texts alone would not show.
    std::vector<int> order;
    // Starts as the face that style 0 does not use, so finding Numeral afterwards proves that
    // setLabel1Font was called.
    SeirikenFont label1Font = SeirikenFont::PGothic;
    int fontCalls = 0;
    int failAt = 0;
    bool failWithBadAlloc = false;
};

// One numbering style with the texts expected at four labels: label 1 may hold a word, label 2
// holds the first number after it, label 10 is where one digit can turn into two, and label 30 is
// the last.
struct StyleCase {
    int style;
    bool pad;
    SeirikenFont font;
    const char16_t *label1;
    const char16_t *label2;
    const char16_t *label10;
    const char16_t *label30;
};

// From label 2 on, styles 0, 3, 5, 7, 9 and 11 show the label's own number and the others show one
// less: label 10 reads 10 in style 3 but 9 in style 2, or 09 when padded. Padding leaves the words
// and blanks of label 1 alone.
const StyleCase kStyleCases[] = {
    {0, false, SeirikenFont::Numeral, u"１", u"２", u"１０", u"３０"},
    {0, true, SeirikenFont::Numeral, u"０１", u"０２", u"１０", u"３０"},
    {1, false, SeirikenFont::Numeral, u"０", u"１", u"９", u"２９"},
    {1, true, SeirikenFont::Numeral, u"００", u"０１", u"０９", u"２９"},
    {2, false, SeirikenFont::PGothic, u"な し", u"１", u"９", u"２９"},
    {2, true, SeirikenFont::PGothic, u"な し", u"０１", u"０９", u"２９"},
    {3, false, SeirikenFont::PGothic, u"な し", u"２", u"１０", u"３０"},
    {3, true, SeirikenFont::PGothic, u"な し", u"０２", u"１０", u"３０"},
    {4, false, SeirikenFont::PGothic, u"無 券", u"１", u"９", u"２９"},
    {4, true, SeirikenFont::PGothic, u"無 券", u"０１", u"０９", u"２９"},
    {5, false, SeirikenFont::PGothic, u"無 券", u"２", u"１０", u"３０"},
    {5, true, SeirikenFont::PGothic, u"無 券", u"０２", u"１０", u"３０"},
    {6, false, SeirikenFont::PGothic, u"券なし", u"１", u"９", u"２９"},
    {6, true, SeirikenFont::PGothic, u"券なし", u"０１", u"０９", u"２９"},
    {7, false, SeirikenFont::PGothic, u"券なし", u"２", u"１０", u"３０"},
    {7, true, SeirikenFont::PGothic, u"券なし", u"０２", u"１０", u"３０"},
    {8, false, SeirikenFont::PGothic, u"券無し", u"１", u"９", u"２９"},
    {8, true, SeirikenFont::PGothic, u"券無し", u"０１", u"０９", u"２９"},
    {9, false, SeirikenFont::PGothic, u"券無し", u"２", u"１０", u"３０"},
    {9, true, SeirikenFont::PGothic, u"券無し", u"０２", u"１０", u"３０"},
    {10, false, SeirikenFont::PGothic, u"", u"１", u"９", u"２９"},
    {10, true, SeirikenFont::PGothic, u"", u"０１", u"０９", u"２９"},
    {11, false, SeirikenFont::PGothic, u"", u"２", u"１０", u"３０"},
    {11, true, SeirikenFont::PGothic, u"", u"０２", u"１０", u"３０"},
};

TEST(SeirikenNumSet, EveryStyleWithAndWithoutPadding)
{
    for (const StyleCase &c : kStyleCases) {
        SCOPED_TRACE(testing::Message() << "style " << c.style << " pad " << c.pad);
        RecordingLabels labels;
        test::FakeModalHost host;
        // The padding argument is a number, not a bool: -1 turns it on and 0 turns it off.
        SeirikenNumSet(labels, host, qint16(c.style), c.pad ? -1 : 0);
        EXPECT_EQ(labels.label1Font, c.font);
        EXPECT_EQ(labels.texts[1], QString::fromUtf16(c.label1));
        EXPECT_EQ(labels.texts[2], QString::fromUtf16(c.label2));
        EXPECT_EQ(labels.texts[10], QString::fromUtf16(c.label10));
        EXPECT_EQ(labels.texts[30], QString::fromUtf16(c.label30));
        // Thirty writes in all, so no label is written a second time on the way to its final text.
        EXPECT_EQ(labels.order.size(), 30u);
        EXPECT_TRUE(host.messages.empty());
    }
}

TEST(SeirikenNumSet, LabelsAreConsecutiveFullWidthNumbers)
{
    RecordingLabels labels;
    test::FakeModalHost host;
    SeirikenNumSet(labels, host, 0, 0);
    for (int i = 1; i <= 30; ++i) {
        QString ascii;
        // Full-width digits run from U+FF10 to U+FF19, so subtracting U+FF10 and adding '0' gives
        // the ASCII digit: U+FF13 becomes '3'. Any other character, a space included, ends the
        // test.
        for (QChar c : labels.texts[i]) {
            ASSERT_TRUE(c.unicode() >= 0xFF10 && c.unicode() <= 0xFF19) << i;
            ascii += QChar(char16_t(c.unicode() - 0xFF10 + '0'));
        }
        EXPECT_EQ(ascii, QString::number(i));
    }
}

TEST(SeirikenNumSet, NegativeStyleOnlyResetsLabel1Face)
{
    RecordingLabels labels;
    test::FakeModalHost host;
    SeirikenNumSet(labels, host, -1, -1);
    EXPECT_EQ(labels.fontCalls, 1);
    EXPECT_EQ(labels.label1Font, SeirikenFont::Numeral);
    // An empty order rules out even a write that would have put the same text back.
    EXPECT_TRUE(labels.order.empty());
    EXPECT_EQ(labels.texts[1], QStringLiteral("old1"));
    EXPECT_EQ(labels.texts[30], QStringLiteral("old30"));
}

TEST(SeirikenNumSet, StyleAboveElevenBlanksLabel1Only)
{
    RecordingLabels labels;
    test::FakeModalHost host;
    SeirikenNumSet(labels, host, 12, 0);
    EXPECT_EQ(labels.label1Font, SeirikenFont::PGothic);
    // QString treats null and empty texts as equal, so this holds for either kind of blank.
    EXPECT_EQ(labels.texts[1], QString());
    EXPECT_EQ(labels.order, std::vector<int>{1});
    EXPECT_EQ(labels.texts[2], QStringLiteral("old2"));
}

TEST(SeirikenNumSet, BackFromStyle4ToStyle0RestoresLabel1)
{
    // Both calls share one set of labels, so the second has to replace the word and the face left
    // by the first.
    RecordingLabels labels;
    test::FakeModalHost host;
    SeirikenNumSet(labels, host, 4, 0);
    ASSERT_EQ(labels.texts[1], QStringLiteral("無 券"));
    SeirikenNumSet(labels, host, 0, 0);
    EXPECT_EQ(labels.label1Font, SeirikenFont::Numeral);
    EXPECT_EQ(labels.texts[1], QStringLiteral("１"));
}

TEST(SeirikenNumSet, FailureEndsLayoutAndShowsMessage)
{
    struct FailureCase {
        bool badAlloc;
        const char16_t *text;
    };
    const FailureCase cases[] = {
        {false,
         u"エラーです！\r\n\r\nコード：51\r\n\r\n内容：label write failed\r\n\r\nモジュール：IniIO-SeirikenNumSet( )"},
        {true,
         u"エラーです！\r\n\r\nコード：7\r\n\r\n内容：メモリが不足しています。\r\n\r\nモジュール：IniIO-SeirikenNumSet("
         u" )"},
    };
    for (const FailureCase &c : cases) {
        RecordingLabels labels;
        // Labels 1 to 4 are written before the exception at label 5 stops the loop, and label 6 is
        // never reached.
        labels.failAt = 5;
        labels.failWithBadAlloc = c.badAlloc;
        test::FakeModalHost host;
        SeirikenNumSet(labels, host, 0, 0);
        // Has to be an ASSERT, because the lines below index messages[0].
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, QString::fromUtf16(c.text));
        EXPECT_EQ(host.messages[0].caption, QStringLiteral("エラー！"));
        EXPECT_EQ(host.messages[0].icon, MessageIcon::Critical);
        EXPECT_EQ(host.messages[0].buttons, MessageButtons::Ok);
        // Written labels keep their new texts, the rest stay.
        EXPECT_EQ(labels.texts[4], QStringLiteral("４"));
        EXPECT_EQ(labels.texts[5], QStringLiteral("old5"));
        EXPECT_EQ(labels.texts[6], QStringLiteral("old6"));
    }
}

TEST(SeirikenStyles, ListTexts)
{
    // The position in the list is the style number, in the same order as the style table above.
    const QStringList expected = {
        QStringLiteral("1,2,3... 30 （既定の表示）"), QStringLiteral("0,1,2... 29"),
        QStringLiteral("「なし」、1,2... 29"),        QStringLiteral("「なし」、2,3... 30"),
        QStringLiteral("「無券」、1,2... 29"),        QStringLiteral("「無券」、2,3... 30"),
        QStringLiteral("「券なし」、1,2... 29"),      QStringLiteral("「券なし」、2,3... 30"),
        QStringLiteral("「券無し」、1,2... 29"),      QStringLiteral("「券無し」、2,3... 30"),
        QStringLiteral("(無地)、1,2... 29"),          QStringLiteral("(無地)、2,3... 30"),
    };
    EXPECT_EQ(seirikenStyleListTexts(), expected);
}

// Padding fills up to two digits: 7 becomes 07 and 0 becomes 00, while 12 is already wide enough.
TEST(SeirikenStyles, NumberText)
{
    EXPECT_EQ(seirikenNumberText(7, false), QStringLiteral("７"));
    EXPECT_EQ(seirikenNumberText(7, true), QStringLiteral("０７"));
    EXPECT_EQ(seirikenNumberText(12, true), QStringLiteral("１２"));
    EXPECT_EQ(seirikenNumberText(0, true), QStringLiteral("００"));
    EXPECT_EQ(seirikenNumberText(0, false), QStringLiteral("０"));
}

// The faces are asked for by their own names and fall back to installed
// faces that draw the full-width digits and the words.
TEST(BoardFonts, NamedFacesWithWorkingSubstitutes)
{
    struct FaceCase {
        SeirikenFont face;
        const char16_t *name;
        const char16_t *sample;
    };
    const FaceCase cases[] = {
        {SeirikenFont::Numeral, NumeralFaceName, u"０１２３４５６７８９"},
        {SeirikenFont::PGothic, PGothicFaceName, u"な無券し"},
    };
    for (const FaceCase &c : cases) {
        const QFont font = seirikenFont(c.face);
        // family() gives back the name that was asked for, whether or not that face is installed;
        // QFontInfo below reports the face really used.
        EXPECT_EQ(font.family(), QString::fromUtf16(c.name));
        EXPECT_TRUE(font.bold());
        EXPECT_EQ(font.pixelSize(), 16);
        const QFontInfo info(font);
        // The face in use must be one of the font's own listed families, not one the system picked
        // outside that list.
        EXPECT_TRUE(font.families().contains(info.family())) << info.family().toStdString();
        const QFontMetrics metrics(font);
        for (QChar ch : QString::fromUtf16(c.sample)) {
            EXPECT_TRUE(metrics.inFont(ch)) << int(ch.unicode());
        }
    }
}

} // namespace
} // namespace mireka
