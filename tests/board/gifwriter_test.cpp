// The GIF writer: what it writes reads back with the same pixels.
#include "board/gifwriter.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QRandomGenerator>

namespace mireka {
namespace {

QImage readBack(const QByteArray &gif)
{
    QBuffer buffer;
    buffer.setData(gif);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "gif");
    QImage image = reader.read();
    EXPECT_FALSE(image.isNull()) << reader.errorString().toStdString();
    return image.convertToFormat(QImage::Format_RGB32);
}

TEST(GifWriter, RoundTripsPicturesOfUpTo256Colours)
{
    // Noise over 256 colours fills the code table many times over (clear
    // codes); a flat picture gives long runs; a 1 x 1 picture the shortest.
    QImage noise(333, 217, QImage::Format_RGB32);
    QRandomGenerator random(42);
    for (int y = 0; y < noise.height(); ++y) {
        for (int x = 0; x < noise.width(); ++x) {
            const int v = int(random.bounded(256));
            noise.setPixel(x, y, qRgb(v, 255 - v, (v * 7) & 0xFF));
        }
    }
    QImage flat(652, 264, QImage::Format_RGB32);
    flat.fill(QColor(255, 255, 247));
    QImage one(1, 1, QImage::Format_RGB32);
    one.fill(Qt::black);
    for (const QImage &image : {noise, flat, one}) {
        EXPECT_EQ(readBack(encodeGif(image)), image);
    }
}

TEST(GifWriter, ReducesMoreColoursToTheNearestFrequentOnes)
{
    // 250 frequent colours and 20 rare ones, each rare one next to a
    // frequent one: the palette holds the frequent ones, and a rare colour
    // left out reads back as its frequent neighbour.
    QImage image(270, 10, QImage::Format_RGB32);
    for (int x = 0; x < 250; ++x) {
        for (int y = 0; y < 10; ++y) {
            image.setPixel(x, y, qRgb(x, 100, 100));
        }
    }
    for (int x = 250; x < 270; ++x) {
        for (int y = 0; y < 10; ++y) {
            image.setPixel(x, y, qRgb(0, 100, 100));
        }
        image.setPixel(x, 0, qRgb((x - 250) * 10, 101, 100));
    }
    const QImage back = readBack(encodeGif(image));
    for (int x = 0; x < 270; ++x) {
        for (int y = 1; y < 10; ++y) {
            ASSERT_EQ(back.pixel(x, y), image.pixel(x, y)) << x << "," << y;
        }
    }
    for (int x = 250; x < 270; ++x) {
        const QRgb got = back.pixel(x, 0);
        EXPECT_EQ(qRed(got), (x - 250) * 10);
        EXPECT_TRUE(qGreen(got) == 100 || qGreen(got) == 101);
        EXPECT_EQ(qBlue(got), 100);
    }
}

} // namespace
} // namespace mireka
