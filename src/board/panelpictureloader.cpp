/*
 * Turns a picture file into an image or an error code, and an error code into the text of a
 * message box. Loading runs its checks from cheap to costly: kind and size of file, format told by
 * content, decoded size, completeness, and only then the decoding. The result carries the code and
 * the format found so far, and the message builder draws on both. The built-in picture takes a
 * shorter way, through a reader fixed to PNG and without an error code.
 */
#include "panelpictureloader.h"

#include "board/picturecompleteness.h"
#include "platform/regularfile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <new>

namespace mireka {

namespace {

// The text appended to the message, per group of error codes.
struct ErrorText {
    std::array<int, 3> codes; // 0: unused slot
    const char16_t *text;
};

// No code stands in two rows, so a message gets at most one of these texts; a code in no row is
// shown by its number alone.
const ErrorText kErrorTexts[] = {
    {{PanelPictureOutOfMemory, PanelPictureOutOfStack, PanelPictureInternalError},
     u"　内部的なエラーです。Valdrenへ報告してください。エラー場所：frmCtl.Option4_Click()"},
    {{PanelPictureFileNotFound, PanelPictureAccessError, PanelPicturePathNotFound},
     u"　画像ファイルが見つからないか、指定している場所が不正です。"},
    {{PanelPictureDeviceIo, PanelPictureDeviceUnavailable, 0}, u"　デバイスエラーもしくは準備が出来ていません。"},
    {{PanelPictureInvalid, 0, 0}, u"　指定した画像の内容が不正です。この部分では扱えません。"},
};

// Why a file could not be read, as the error codes tell it.
int readFailureCode(const QString &path, const RegularFile::Content &content)
{
    switch (content.failure) {
    case RegularFile::Failure::None:
        return PanelPictureOk;
    case RegularFile::Failure::Missing:
        // The folder tells the two codes apart: for "pics/a.bmp" the result is 53 if "pics" exists
        // and 76 if it does not.
        return QFileInfo(path).absoluteDir().exists() ? PanelPictureFileNotFound : PanelPicturePathNotFound;
    case RegularFile::Failure::NotRegular: // a folder, a pipe, a device
    case RegularFile::Failure::Unreadable:
        return PanelPictureAccessError;
    case RegularFile::Failure::TooBig:
        return PanelPictureInvalid;
    case RegularFile::Failure::ReadError:
        return PanelPictureDeviceIo;
    }
    return PanelPictureInternalError;
}

// The comparison is exact and in lower case, as Qt names its formats. An empty format, from
// content no reader recognises, fails too.
bool isPanelFormat(const QByteArray &format)
{
    return format == "bmp" || format == "gif" || format == "jpeg" || format == "jpg";
}

} // namespace

PanelPictureLoad loadPanelPicture(const QString &path)
{
    PanelPictureLoad result;
    try {
        // Only a regular file, and no larger than a panel picture can
        // sensibly be.
        RegularFile::Content content = RegularFile::read(path, MaxPanelPictureBytes);
        if (!content.ok()) {
            result.errorCode = readFailureCode(path, content);
            return result;
        }
        QByteArray data = std::move(content.bytes);

        // The buffer refers to data without copying it, so data has to outlive both buffer and
        // reader.
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        reader.setDecideFormatFromContent(true);
        // Stored before the first refusal by format, so that the message can name the type of a
        // refused file.
        result.format = reader.format();
        if (!isPanelFormat(result.format)) {
            result.errorCode = PanelPictureInvalid;
            return result;
        }
        // A picture whose pixels would not fit in memory is refused before
        // it is decoded, as running out of memory.
        const QSize size = reader.size();
        // The limit is in megabytes, 0 meaning none. At 4 bytes a pixel, 652 x 264 needs 688,512
        // bytes; with a limit of 256 (268,435,456 bytes), 10000 x 10000 needs 400,000,000 and is
        // refused. Widening to qint64 first keeps the product from overflowing int.
        const qint64 limitBytes = qint64(QImageReader::allocationLimit()) * 1024 * 1024;
        if (size.isValid() && limitBytes > 0 && qint64(size.width()) * size.height() * 4 > limitBytes) {
            result.errorCode = PanelPictureOutOfMemory;
            return result;
        }
        // A picture cut short would show whatever its missing pixels hold.
        if (!picturecompleteness::isComplete(data)) {
            result.errorCode = PanelPictureInvalid;
            return result;
        }
        QImage image = reader.read();
        if (image.isNull()) {
            result.errorCode = reader.error() == QImageReader::DeviceError ? PanelPictureDeviceIo : PanelPictureInvalid;
            return result;
        }
        image.setDevicePixelRatio(1.0);
        result.image = std::move(image);
    } catch (const std::bad_alloc &) {
        // Only the format survives the reset; a partly filled result must not leave with an error
        // code.
        const QByteArray format = result.format;
        result = PanelPictureLoad{};
        result.errorCode = PanelPictureOutOfMemory;
        result.format = format;
    }
    return result;
}

QImage builtInPngPicture(const QString &resource)
{
    QImageReader reader(resource, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage builtInPanelPicture()
{
    // PNG: read by Qt itself, where a GIF would load Qt's GIF plug-in.
    QImage image = builtInPngPicture(QStringLiteral(":/board/panel.png"));
    image.setDevicePixelRatio(1.0);
    return image;
}

MessageRequest backlightErrorMessage(int errorCode)
{
    MessageRequest request;
    request.text = QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(errorCode);
    for (const ErrorText &row : kErrorTexts) {
        // Unused slots hold 0, so without the first test code 0 would match the rows that have
        // them.
        if (errorCode != 0 && std::find(row.codes.begin(), row.codes.end(), errorCode) != row.codes.end()) {
            request.text += QString::fromUtf16(row.text);
        }
    }
    request.caption = QStringLiteral("エラー");
    request.icon = MessageIcon::Critical;
    request.buttons = MessageButtons::Ok;
    return request;
}

MessageRequest backlightErrorMessage(const PanelPictureLoad &load, const QString &path, int index)
{
    static const char *const kStateNames[] = {"OFF", "ON1", "ON2"};
    MessageRequest request = backlightErrorMessage(load.errorCode);
    request.text += QStringLiteral("\r\n\r\n画像ファイル：") + QDir::toNativeSeparators(path);
    if (index >= 0 && index < 3) {
        request.text += QStringLiteral("\r\nバックライト：") + QLatin1String(kStateNames[index]);
    }
    if (load.errorCode == PanelPictureInvalid) {
        request.text += QStringLiteral("\r\n使える画像：BMP、GIF、JPEG");
        // A damaged BMP also has code 481, but its type is a permitted one and is not named; a
        // file too big was never probed, so its format is empty.
        if (!load.format.isEmpty() && !isPanelFormat(load.format)) {
            request.text += QStringLiteral("（このファイルは%1です）").arg(QString::fromLatin1(load.format.toUpper()));
        }
    }
    return request;
}

} // namespace mireka
