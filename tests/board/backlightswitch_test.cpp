// The backlight switch: each state with built-in and user pictures, the
// skipped and the failing user pictures, and the load failures' messages.
#include "board/backlightswitch.h"
#include "board/gifwriter.h"
#include "board/panelpictureloader.h"
#include "fakebacklightsettings.h"
#include "support/fakemodalhost.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>

namespace mireka {
namespace {

using FakeSettings = test::FakeBacklightSettings;

// QImage's constructor leaves the pixels uninitialised, so the fill is what makes two pictures of
// equal size and colour compare equal.
QImage solid(QSize size, QColor color)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Catches what the switch sends to the board and hands out the built-in pictures, so a test can
// tell a picture set, a picture left alone and a colour change apart without a window.
struct FakeBoard : BacklightBoard {
    // Three different colours, so a built-in picture taken for the wrong state fails the
    // comparison.
    std::array<QImage, 3> builtIn{solid({652, 264}, Qt::red), solid({652, 264}, Qt::green),
                                  solid({652, 264}, Qt::blue)};
    // Magenta is none of the built-in colours: a board that was never given a picture cannot pass
    // for one showing a built-in one.
    QImage picture = solid({652, 264}, Qt::magenta);
    // Counts calls, not changes: setting an equal picture again still raises it, which the pixels
    // alone would not show.
    int pictureSets = 0;
    // One entry per call in call order, so back() is the latest colour, and comparing the whole
    // vector also checks how many times the labels were coloured.
    std::vector<std::uint32_t> colors;

    QImage imgRes(int index) const override { return builtIn[std::size_t(index)]; }
    void setBoardPicture(const QImage &p) override
    {
        picture = p;
        ++pictureSets;
    }
    void setTicketNumberColor(std::uint32_t color) override { colors.push_back(color); }
};

// A picture with a distinct corner, so its placement can be checked.
QImage marked(QSize size, QColor fill)
{
    QImage image = solid(size, fill);
    // Opposite corners get opposite colours, so a shift, a crop or a half turn alters at least one
    // of them. In a 652 x 264 picture the black one is at (651, 263).
    image.setPixelColor(0, 0, Qt::white);
    image.setPixelColor(size.width() - 1, size.height() - 1, Qt::black);
    return image;
}

// A decoded file may come back in another pixel format than the picture it was written from, and
// QImage's comparison takes the format into account. Both sides are therefore brought to RGB32
// first.
bool samePixels(const QImage &a, const QImage &b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// GoogleTest builds this fixture anew for each test, so the folder, the counters and the message
// list start fresh. Tests put their files into dir, point settings at them, call selectBacklight()
// and then read board and host.
class BacklightTest : public testing::Test
{
protected:
    // Returns the full path, ready for settings.paths. The local QFile closes as the function
    // returns, so the bytes are on disk before the switch reads them. The check is an EXPECT
    // because GoogleTest's ASSERT macros need a void function.
    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // The format argument picks the encoder and the name is used as it stands, so a test can put
    // PNG data under a .jpg name. An existing file of that name is overwritten.
    QString writePicture(const QString &name, const QImage &image, const char *format)
    {
        const QString path = dir.filePath(name);
        // Wrapped in a QByteArray to compare the text; == on two char pointers would compare
        // addresses.
        if (QByteArray(format) == "gif") {
            return writeFile(name, encodeGif(image));
        }
        EXPECT_TRUE(image.save(path, format, 100));
        return path;
    }

    QTemporaryDir dir;
    FakeSettings settings;
    FakeBoard board;
    test::FakeModalHost host;
    // Declared last because members are built in declaration order: the board, settings and host
    // it is given must exist by then.
    BacklightSwitch backlight{board, settings, host};
};

TEST_F(BacklightTest, BuiltInPictureAndColourOfEachState)
{
    settings.colors = {0x00FFFFFF, 0x000000FF, 0x00FF0000};
    for (int index = 0; index < 3; ++index) {
        backlight.selectBacklight(qint16(index));
        EXPECT_TRUE(samePixels(board.picture, board.builtIn[std::size_t(index)])) << index;
        EXPECT_EQ(board.colors.back(), settings.colors[std::size_t(index)]) << index;
    }
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(BacklightTest, UserPictureOfEachStateInEachFormat)
{
    // BMP and GIF keep the pixels exactly; the JPEG test picture is one flat
    // colour, which survives the compression.
    const char *formats[] = {"bmp", "gif", "jpeg"};
    const QColor fills[] = {QColor(10, 200, 30), QColor(200, 40, 90), QColor(0, 0, 255)};
    // A user picture counts only with this switch on and the state's own flag set;
    // AutoAssignIgnoresUserPaths covers the flags without the switch.
    settings.individual = true;
    for (int index = 0; index < 3; ++index) {
        const QImage image = index == 2 ? solid({652, 264}, fills[index]) : marked({652, 264}, fills[index]);
        // Drops the flag of the previous pass, so just the state under test has a user picture.
        settings.user = {};
        settings.user[std::size_t(index)] = true;
        settings.paths[std::size_t(index)] =
            writePicture(QStringLiteral("panel%1.%2").arg(index).arg(formats[index]), image, formats[index]);
        backlight.selectBacklight(qint16(index));
        ASSERT_TRUE(host.messages.empty()) << host.messages[0].text.toStdString();
        ASSERT_EQ(board.picture.size(), image.size());
        if (index < 2) {
            EXPECT_TRUE(samePixels(board.picture, image)) << formats[index];
        } else {
            const QColor centre = board.picture.pixelColor(326, 132);
            // Sums the distance from pure blue over the three channels: a decoded (1, 0, 254)
            // gives 1 + 1 + 0 = 2, well within 12.
            EXPECT_LE(std::abs(centre.blue() - 255) + centre.red() + centre.green(), 12);
        }
        EXPECT_EQ(board.colors.back(), settings.colors[std::size_t(index)]);
    }
}

TEST_F(BacklightTest, UserPictureOnOneStateBuiltInOnTheOthers)
{
    settings.individual = true;
    settings.user[1] = true;
    // Larger than the 652 x 264 panel on purpose: samePixels() compares sizes too, so the picture
    // must reach the board neither scaled nor cropped.
    const QImage large = marked({800, 300}, QColor(20, 90, 160));
    settings.paths[1] = writePicture(QStringLiteral("large.bmp"), large, "bmp");
    backlight.selectBacklight(1);
    EXPECT_TRUE(samePixels(board.picture, large));
    backlight.selectBacklight(0);
    EXPECT_TRUE(samePixels(board.picture, board.builtIn[0]));
}

TEST_F(BacklightTest, UserPictureIsReadAgainAtEverySwitch)
{
    settings.individual = true;
    settings.user[2] = true;
    settings.paths[2] = writePicture(QStringLiteral("changing.bmp"), solid({100, 50}, Qt::yellow), "bmp");
    backlight.selectBacklight(2);
    EXPECT_EQ(board.picture.pixelColor(5, 5), QColor(Qt::yellow));
    // Same path and same state, but another size and colour: a picture remembered from the first
    // switch would still be yellow and 100 x 50.
    writePicture(QStringLiteral("changing.bmp"), solid({120, 60}, Qt::cyan), "bmp");
    backlight.selectBacklight(2);
    EXPECT_EQ(board.picture.size(), QSize(120, 60));
    EXPECT_EQ(board.picture.pixelColor(5, 5), QColor(Qt::cyan));
}

TEST_F(BacklightTest, AutoAssignIgnoresUserPaths)
{
    // PanelAutoAssign selected: its pair PanelIndividual is not.
    settings.individual = false;
    // All flags are set and readable files are written below, so the individual setting alone
    // keeps the user pictures out.
    settings.user = {true, true, true};
    for (int i = 0; i < 3; ++i) {
        settings.paths[std::size_t(i)] =
            writePicture(QStringLiteral("u%1.bmp").arg(i), solid({652, 264}, Qt::darkCyan), "bmp");
    }
    for (int index = 0; index < 3; ++index) {
        backlight.selectBacklight(qint16(index));
        EXPECT_TRUE(samePixels(board.picture, board.builtIn[std::size_t(index)])) << index;
    }
}

TEST_F(BacklightTest, TextFileNamedGifGives481AndLabelsStillChange)
{
    settings.individual = true;
    settings.user[1] = true;
    // The file exists, so it is not skipped as a missing one would be; it fails only once its
    // content is read.
    settings.paths[1] = writeFile(QStringLiteral("notes.gif"), "This is not a picture.\r\n");
    settings.colors[1] = 0x00123456;
    const QImage before = board.picture;
    backlight.selectBacklight(1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(
        host.messages[0].text,
        QStringLiteral("エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。"
                       "\r\n\r\n画像ファイル：%1\r\nバックライト：ON1\r\n使える画像：BMP、GIF、JPEG")
            .arg(settings.paths[1]));
    EXPECT_EQ(host.messages[0].caption, QStringLiteral("エラー"));
    EXPECT_EQ(host.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(board.pictureSets, 0);
    EXPECT_TRUE(samePixels(board.picture, before));
    // Exactly one colour arrives although the picture failed: the labels follow the state,
    // whatever becomes of its picture.
    EXPECT_EQ(board.colors, std::vector<std::uint32_t>{0x00123456});
}

// A picture of a type the board does not take: the message says which file,
// in which state, what it is and what would do.
TEST_F(BacklightTest, PictureOfAnotherTypeIsNamedWithItsStateAndTheTypesTaken)
{
    settings.individual = true;
    settings.user = {true, true, true};
    const QString invalid =
        QStringLiteral("エラーです。\r\n\r\nエラーコード：481　指定した画像の内容が不正です。この部分では扱えません。");
    // state and type are the words expected in the message. In the second row the name says .jpg
    // and the data is PNG, and PNG is expected: the type comes from the content.
    struct Case {
        qint16 index;
        const char *name;
        const char *format;
        const char *state;
        const char *type;
    };
    static const Case cases[] = {
        {0, "panel.png", "png", "OFF", "PNG"},
        {2, "panel-really-png.jpg", "png", "ON2", "PNG"},
        {1, "panel.ppm", "ppm", "ON1", "PPM"},
    };
    for (const Case &c : cases) {
        // Messages pile up in the host, so without this the count of one would fail from the
        // second case on.
        host.messages.clear();
        const QString path = writePicture(QString::fromLatin1(c.name), solid({652, 264}, Qt::darkGreen), c.format);
        settings.paths[std::size_t(c.index)] = path;
        backlight.selectBacklight(c.index);
        ASSERT_EQ(host.messages.size(), 1u) << c.name;
        EXPECT_EQ(host.messages[0].text,
                  invalid
                      + QStringLiteral("\r\n\r\n画像ファイル：%1\r\nバックライト：%"
                                       "2\r\n使える画像：BMP、GIF、JPEG（このファイルは%3です）")
                            .arg(path, QLatin1String(c.state), QLatin1String(c.type)));
    }
    EXPECT_EQ(board.pictureSets, 0);

    // Other failures name the file and the state, not the types.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("folder.bmp")));
    settings.paths[0] = dir.filePath(QStringLiteral("folder.bmp"));
    // Loader and message are called directly because selectBacklight() passes over a folder
    // without a message, as MissingUserFileIsSkippedSilently shows.
    const MessageRequest m = backlightErrorMessage(loadPanelPicture(settings.paths[0]), settings.paths[0], 0);
    EXPECT_EQ(m.text,
              QStringLiteral(
                  "エラーです。\r\n\r\nエラーコード：75　画像ファイルが見つからないか、指定している場所が不正です。"
                  "\r\n\r\n画像ファイル：%1\r\nバックライト：OFF")
                  .arg(settings.paths[0]));
}

TEST_F(BacklightTest, MissingUserFileIsSkippedSilently)
{
    settings.individual = true;
    settings.user[0] = true;
    // Written and then removed, so the folder in the path is real and only the file is missing.
    settings.paths[0] = writePicture(QStringLiteral("gone.bmp"), solid({652, 264}, Qt::gray), "bmp");
    ASSERT_TRUE(QFile::remove(settings.paths[0]));
    backlight.selectBacklight(0);
    // A folder is not a picture file either.
    settings.paths[0] = dir.path();
    backlight.selectBacklight(0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(board.pictureSets, 0);
    EXPECT_EQ(board.colors, (std::vector<std::uint32_t>{0x00FFFFFF, 0x00FFFFFF}));
}

TEST_F(BacklightTest, OtherIndexTouchesNoPictureAndBlackensLabels)
{
    // The nearest values on either side of the valid 0 to 2. FakeBoard::imgRes() does not check
    // its index, so the switch must not ask for a picture here.
    for (qint16 index : {qint16(-1), qint16(3)}) {
        backlight.selectBacklight(index);
    }
    EXPECT_EQ(board.pictureSets, 0);
    EXPECT_EQ(board.colors, (std::vector<std::uint32_t>{0, 0}));
}

TEST(PanelPictureLoader, FailuresMapOntoErrorCodes)
{
    QTemporaryDir dir;
    // Returns the full path, so the table below can create each file in the very row that names
    // its expected code.
    auto write = [&dir](const QString &name, const QByteArray &bytes) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    };
    // A JPEG whose frame header claims 40000 x 40000 pixels.
    QByteArray huge;
    {
        QBuffer buffer(&huge);
        buffer.open(QIODevice::WriteOnly);
        solid({16, 16}, Qt::red).save(&buffer, "jpeg");
    }
    // FF C0 is the marker of a baseline JPEG's frame header. The search gives -1 if it is absent,
    // and the file itself starts with another marker, so a real hit lies above 0.
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    // After the marker come two length bytes and one precision byte, which puts the height at
    // offset 5 and the width at 7. Each is two bytes, high one first: 0x9C40 = 156 * 256 + 64 =
    // 40000.
    for (int i : {5, 7}) {
        huge[frame + i] = char(0x9C);
        huge[frame + i + 1] = char(0x40);
    }
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        solid({10, 10}, Qt::red).save(&buffer, "png");
    }
    struct LoadCase {
        QString path;
        int code;
    };
    // Missing file, missing folder and a folder given as the file each have their own code;
    // unreadable or unaccepted content shares 481, and the oversized JPEG gives 7.
    const LoadCase cases[] = {
        {dir.filePath(QStringLiteral("missing.bmp")), 53},
        {dir.filePath(QStringLiteral("no/such/folder/panel.bmp")), 76},
        {dir.path(), 75},
        {write(QStringLiteral("text.gif"), "GIF? no."), 481},
        {write(QStringLiteral("empty.jpg"), QByteArray()), 481},
        {write(QStringLiteral("png-inside.bmp"), png), 481},
        {write(QStringLiteral("huge.jpg"), huge), 7},
    };
    for (const LoadCase &c : cases) {
        const PanelPictureLoad load = loadPanelPicture(c.path);
        EXPECT_EQ(load.errorCode, c.code) << c.path.toStdString();
        EXPECT_TRUE(load.image.isNull());
    }
}

TEST(PanelPictureLoader, MessageTextsOfTheErrorCodes)
{
    const QString internal =
        QStringLiteral("　内部的なエラーです。Valdrenへ報告してください。エラー場所：frmCtl.Option4_Click()");
    const QString notFound = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
    const QString device = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
    const QString invalid = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
    // The texts begin with a full-width space that parts them from the number. Codes 5 and 52 have
    // no text, so their message ends with the number.
    const std::pair<int, QString> cases[] = {
        {7, internal}, {28, internal}, {51, internal}, {53, notFound}, {75, notFound},  {76, notFound},
        {57, device},  {68, device},   {481, invalid}, {5, QString()}, {52, QString()},
    };
    for (const auto &[code, appended] : cases) {
        // Called with the code alone, the message has no lines for file and state, unlike the
        // three-argument call in the test of other picture types.
        const MessageRequest request = backlightErrorMessage(code);
        EXPECT_EQ(request.text,
                  QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(code) + appended);
        EXPECT_EQ(request.caption, QStringLiteral("エラー"));
        EXPECT_EQ(request.icon, MessageIcon::Critical);
    }
}

} // namespace
} // namespace mireka
