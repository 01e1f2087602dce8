#pragma once

#include <QtGlobal>

#include <functional>
#include <optional>

class QImage;

namespace mireka {

// One picture the digit-cell settings dialog shows: a sample value (a
// number, or blank) in a cell of keta positions with the zero mode, shift
// and zero fill the dialog's controls hold.
struct DigitPreviewRequest {
    qint16 keta = 1;
    qint16 zeroMode = 0;
    qint16 shift = 0;
    qint16 fillZero = 0;
    std::optional<qint16> value; // empty: blank
};

// Paints a preview the way the cell itself would. Supplied by whoever opens
// the dialog (the digit cell), so that the companion library needs nothing
// of the cell's drawing.
using DigitPreviewPainter = std::function<QImage(const DigitPreviewRequest &)>;

} // namespace mireka
