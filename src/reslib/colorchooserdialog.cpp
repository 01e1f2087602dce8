/*
 * Fills Qt's colour dialog from 0x00BBGGRR values and turns its answer back into them. Colours
 * become QRgb in the constructor and are converted back in the two getters, which are meant to be
 * read once the dialog has closed.
 */
#include "colorchooserdialog.h"

#include "platform/colorref.h"

#include <algorithm>

namespace mireka {

ColorChooserDialog::ColorChooserDialog(ColorRef color, const CustomColors &customColors, QWidget *parent)
    : QColorDialog(parent)
    , m_given(color)
    , m_custom(customColors)
{
    setObjectName(QStringLiteral("Selk3ChooseColor"));
    setOption(QColorDialog::DontUseNativeDialog, true);
    setWindowTitle(QStringLiteral("色の設定"));
    // Qt keeps its custom colours for the whole process; they carry the
    // caller's while this dialog lives.
    const int count = std::min<int>(QColorDialog::customCount(), int(customColors.size()));
    for (int i = 0; i < count; ++i) {
        QColorDialog::setCustomColor(i, QColor::fromRgb(rgbFromColorRef(customColors[i])));
    }
    setCurrentColor(QColor::fromRgb(rgbFromColorRef(color)));
}

ColorRef ColorChooserDialog::chosenColor() const
{
    // A dialog that was cancelled or not run yet returns the given value unconverted.
    if (result() != QDialog::Accepted) {
        return m_given;
    }
    return colorRefFromRgb(selectedColor().rgb());
}

CustomColors ColorChooserDialog::customColorsNow() const
{
    // Starting from the stored copy keeps any entries past count, which Qt has no slot for.
    CustomColors colors = m_custom;
    const int count = std::min<int>(QColorDialog::customCount(), int(colors.size()));
    for (int i = 0; i < count; ++i) {
        colors[i] = colorRefFromRgb(QColorDialog::customColor(i).rgb());
    }
    return colors;
}

} // namespace mireka
