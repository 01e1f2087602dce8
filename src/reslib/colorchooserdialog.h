#pragma once

#include "platform/colorref.h"
#include "platform/modalhost.h"

#include <QColorDialog>

#include <cstdint>

namespace mireka {

// The colour chooser (the companion library's Selk3ChooseColor), Qt's own
// colour dialog in Japanese, over 0x00BBGGRR colours. The caller's
// CustomColors fill the dialog's 16 custom colours while it is open (the
// 17th value is a spare that the dialog leaves alone) and are read back
// from them afterwards, whatever the answer, as Windows does.
class ColorChooserDialog : public QColorDialog
{
    Q_OBJECT

public:
    ColorChooserDialog(ColorRef color, const CustomColors &customColors, QWidget *parent = nullptr);

    // The colour taken (after OK), else the colour given.
    ColorRef chosenColor() const;
    // The caller's custom colours with the dialog's 16 put back in.
    CustomColors customColorsNow() const;

private:
    std::uint32_t m_given;
    CustomColors m_custom;
};

} // namespace mireka
