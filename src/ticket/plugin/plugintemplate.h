#pragma once

#include "pluginvalues.h"

#include <QString>
#include <QStringList>

namespace mireka {

// The text of a layout item with its {field} placeholders: {stop}, {date},
// {time}, {route}, {ticket}, {index}, {company}, and the parts of the date and
// time {year}, {month}, {day}, {hour}, {minute}, {second}. {name:N} pads to N
// characters with blanks, {name:0N} with zeros; {{ and }} are literal braces.
// The reader checks a text once; the renderer expands it at every drawing.
class PluginTemplate
{
public:
    static constexpr int MaxPad = 20;

    // Empty when text is well formed, else what is wrong with it.
    static QString check(const QString &text);
    // text with its placeholders replaced; a malformed text expands to empty.
    static QString expand(const QString &text, const PluginValues &values, const QStringList &companies);
    // The company name the drawing prints: the chosen one, else the first.
    static QString companyName(const QStringList &companies, int index);
    static const QStringList &fieldNames();
};

} // namespace mireka
