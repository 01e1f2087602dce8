/*
 * Renders one sample value into an image of its own: the text rules pick the lit characters, the
 * painter draws them over the unlit 8s.
 */
#include "digitpreview.h"

#include "controls/digit/digitfaces.h"
#include "controls/digit/digitpainter.h"
#include "controls/digit/digitproperties.h"
#include "controls/digit/digitsizes.h"
#include "controls/digit/digittext.h"
#include "controls/digit/legacyrendering.h"
#include "platform/colorref.h"

namespace mireka {

QImage paintDigitPreview(const DigitPreviewRequest &request)
{
    const DigitProperties defaults;
    const DigitFont font(0, 0, legacyRenderingFor(currentOsVersionInfo()).digitBold);
    const DigitFormat format{request.keta, request.zeroMode, request.shift, request.fillZero};
    // Without a value the sample is the empty string, not the number 0: zero modes 1 and 3 turn it
    // into a 0, modes 0 and 2 light nothing.
    const DigitValue value = request.value ? DigitValue(*request.value) : DigitValue(QString());
    QImage surface(digitCellSize(request.keta, 0), QImage::Format_RGB32);
    paintDigits(surface, font,
                {digitVisibleText(value, format), request.keta, rgbFromColorRef(defaults.BackColor),
                 rgbFromColorRef(defaults.BaseForeColor), rgbFromColorRef(defaults.DegitForeColor)});
    return surface;
}

} // namespace mireka
