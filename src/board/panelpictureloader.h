#pragma once

#include "platform/modalhost.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace mireka {

// Loads a user's panel picture and names a failure by the program's error
// codes, so that the backlight can report it with the right text. Only the
// picture types a board panel may be in (BMP, GIF, JPEG, told by content,
// not by the file's extension) are read; the first frame of an animated GIF.

enum PanelPictureError : int {
    PanelPictureOk = 0,
    PanelPictureOutOfMemory = 7,
    PanelPictureOutOfStack = 28,
    PanelPictureInternalError = 51,
    PanelPictureFileNotFound = 53,
    PanelPictureDeviceIo = 57,
    PanelPictureDeviceUnavailable = 68,
    PanelPictureAccessError = 75,
    PanelPicturePathNotFound = 76,
    PanelPictureInvalid = 481,
};

struct PanelPictureLoad {
    QImage image; // null on failure
    int errorCode = 0; // PanelPictureError; 0 on success
    QByteArray format; // the picture type its content tells ("png"), when it tells one
};

// The largest picture file read: a 652 x 264 px panel is under 700 KB even
// uncompressed; this leaves room for a photograph or a much larger picture,
// which the board cuts to its size. A larger file is not a loadable picture.
inline constexpr qint64 MaxPanelPictureBytes = 32 * 1024 * 1024;

// Only a regular file is read; a folder, a pipe or a device is a file access
// error (75), a picture cut short or larger than MaxPanelPictureBytes is not
// a loadable picture (481).
PanelPictureLoad loadPanelPicture(const QString &path);

// A PNG picture built into the program (a resource path), read by Qt's own
// reader only: a reader left to guess the format loads and asks every image
// plug-in installed (GIF, JPEG, ICO ...) first. A null image if unreadable.
QImage builtInPngPicture(const QString &resource);

// The built-in panel picture, compiled into the program (imgRes(0)).
QImage builtInPanelPicture();

// The message box for a failed picture switch with that error code.
MessageRequest backlightErrorMessage(int errorCode);

// A failed switch as the operator is told of it: the message of its error
// code, then below it, each on a line of its own, the file, the backlight
// state (index 0 OFF, 1 ON1, 2 ON2) and, for a file that is not a loadable
// picture, the types a panel picture may be in and the one it is in.
MessageRequest backlightErrorMessage(const PanelPictureLoad &load, const QString &path, int index);

} // namespace mireka
