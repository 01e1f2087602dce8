#pragma once

#include "ticket/plugin/plugininfo.h"

#include <QSize>
#include <QString>
#include <QStringList>

namespace mireka {

class PluginBridge;

// What loading a plug-in puts on the options page and the preview: the
// property lines of List1, the remarks of txtPlginComment, the size of
// picSeirikenPrev and the company names for Combo1. describe() asks the
// bridge in the order the page's SetPlgin does; the page shows the result.
struct PluginDescription {
    qint32 result = 0; // 0: no path or not a plug-in (nothing else is set); 2: loaded
    PluginInfo info;
    QStringList propertyLines;
    bool hasComment = false; // the bridge gave remarks
    QString comment;
    QSize pictureSize;
    bool companySwitching = false; // company count 1 or more
    QStringList companies;

    static PluginDescription describe(PluginBridge &bridge, const QString &path);
    // List1's lines for a record, in their order and wording.
    static QStringList propertyLinesFor(const PluginInfo &info);
};

} // namespace mireka
