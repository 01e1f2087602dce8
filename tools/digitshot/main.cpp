// digitshot: draws the digit cells of the three seven-segment faces into a
// PNG, so their look can be checked by eye: the lamp test (every segment
// lit) and a few values per face, and the lamp test in every size class.
//
//   digitshot [output.png] [scale]     (default docs/digit-cells.png, 2)
//
// Runs on the offscreen platform; needs no display.
#include "controls/digit/digitfaces.h"
#include "controls/digit/digitsizes.h"
#include "controls/digit/vel_degit.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <cstdio>
#include <functional>
#include <vector>

using namespace mireka;

namespace {

// One column of the sheet: the caption above it and the calls that bring a fresh cell into the
// state shown.
struct Sample {
    const char *caption;
    std::function<void(Vel_Degit &)> apply;
};

// The list is built on the first call and shared by the later ones. Its size sets the width of the
// sheet and its order the order of the columns, so a new sample needs no other change.
const std::vector<Sample> &samples()
{
    static const std::vector<Sample> list = {
        {"ResetDegit(True)", [](Vel_Degit &c) { c.ResetDegit(true); }},
        {"1250", [](Vel_Degit &c) { c.setValue(qint16(1250)); }},
        {"120", [](Vel_Degit &c) { c.setValue(qint16(120)); }},
        {"0 (ZeroMode 1)",
         [](Vel_Degit &c) {
             c.setZeroMode(1);
             c.setValue(qint16(0));
         }},
        {"-1", [](Vel_Degit &c) { c.setValue(qint16(-1)); }},
        {"7 (FillZero 3)",
         [](Vel_Degit &c) {
             c.setFillZero(3);
             c.setValue(qint16(7));
         }},
        {"56 (Shift 1)",
         [](Vel_Degit &c) {
             c.setShift(1);
             c.setValue(qint16(56));
         }},
        {"ResetDegit(False)", [](Vel_Degit &c) { c.ResetDegit(false); }},
    };
    return list;
}

QFont captionFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("IPAGothic"), QStringLiteral("DejaVu Sans")});
    // A size in pixels keeps the captions within their 14-pixel line whatever the resolution of
    // the platform.
    font.setPixelSize(11);
    return font;
}

} // namespace

int main(int argc, char **argv)
{
    // This must come before QApplication, which picks its platform plug-in when it is constructed.
    // A platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QString output = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/digit-cells.png");
    // atoi gives 0 for text that is not a number, so such a scale, like a negative one, becomes 1.
    const int scale = argc > 2 ? qMax(1, atoi(argv[2])) : 2;

    const int margin = 8, labelWidth = 170, columnWidth = 110, captionHeight = 14, rowHeight = 48;
    const int faceRows = DigitFaceCount, sizeRows = 1;
    // Eight samples make the sheet 8 * 2 + 170 + 110 * 8 = 1066 pixels wide. In the height, the
    // last 10 pixels cover the gap of 4 under the captions and some room at the bottom.
    const int width = margin * 2 + labelWidth + columnWidth * int(samples().size());
    const int height = margin * 2 + captionHeight + rowHeight * (faceRows + sizeRows) + 10;
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(qRgb(40, 40, 40));
    QPainter painter(&sheet);
    painter.setFont(captionFont());
    painter.setPen(QColor(220, 220, 220));

    for (int s = 0; s < int(samples().size()); ++s) {
        painter.drawText(QRect(margin + labelWidth + s * columnWidth, margin, columnWidth, captionHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf8(samples()[s].caption));
    }
    int y = margin + captionHeight + 4;
    for (const DigitFaceRow &face : DigitFaces) {
        // This font is only asked for its family name, for the label; the cells bring their own
        // pictures.
        const DigitFont font(face.degitStyle, 0, true);
        painter.drawText(QRect(margin, y, labelWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                         QStringLiteral("%1 (%2)").arg(QString::fromUtf16(face.faceName), font.family()));
        for (int s = 0; s < int(samples().size()); ++s) {
            // A new cell for each sample, so that ZeroMode, FillZero or Shift set for one column
            // cannot carry over into the next.
            Vel_Degit cell;
            cell.setDegitStyle(face.degitStyle);
            samples()[s].apply(cell);
            painter.drawImage(margin + labelWidth + s * columnWidth, y, cell.picture());
        }
        y += rowHeight;
    }
    // Every size class of face A, lamp test.
    painter.drawText(QRect(margin, y, labelWidth, 20), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("DegitSize 0 / 1 / 2 / 3"));
    int x = margin + labelWidth;
    for (const DigitSizeClass &size : DigitSizeClasses) {
        Vel_Degit cell;
        cell.setDegitSize(size.degitSize);
        cell.ResetDegit(true);
        painter.drawImage(x, y, cell.picture());
        // The cells of this row differ in width, so each one starts 16 pixels after the end of the
        // one before, not on the column grid above.
        x += cell.width() + 16;
    }
    painter.end();

    // Fast transformation repeats pixels without smoothing: at scale 2 each pixel becomes a block
    // of 2 by 2, and the segment edges stay as drawn.
    const QImage scaled = sheet.scaled(sheet.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (!scaled.save(output)) {
        std::fprintf(stderr, "digitshot: cannot write %s\n", qPrintable(output));
        return 1;
    }
    return 0;
}
