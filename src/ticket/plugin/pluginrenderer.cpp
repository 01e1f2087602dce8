/*
 * Paints one ticket by walking the layout once and handing each item, by its variant type, to the
 * code for that shape, so later items cover earlier ones. Text items first go through
 * PluginTemplate to fill in their fields, and barcode items get their bars from PluginBarcode,
 * computed from the route and stop index. The only state the helpers share is the painter; draw()
 * saves it before the first item and restores it after the last, so pens, fonts and hints set on
 * the way do not reach the caller.
 */
#include "pluginrenderer.h"

#include "pluginbarcode.h"
#include "plugintemplate.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace mireka {

namespace {

// Counts UTF-16 units of the expanded text, not of the template, because one template may repeat
// {stop}: a 100-character name used six times gives 600 units, and the last 88 are dropped.
constexpr int MaxDrawnText = 512;

// The word is stored as UTF-8, since some words are Japanese, and the family as plain ASCII;
// fontFamily() decodes the two differently for that reason.
struct FontWord {
    const char *word;
    const char *family;
};
// The layout's font words, and the Windows faces a ticket designer may name,
// on the Japanese faces the system installs.
const FontWord kFontWords[] = {
    {"gothic", "IPAGothic"},           {"mincho", "IPAMincho"},        {"pgothic", "IPAPGothic"},
    {"pmincho", "IPAPMincho"},         {"ＭＳ ゴシック", "IPAGothic"}, {"ＭＳ 明朝", "IPAMincho"},
    {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"ＭＳ Ｐ明朝", "IPAPMincho"},
};

} // namespace

QStringList PluginRenderer::missingFonts(const PluginFile &plugin)
{
    QStringList missing;
    for (const PluginFile::Item &item : plugin.layout) {
        if (const auto *t = std::get_if<PluginFile::Text>(&item)) {
            // The installed check runs on the mapped family, while the list keeps the word as
            // written. Duplicates are compared case-sensitively, so "gothic" and "Gothic" can both
            // be listed.
            if (!missing.contains(t->font) && !QFontDatabase::hasFamily(fontFamily(t->font))) {
                missing << t->font;
            }
        }
    }
    return missing;
}

QString PluginRenderer::fontFamily(const QString &font)
{
    for (const FontWord &w : kFontWords) {
        if (font.compare(QString::fromUtf8(w.word), Qt::CaseInsensitive) == 0) {
            return QString::fromLatin1(w.family);
        }
    }
    // A name outside the table passes through unchanged, which lets a layout name an installed
    // face directly.
    return font;
}

void PluginRenderer::drawText(const PluginFile::Text &item, QPainter &painter, const QString &text)
{
    if (text.isEmpty()) {
        return;
    }
    QFont font(fontFamily(item.font));
    // Pixels rather than points keep the text in step with the layout's pixel coordinates,
    // whatever the device's resolution.
    font.setPixelSize(item.size);
    font.setBold(item.bold);
    font.setStyleHint(QFont::SansSerif);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(item.color));
    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(text);
    // A width or height of zero or less means there is no box on that axis, and the measured text
    // size takes its place. The two axes are independent.
    const qreal w = item.w > 0 ? item.w : textWidth;
    const qreal h = item.h > 0 ? item.h : metrics.height();

    // Both tables are indexed by the enum's numeric value, so their order must follow the
    // enumerators in PluginFile.
    static const Qt::Alignment aligns[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment valigns[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    Qt::Alignment align = aligns[static_cast<int>(item.align)];
    const Qt::Alignment valign = valigns[static_cast<int>(item.valign)];

    painter.save();
    // Moving the origin to the item's position makes the horizontal scaling below squeeze towards
    // x instead of shifting the text across the ticket.
    painter.translate(item.x, item.y);
    // Without a box the text stands at x and y as its alignment says: it
    // begins, is centred or ends at x, and has its top, middle or bottom at y.
    QRectF rect(0, 0, w, h);
    // For a text 80 pixels wide at x = 100, left covers 100 to 180, centre 60 to 140 and right 20
    // to 100.
    if (item.w <= 0) {
        rect.moveLeft(item.align == PluginFile::Align::Left         ? 0.0
                          : item.align == PluginFile::Align::Center ? -w / 2
                                                                    : -w);
    }
    if (item.h <= 0) {
        rect.moveTop(item.valign == PluginFile::VAlign::Top          ? 0.0
                         : item.valign == PluginFile::VAlign::Middle ? -h / 2
                                                                     : -h);
    }
    // This applies only with a box width, because otherwise w equals textWidth. A text 200 wide in
    // a box of 150 is scaled by 0.75; the rectangle is widened to 200 so that it maps back onto
    // exactly 150, which leaves no slack to align.
    if (item.fit && textWidth > w && textWidth > 0) {
        // Squeezed like a long stop name on a printed ticket.
        painter.scale(w / textWidth, 1.0);
        rect.setWidth(textWidth);
        align = Qt::AlignLeft;
    }
    // Without fit, a text longer than its box runs over the edge instead of being cut off.
    painter.drawText(rect, static_cast<int>(align | valign | Qt::TextDontClip | Qt::TextSingleLine), text);
    painter.restore();
}

void PluginRenderer::drawBox(const PluginFile::Box &item, QPainter &painter)
{
    if (item.filled) {
        painter.fillRect(item.x, item.y, item.w, item.h, QColor::fromRgb(item.fill));
    }
    if (item.width <= 0) {
        return;
    }
    // The outline lies inside the box, exact to the pixel.
    const QColor c = QColor::fromRgb(item.color);
    // The clamp keeps each band within a small box: with w 10, h 4 and width 6, t becomes 4 and
    // the outline fills the box.
    const int t = std::min({item.width, item.w, item.h});
    painter.fillRect(item.x, item.y, item.w, t, c);
    painter.fillRect(item.x, item.y + item.h - t, item.w, t, c);
    painter.fillRect(item.x, item.y, t, item.h, c);
    painter.fillRect(item.x + item.w - t, item.y, t, item.h, c);
}

void PluginRenderer::drawBarcode(const PluginFile::Barcode &item, QPainter &painter, const PluginFile &plugin,
                                 const PluginValues &values)
{
    const std::vector<bool> bars = PluginBarcode::encode(plugin, values.route, values.stopIndex);
    if (bars.empty()) {
        return;
    }
    const bool horizontal = item.direction == PluginFile::Direction::Horizontal;
    const int length = horizontal ? item.w : item.h;
    const int count = static_cast<int>(bars.size());
    // A whole-pixel pitch keeps all bars evenly spaced. For length 200 and 30 bars the pitch is 6,
    // the bars take 180, and the offset centres them with 10 left at each end. A pitch below
    // MinPitch draws no barcode at all.
    const int pitch = length / count;
    if (pitch < PluginBarcode::MinPitch) {
        return;
    }
    const int offset = (length - pitch * count) / 2;
    const QColor c = QColor::fromRgb(item.color);
    for (int i = 0; i < count; ++i) {
        // Each bar starts at the near edge of its own pitch-wide cell; a true bit makes it wide, a
        // false one narrow.
        const int barWidth =
            bars[static_cast<std::size_t>(i)] ? PluginBarcode::wideWidth(pitch) : PluginBarcode::narrowWidth(pitch);
        const int at = offset + i * pitch;
        if (horizontal) {
            painter.fillRect(item.x + at, item.y, barWidth, item.h, c);
        } else {
            painter.fillRect(item.x, item.y + at, item.w, barWidth, c);
        }
    }
}

void PluginRenderer::draw(const PluginFile &plugin, QPainter &painter, const PluginValues &values)
{
    painter.save();
    // Shapes are drawn without smoothing so that their edges fall on whole pixels; glyphs have
    // their own hint.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (plugin.hasPaper) {
        painter.fillRect(0, 0, plugin.width, plugin.height, QColor::fromRgb(plugin.paper));
    }
    for (const PluginFile::Item &item : plugin.layout) {
        if (const auto *t = std::get_if<PluginFile::Text>(&item)) {
            // A template with an error expands to an empty string, which drawText() skips.
            QString text = PluginTemplate::expand(t->text, values, plugin.companies);
            // A stop name may be long; the ticket never prints more than a line.
            text.truncate(MaxDrawnText);
            drawText(*t, painter, text);
        } else if (const auto *l = std::get_if<PluginFile::Line>(&item)) {
            // The flat cap ends the line at its end points; Qt's default square cap would extend
            // it by half the width. A width of 0 gives Qt's cosmetic pen, one pixel wide.
            painter.setPen(QPen(QColor::fromRgb(l->color), l->width, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(l->x1, l->y1, l->x2, l->y2);
        } else if (const auto *b = std::get_if<PluginFile::Box>(&item)) {
            drawBox(*b, painter);
        } else if (const auto *c = std::get_if<PluginFile::Barcode>(&item)) {
            drawBarcode(*c, painter, plugin, values);
        }
    }
    painter.restore();
}

} // namespace mireka
