/*
 * Gathers what the options page and the preview need to know about a plug-in, by querying the
 * bridge for its record, remarks and company names. describe() stops at the first query if that
 * fails, so a caller tests result before using the rest. The display lines come from
 * propertyLinesFor(), which depends on the record alone and can be used without a bridge.
 */
#include "plugindescription.h"

#include "reslib/pluginbridge.h"

namespace mireka {

namespace {

// The yes/no property lines, in the order of the list.
struct FlagLine {
    const char *text;
    PluginInfo::Field field;
};
const FlagLine kFlagLines[] = {
    {"日付の印字 ", PluginInfo::PrintDate},        {"時刻の印字 ", PluginInfo::PrintTime},
    {"系統番号の印字 ", PluginInfo::PrintRoute},   {"停名の印字 ", PluginInfo::PrintStopName},
    {"バーコード印字 ", PluginInfo::PrintBarcode},
};

QString yesNo(bool yes)
{
    return yes ? QStringLiteral("---> 可能") : QStringLiteral("---> 不可");
}

} // namespace

// Gives six lines for a plug-in without a barcode and ten with one, since the four barcode lines
// are inserted before the company line.
QStringList PluginDescription::propertyLinesFor(const PluginInfo &info)
{
    QStringList lines;
    for (const FlagLine &l : kFlagLines) {
        // Just the value 1 counts as yes; any other value shows as not possible.
        lines << QString::fromUtf8(l.text) + yesNo(info.value(l.field) == 1);
    }
    if (info.value(PluginInfo::PrintBarcode) == 1) {
        lines << QStringLiteral("バーコード本数 ---> ") + QString::number(info.value(PluginInfo::BarCount));
        lines << QStringLiteral("バーコード系統方式 ")
                + (info.value(PluginInfo::BarcodeScheme) == 1 ? QStringLiteral("---> 連番式")
                                                              : QStringLiteral("---> 系統番号＋往復フラグ"));
        lines << QStringLiteral("設定可能な系統範囲 ") + QStringLiteral("---> 1 ～ ")
                + QString::number(info.value(PluginInfo::MaxRoute));
        lines << QStringLiteral("停留所認識範囲 ---> ") + QString::number(info.value(PluginInfo::MinStop))
                + QStringLiteral(" ～ ") + QString::number(info.value(PluginInfo::MaxStop));
    }
    lines << QStringLiteral("社名切り替え:") + yesNo(info.value(PluginInfo::CompanyCount) >= 1);
    return lines;
}

PluginDescription PluginDescription::describe(PluginBridge &bridge, const QString &path)
{
    PluginDescription d;
    if (path.isEmpty()) {
        return d;
    }
    PluginInfo info; // zeroed before the call
    if (bridge.Selk4_GetPlgInfo(path, info) == 0) {
        return d;
    }
    d.result = 2;
    d.info = info;
    // Missing remarks do not make the load fail; hasComment lets the caller tell them from remarks
    // that are empty.
    d.hasComment = bridge.Selk4_SetPlgComment(path, d.comment) != 0;
    d.propertyLines = propertyLinesFor(info);
    d.pictureSize = QSize(info.value(PluginInfo::TicketWidth), info.value(PluginInfo::TicketHeight));
    d.companySwitching = info.value(PluginInfo::CompanyCount) >= 1;
    // Names are requested only when the record counts at least one company, so companies otherwise
    // stays empty.
    if (d.companySwitching) {
        bridge.Selk4_SetCorpAddList(path, d.companies);
    }
    return d;
}

} // namespace mireka
