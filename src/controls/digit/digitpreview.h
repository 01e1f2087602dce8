#pragma once

#include "platform/digitpreview.h"

#include <QImage>

namespace mireka {

// The digit-cell settings dialog's preview as the cell draws it: the sample
// value in a cell of the requested format, size 0, style 0 and the default
// colours. The cell hands it to the dialog (Vel_Degit::ShowSetDlg); the
// dialog decides which samples to show and where.
QImage paintDigitPreview(const DigitPreviewRequest &request);

} // namespace mireka
