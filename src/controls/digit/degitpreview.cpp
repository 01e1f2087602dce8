/*
 * Draws a sample off-screen with the text rules and painter a live cell uses: the request becomes
 * a format and a value, degitVisibleText reduces them to the lit characters, and paintDegits puts
 * those on a new surface.
 */
#include "degitpreview.h"

#include "controls/digit/degitfaces.h"
#include "controls/digit/degitpainter.h"
#include "controls/digit/degitproperties.h"
#include "controls/digit/degitsizes.h"
#include "controls/digit/degittext.h"
#include "controls/digit/legacyrendering.h"
#include "reslib/colorref.h"

namespace mireka {

QImage paintDegitPreview(const DigitPreviewRequest &request)
{
    const DegitProperties defaults;
    const DegitFont font(0, 0, legacyRenderingFor(currentOsVersionInfo()).digitBold);
    const DegitFormat format{request.keta, request.zeroMode, request.shift, request.fillZero};
    // A request without a value counts as an empty string, which zero modes 1 and 3 still turn
    // into a 0.
    const DegitValue value = request.value ? DegitValue(*request.value) : DegitValue(QString());
    QImage surface(degitCellSize(request.keta, 0), QImage::Format_RGB32);
    paintDegits(surface, font,
                {degitVisibleText(value, format), request.keta, rgbFromColorRef(defaults.BackColor),
                 rgbFromColorRef(defaults.BaseForeColor), rgbFromColorRef(defaults.DegitForeColor)});
    return surface;
}

} // namespace mireka
