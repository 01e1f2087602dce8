/*
 * Turns a PluginFile held in memory into sectioned text: a block of key = value lines, then the
 * remarks, the companies and one line for each layout item. write() appends everything to a single
 * string in a fixed order, using color() for colours and quoted() for strings that need
 * delimiting, and toBytes() encodes that string. No state is kept between calls, and numbers are
 * written as they stand, without range checks.
 */
#include "pluginwriter.h"

namespace mireka {

QString PluginWriter::quoted(const QString &value)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : value) {
        if (c == u'"' || c == u'\\') {
            out += u'\\';
        }
        out += c;
    }
    return out + u'"';
}

QString PluginWriter::color(QRgb rgb)
{
    // The mask drops the alpha byte, which would otherwise push the number past six digits, and
    // the zero padding keeps dark colours at full width: 0xFF0000FF gives #0000ff.
    return QStringLiteral("#%1").arg(rgb & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

QString PluginWriter::write(const PluginFile &f)
{
    auto yesNo = [](bool b) { return b ? QStringLiteral("yes") : QStringLiteral("no"); };
    QString out;
    out += QStringLiteral("[4SP]\n");
    out += QStringLiteral("format = %1\n").arg(f.format);
    // Texts of the file are joined, never put through arg(): a "%1" inside
    // one would be taken for a place of the next value.
    if (!f.title.isEmpty()) {
        out += QStringLiteral("title = ") + f.title + u'\n';
    }
    out += QStringLiteral("width = %1\nheight = %2\n").arg(f.width).arg(f.height);
    if (f.hasPaper) {
        out += QStringLiteral("paper = %1\n").arg(color(f.paper));
    }
    out += QStringLiteral("date = %1\ntime = %2\nroute = %3\nstop = %4\nbarcode = %5\n")
               .arg(yesNo(f.printDate), yesNo(f.printTime), yesNo(f.printRoute), yesNo(f.printStopName),
                    yesNo(f.printBarcode));
    // The barcode's ranges are kept even when barcode = no; 0 is the unset value
    // of those that cannot be 0.
    if (f.printBarcode || f.bars > 0) {
        // With barcode = yes this line appears even for 0; with barcode = no, a 0 leaves it out.
        out += QStringLiteral("bars = %1\n").arg(f.bars);
    }
    if (f.printBarcode || f.maxRoute > 0) {
        out += QStringLiteral("max-route = %1\n").arg(f.maxRoute);
    }
    out += QStringLiteral("scheme = %1\n")
               .arg(f.scheme == PluginFile::Scheme::Serial ? QStringLiteral("serial") : QStringLiteral("route-return"));
    out += QStringLiteral("min-stop = %1\nmax-stop = %2\n").arg(f.minStop).arg(f.maxStop);

    out += QStringLiteral("\n[remarks]\n");
    if (!f.remarks.isEmpty()) {
        // The added line break ends the last remark, so the blank line and the next section header
        // start on lines of their own.
        out += f.remarks + u'\n';
    }
    out += QStringLiteral("\n[companies]\n");
    for (const QString &c : f.companies) {
        // A name that would read as a comment, a quote or a section header
        // is quoted.
        const bool plain = !c.startsWith(u'#') && !c.startsWith(u';') && !c.startsWith(u'"') && !c.startsWith(u'[');
        // A name such as #1 "A" is written as "#1 \"A\"", while a name with a quote further in,
        // such as A "B", stays as it is.
        out += (plain ? c : quoted(c)) + u'\n';
    }
    out += QStringLiteral("\n[layout]\n");
    // Both tables are indexed by the numeric value of the item's align and valign, so their order
    // must follow the enumerators, and a new enumerator needs an entry here.
    static const char *const aligns[] = {"left", "center", "right"};
    static const char *const valigns[] = {"top", "middle", "bottom"};
    for (const PluginFile::Item &item : f.layout) {
        // get_if gives null unless the item holds that type, so one branch at most runs. A new
        // item type needs its own branch, or it leaves just an empty line.
        if (const auto *t = std::get_if<PluginFile::Text>(&item)) {
            out += QStringLiteral("text x=%1 y=%2").arg(t->x).arg(t->y);
            // A width or height of 0 or less is expressed by leaving the key out.
            if (t->w > 0) {
                out += QStringLiteral(" w=%1").arg(t->w);
            }
            if (t->h > 0) {
                out += QStringLiteral(" h=%1").arg(t->h);
            }
            out += QStringLiteral(" font=") + quoted(t->font) + QStringLiteral(" size=") + QString::number(t->size);
            if (t->bold) {
                out += QStringLiteral(" bold");
            }
            if (t->fit) {
                out += QStringLiteral(" fit");
            }
            out += QStringLiteral(" align=%1 valign=%2 color=%3 text=")
                       .arg(QLatin1String(aligns[static_cast<int>(t->align)]),
                            QLatin1String(valigns[static_cast<int>(t->valign)]), color(t->color))
                + quoted(t->text);
        } else if (const auto *l = std::get_if<PluginFile::Line>(&item)) {
            // Chaining arg() works here because numbers and #rrggbb values contain no percent sign
            // that a later call could replace.
            out += QStringLiteral("line x1=%1 y1=%2 x2=%3 y2=%4 width=%5 color=%6")
                       .arg(l->x1)
                       .arg(l->y1)
                       .arg(l->x2)
                       .arg(l->y2)
                       .arg(l->width)
                       .arg(color(l->color));
        } else if (const auto *b = std::get_if<PluginFile::Box>(&item)) {
            out += QStringLiteral("box x=%1 y=%2 w=%3 h=%4 width=%5 color=%6")
                       .arg(b->x)
                       .arg(b->y)
                       .arg(b->w)
                       .arg(b->h)
                       .arg(b->width)
                       .arg(color(b->color));
            // The presence of the fill key is what marks a box as filled, so an unfilled box
            // writes no fill colour.
            if (b->filled) {
                out += QStringLiteral(" fill=%1").arg(color(b->fill));
            }
        } else if (const auto *c = std::get_if<PluginFile::Barcode>(&item)) {
            out += QStringLiteral("barcode x=%1 y=%2 w=%3 h=%4 direction=%5 color=%6")
                       .arg(c->x)
                       .arg(c->y)
                       .arg(c->w)
                       .arg(c->h)
                       .arg(c->direction == PluginFile::Direction::Horizontal ? QStringLiteral("horizontal")
                                                                              : QStringLiteral("vertical"))
                       .arg(color(c->color));
        }
        out += u'\n';
    }
    return out;
}

QByteArray PluginWriter::toBytes(const PluginFile &file)
{
    return write(file).toUtf8();
}

} // namespace mireka
