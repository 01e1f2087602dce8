// Panel pictures cut short and panel picture files of the wrong kind or
// size: each is a failure with its error code, and no undecoded pixel is
// ever shown.
#include "board/gifwriter.h"
#include "board/panelpictureloader.h"
#include "board/picturecompleteness.h"

#include "support/hostilefiles.h"
#include "support/testfiles.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

namespace mireka {
namespace {

QByteArray encoded(const QImage &image, const char *format)
{
    if (qstrcmp(format, "gif") == 0) {
        return encodeGif(image); // Qt reads GIF but does not write it
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(image.save(&buffer, format));
    return bytes;
}

// A picture with detail everywhere, so that every part of the file matters.
QImage panelPicture(QImage::Format format = QImage::Format_RGB32)
{
    QImage image(652, 264, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x ^ y) % 256));
        }
    }
    return image.convertToFormat(format);
}

QByteArray le16(int v)
{
    QByteArray b(2, '\0');
    qToLittleEndian<quint16>(quint16(v), b.data());
    return b;
}

QByteArray le32(qint64 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(quint32(v), b.data());
    return b;
}

// A 4 x 2 px, 8-bit run-length coded BMP with two colours: each row one run
// of 4 pixels, then the end of the bitmap.
QByteArray rle8Bmp()
{
    const QByteArray palette = QByteArray("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8);
    const QByteArray codes = QByteArray("\x04\x01\x00\x00\x04\x00\x00\x00\x00\x01", 10);
    const int offset = 14 + 40 + palette.size();
    QByteArray bmp = "BM" + le32(offset + codes.size()) + le32(0) + le32(offset);
    bmp += le32(40) + le32(4) + le32(2) + le16(1) + le16(8) + le32(1) + le32(codes.size()) + le32(2835) + le32(2835)
        + le32(2) + le32(0);
    return bmp + palette + codes;
}

class PictureFiles : public testing::Test
{
protected:
    QString write(const QString &name, const QByteArray &bytes) { return test::writeTestFile(dir, name, bytes); }

    QTemporaryDir dir;
};

struct CutCase {
    const char *name;
    QByteArray whole;
    // Lengths the file is cut to; each leaves the first picture incomplete.
    std::vector<qsizetype> cuts;
};

TEST_F(PictureFiles, APictureCutShortIs481)
{
    const QByteArray bmp24 = encoded(panelPicture(), "bmp");
    const QByteArray bmp8 = encoded(panelPicture(QImage::Format_Indexed8), "bmp");
    const QByteArray gif = encoded(panelPicture(QImage::Format_Indexed8), "gif");
    const QByteArray jpeg = encoded(panelPicture(), "jpeg");
    const QByteArray rle = rle8Bmp();
    const CutCase cases[] = {
        {"24-bit BMP", bmp24, {bmp24.size() - 1, bmp24.size() / 2, 60}},
        {"8-bit BMP", bmp8, {bmp8.size() - 1, bmp8.size() / 2, 14 + 40 + 100}},
        {"run-length BMP", rle, {rle.size() - 1, rle.size() - 2, rle.size() - 6}},
        {"GIF", gif, {gif.size() - 2, gif.size() / 2, 800, 13}},
        {"JPEG", jpeg, {jpeg.size() - 2, jpeg.size() / 2, 700}},
    };
    for (const CutCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(picturecompleteness::isComplete(c.whole));
        const PanelPictureLoad whole = loadPanelPicture(write(QStringLiteral("whole"), c.whole));
        EXPECT_EQ(whole.errorCode, 0);
        EXPECT_FALSE(whole.image.isNull());
        for (const qsizetype cut : c.cuts) {
            SCOPED_TRACE(cut);
            const QByteArray part = c.whole.left(cut);
            EXPECT_FALSE(picturecompleteness::isComplete(part));
            const PanelPictureLoad load = loadPanelPicture(write(QStringLiteral("cut"), part));
            EXPECT_EQ(load.errorCode, PanelPictureInvalid);
            EXPECT_TRUE(load.image.isNull());
        }
    }
}

TEST_F(PictureFiles, WhatFollowsTheFirstPictureIsNotNeeded)
{
    // A GIF without its trailer and a JPEG with bytes after its end.
    const QByteArray gif = encoded(panelPicture(QImage::Format_Indexed8), "gif");
    ASSERT_TRUE(gif.endsWith(';'));
    EXPECT_TRUE(picturecompleteness::isComplete(gif.chopped(1)));
    EXPECT_TRUE(picturecompleteness::isComplete(encoded(panelPicture(), "jpeg") + "trailing"));
    EXPECT_TRUE(picturecompleteness::isComplete(encoded(panelPicture(), "bmp") + "trailing"));
}

struct HostileCase {
    test::HostileKind kind;
    int code;
};

const HostileCase kHostileCases[] = {
    {test::HostileKind::Fifo, PanelPictureAccessError},     {test::HostileKind::Folder, PanelPictureAccessError},
    {test::HostileKind::LinkLoop, PanelPictureAccessError}, {test::HostileKind::Oversize, PanelPictureInvalid},
    {test::HostileKind::Empty, PanelPictureInvalid},
};

TEST_F(PictureFiles, HostileFilesFailAtOnce)
{
    for (const HostileCase &c : kHostileCases) {
        SCOPED_TRACE(test::hostileKindName(c.kind));
        const QString path = dir.filePath(QString::fromLatin1(test::hostileKindName(c.kind)) + QStringLiteral(".bmp"));
        ASSERT_TRUE(test::makeHostileFile(path, c.kind));
        const PanelPictureLoad load = loadPanelPicture(path);
        EXPECT_EQ(load.errorCode, c.code);
        EXPECT_TRUE(load.image.isNull());
    }
}

TEST_F(PictureFiles, ThePictureBoundIsGenerous)
{
    // A 4000 x 2000 px 24-bit BMP (24 MB) is still read; the bound is just above.
    QImage large(4000, 2000, QImage::Format_RGB888);
    large.fill(Qt::darkGreen);
    const QByteArray bmp = encoded(large, "bmp");
    ASSERT_LT(bmp.size(), MaxPanelPictureBytes);
    EXPECT_EQ(loadPanelPicture(write(QStringLiteral("large.bmp"), bmp)).errorCode, 0);
    QByteArray over = bmp;
    over.resize(MaxPanelPictureBytes + 1, '\0');
    EXPECT_EQ(loadPanelPicture(write(QStringLiteral("over.bmp"), over)).errorCode, PanelPictureInvalid);
}

} // namespace
} // namespace mireka
