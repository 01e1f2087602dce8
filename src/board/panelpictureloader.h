#pragma once

#include "reslib/modalhost.h"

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
    QImage image;      // null on failure
    int errorCode = 0; // PanelPictureError; 0 on success
};

PanelPictureLoad loadPanelPicture(const QString &path);

// The built-in panel picture, compiled into the program (imgRes(0)).
QImage builtInPanelPicture();

// The message box for a failed picture switch with that error code.
MessageRequest backlightErrorMessage(int errorCode);

} // namespace mireka
