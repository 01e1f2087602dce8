// The built-in panel picture compiled into the program: its size and the
// parts the board's controls rely on, and the drawing it is made from,
// which the board draws again at a larger scale.
#include "board/boardlayout.h"
#include "board/builtinpanel.h"
#include "board/gifwriter.h"
#include "board/panelpictureloader.h"

#include <QCryptographicHash>
#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdlib>

#include <gtest/gtest.h>

namespace mireka {
namespace {

class BuiltInPanel : public testing::Test
{
protected:
    QImage panel = builtInPanelPicture().convertToFormat(QImage::Format_RGB32);

    bool allPixels(const QRect &r, QColor color) const
    {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (panel.pixelColor(x, y) != color) {
                    ADD_FAILURE() << "pixel " << x << "," << y;
                    return false;
                }
            }
        }
        return true;
    }
};

TEST_F(BuiltInPanel, IsTheBoardsSize)
{
    ASSERT_FALSE(panel.isNull());
    EXPECT_EQ(panel.size(), BoardClientSize);
}

TEST_F(BuiltInPanel, IvoryMarginWithRoundedCorners)
{
    const QColor ivory(255, 255, 247);
    for (QPoint p :
         {QPoint(12, 12), QPoint(5, 132), QPoint(646, 132), QPoint(326, 4), QPoint(326, 259), QPoint(639, 251)}) {
        EXPECT_EQ(panel.pixelColor(p), ivory) << p.x() << "," << p.y();
    }
    for (QPoint p : {QPoint(0, 0), QPoint(651, 0), QPoint(0, 263), QPoint(651, 263)}) {
        EXPECT_NE(panel.pixelColor(p), ivory) << p.x() << "," << p.y();
    }
}

TEST_F(BuiltInPanel, GreyFieldExactlyUnderTheStopNameDisplay)
{
    const QColor grey(128, 128, 128);
    EXPECT_TRUE(allPixels(PanelNameField, grey));
    EXPECT_TRUE(ChimeiCtlRect.contains(PanelNameField));
    // Black around the field, so nothing grey shows beside the display.
    for (QPoint p : {QPoint(136, 60), QPoint(568, 60), QPoint(300, 35), QPoint(300, 91)}) {
        EXPECT_EQ(panel.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    }
}

TEST_F(BuiltInPanel, BlackPanelSplitByTheWhiteLine)
{
    EXPECT_TRUE(allPixels(PanelWhiteLine, Qt::white));
    for (QPoint p : {QPoint(23, 23), QPoint(630, 23), QPoint(23, 238), QPoint(65, 238), QPoint(600, 100),
                     QPoint(600, 115), QPoint(600, 119)}) {
        EXPECT_EQ(panel.pixelColor(p), QColor(Qt::black)) << p.x() << "," << p.y();
    }
}

// Printed white text: 次は left of the field, the note under it and the
// title column; each of these areas holds bright pixels.
TEST_F(BuiltInPanel, PrintedTexts)
{
    auto whitePixels = [this](const QRect &r) {
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                count += panel.pixelColor(x, y).lightness() > 200;
            }
        }
        return count;
    };
    EXPECT_GT(whitePixels(QRect(QPoint(24, 24), QPoint(135, 115))), 300); // 次は
    EXPECT_GT(whitePixels(QRect(QPoint(137, 91), QPoint(567, 115))), 100); // the note
    EXPECT_GT(whitePixels(PanelTitleColumn), 200); // 整理券／運賃
    EXPECT_EQ(whitePixels(QRect(QPoint(568, 24), QPoint(630, 115))), 0);
}

// Every fare cell lies on black with unlit segments, inside its box.
TEST_F(BuiltInPanel, BoxesUnderTheCells)
{
    for (int cell = 1; cell <= FareCellCount; ++cell) {
        const QRect r = fareCellRect(cell);
        EXPECT_TRUE(PanelBlackRect.contains(r)) << cell;
        EXPECT_TRUE(PanelBlackRect.contains(seirikenLabelRect(cell))) << cell;
        int lit = 0, unlit = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = panel.pixelColor(x, y);
                lit += c == QColor(Qt::white);
                unlit += c != QColor(Qt::black) && c.red() < 128;
            }
        }
        EXPECT_EQ(lit, 0) << cell;
        EXPECT_GT(unlit, 40) << cell;
    }
}

// The picture the board has always shown, pixel for pixel: a checksum of its
// RGB rows, so that a new encoding of the stored file cannot change a dot.
TEST_F(BuiltInPanel, KeepsItsKnownPixels)
{
    ASSERT_EQ(panel.size(), BoardClientSize);
    QCryptographicHash sum(QCryptographicHash::Sha256);
    for (int y = 0; y < panel.height(); ++y) {
        sum.addData(QByteArrayView(reinterpret_cast<const char *>(panel.constScanLine(y)), panel.width() * 4));
    }
    EXPECT_EQ(sum.result().toHex(),
              QByteArrayLiteral("0e7414c532488cc228e9e59956a3dc8e3ab15d203b34ac8ce9e68e328bbcd84f"));
}

// Stored as a PNG, which Qt reads itself: no image plug-in is loaded for it.
// With its palette, it is held as a byte a pixel, not four.
TEST_F(BuiltInPanel, IsStoredAsPngWithItsPalette)
{
    EXPECT_EQ(QImageReader(QStringLiteral(":/board/panel.png")).format(), QByteArrayLiteral("png"));
    const QImage held = builtInPanelPicture();
    EXPECT_EQ(held.format(), QImage::Format_Indexed8);
    EXPECT_LE(held.colorCount(), 256);
}

// The drawing at one device pixel a board pixel, with its colours reduced
// as the stored picture's were, is the stored picture: a board drawn at
// another scale shows the same panel.
TEST_F(BuiltInPanel, IsTheDrawingAtOneDevicePixelABoardPixel)
{
    const QImage drawn = drawnBuiltInPanel(1.0);
    EXPECT_EQ(drawn.size(), BoardClientSize);
    EXPECT_EQ(drawn.devicePixelRatio(), 1.0);
    const QImage reduced = QImage::fromData(encodeGif(drawn), "gif").convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(reduced, panel);
}

QRect scaledRect(const QRect &r, int factor)
{
    return QRect(r.topLeft() * factor, r.size() * factor);
}

// Drawn at twice (three times) the resolution: the same regions at the
// new size, with the field's edge sharp, and texts whose edges fall
// between the old pixels (not every pixel of the 100 % picture doubled).
TEST(BuiltInPanelDrawing, AtALargerScaleIsDrawnAtThatResolution)
{
    const QImage small = drawnBuiltInPanel(1.0);
    for (int factor : {2, 3}) {
        const QImage drawn = drawnBuiltInPanel(factor).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(drawn.size(), BoardClientSize * factor) << factor;
        EXPECT_EQ(drawn.devicePixelRatio(), double(factor));
        const QRect field = scaledRect(PanelNameField, factor);
        int notGrey = 0;
        for (int y = field.top(); y <= field.bottom(); ++y) {
            for (int x = field.left(); x <= field.right(); ++x) {
                notGrey += drawn.pixelColor(x, y) != QColor(128, 128, 128);
            }
        }
        EXPECT_EQ(notGrey, 0) << factor;
        for (QPoint p : {field.topLeft() - QPoint(0, 1), field.topLeft() - QPoint(1, 0),
                         field.bottomRight() + QPoint(1, 0), field.bottomRight() + QPoint(0, 1)}) {
            EXPECT_EQ(drawn.pixelColor(p), QColor(Qt::black)) << factor << ": " << p.x() << "," << p.y();
        }
        // 次は, the note and 整理券／運賃.
        for (const QRect &text :
             {QRect(QPoint(24, 24), QPoint(135, 115)), QRect(QPoint(137, 91), QPoint(567, 115)), PanelTitleColumn}) {
            const QImage enlarged = small.copy(text).scaled(text.size() * factor).convertToFormat(QImage::Format_RGB32);
            const QImage part = drawn.copy(scaledRect(text, factor));
            const auto oneColour = [&](int left, int top) {
                for (int y = top; y < top + factor; ++y) {
                    for (int x = left; x < left + factor; ++x) {
                        if (part.pixel(x, y) != part.pixel(left, top)) {
                            return false;
                        }
                    }
                }
                return true;
            };
            int uneven = 0; // factor x factor blocks not of one colour
            for (int y = 0; y < part.height(); y += factor) {
                for (int x = 0; x < part.width(); x += factor) {
                    uneven += !oneColour(x, y);
                }
            }
            EXPECT_NE(part, enlarged) << factor;
            EXPECT_GT(uneven, 40) << factor << ": " << text.x() << "," << text.y();
        }
    }
}

// Drawn where a painter is, under its transform: on a picture of twice the
// resolution scaled by two, the same as the panel drawn for that ratio.
TEST(BuiltInPanelDrawing, FollowsThePaintersTransform)
{
    QImage image(BoardClientSize * 2, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.scale(2, 2);
    paintBuiltInPanel(painter);
    EXPECT_EQ(painter.transform(), QTransform::fromScale(2, 2)); // left as it was
    painter.end();
    EXPECT_EQ(image, drawnBuiltInPanel(2.0).convertToFormat(QImage::Format_RGB32));
}

bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return !maps.open(QIODevice::ReadOnly) || maps.readAll().contains("/imageformats/");
}

// Read in a process of its own, where no other test has loaded an image
// plug-in yet: the built-in pictures are read without asking any (each one
// asked is a library loaded at start-up, with its memory).
TEST(BuiltInPictureDeathTest, ReadWithoutImagePlugins)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const bool read =
                !builtInPanelPicture().isNull() && !builtInPngPicture(QStringLiteral(":/board/panel.png")).isNull();
            std::exit(read && !imagePluginLoaded() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST(BuiltInPicture, IsReadAsPngOnly)
{
    // Another format where a PNG is expected is not guessed at.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("picture.png"));
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(other, "bmp"));
    EXPECT_TRUE(builtInPngPicture(other).isNull());
    EXPECT_FALSE(QImage(other).isNull()); // what a guessing reader makes of it
}

} // namespace
} // namespace mireka
