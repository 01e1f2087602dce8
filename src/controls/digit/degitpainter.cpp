#include "degitpainter.h"

#include "controls/digit/degitfaces.h"

#include <QPainter>

namespace mireka {

namespace {

void drawAt(QPainter &painter, const DegitFont &font, QChar c, int x)
{
    painter.drawText(QPoint(x + font.glyphOffset(c), font.baseline()), QString(c));
}

} // namespace

void paintDegits(QImage &surface, const DegitFont &font, const DegitPicture &picture)
{
    if (surface.isNull()) {
        return;
    }
    surface.fill(picture.backColor);
    const int width = font.positionWidth();
    const int surfaceWidth = surface.width();

    QPainter painter(&surface);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font.font());

    painter.setPen(QColor::fromRgb(picture.unlitColor));
    const int unlit = qMin(picture.keta, surfaceWidth / width + 1);
    for (int i = 0; i < unlit; ++i) {
        drawAt(painter, font, u'8', i * width);
    }

    painter.setPen(QColor::fromRgb(picture.litColor));
    const qsizetype n = picture.litText.size();
    // Only the characters that can reach the surface (a huge stored Keta
    // may ask for thousands).
    const qsizetype first = qMax<qsizetype>(0, n - (surfaceWidth / width + 2));
    for (qsizetype j = first; j < n; ++j) {
        const QChar c = picture.litText[j];
        if (c == u' ') {
            continue;
        }
        drawAt(painter, font, c, surfaceWidth - static_cast<int>(n - j) * width);
    }
}

} // namespace mireka
