/*
 * Checks how a plug-in's PluginInfo record becomes Japanese property lines, and what
 * PluginDescription::describe asks of the bridge. RecordingBridge stands in for the plug-in
 * library: a test sets its answers, calls describe and then compares both the description and the
 * logged calls.
 */
#include "ticket/plugindescription.h"

#include "recordingbridge.h"

#include <gtest/gtest.h>

using namespace mireka;

namespace {

// The flag changes PrintBarcode alone. Bar count, scheme and ranges are filled in either way, so
// the six-line test shows that PrintBarcode decides whether they are listed.
PluginInfo record(bool barcode)
{
    PluginInfo i;
    i.setValue(PluginInfo::TicketWidth, 300);
    i.setValue(PluginInfo::TicketHeight, 120);
    i.setValue(PluginInfo::PrintDate, 1);
    i.setValue(PluginInfo::PrintTime, 0);
    i.setValue(PluginInfo::PrintRoute, 1);
    i.setValue(PluginInfo::PrintStopName, 2); // only 1 means supported
    i.setValue(PluginInfo::PrintBarcode, barcode ? 1 : 0);
    i.setValue(PluginInfo::BarCount, 24);
    i.setValue(PluginInfo::MaxRoute, 999);
    i.setValue(PluginInfo::BarcodeScheme, 1);
    i.setValue(PluginInfo::MinStop, 1);
    i.setValue(PluginInfo::MaxStop, 301);
    i.setValue(PluginInfo::CompanyCount, 0);
    return i;
}

} // namespace

TEST(PluginDescription, WithoutBarcodeSixPropertyLines)
{
    EXPECT_EQ(PluginDescription::propertyLinesFor(record(false)),
              (QStringList{
                  QStringLiteral("日付の印字 ---> 可能"),
                  QStringLiteral("時刻の印字 ---> 不可"),
                  QStringLiteral("系統番号の印字 ---> 可能"),
                  QStringLiteral("停名の印字 ---> 不可"),
                  QStringLiteral("バーコード印字 ---> 不可"),
                  QStringLiteral("社名切り替え:---> 不可"),
              }));
}

// The four barcode details go between the barcode line and the company line, which stays last.
// record() sets no lower route limit, yet the route range starts at 1.
TEST(PluginDescription, WithBarcodeTenPropertyLines)
{
    PluginInfo i = record(true);
    i.setValue(PluginInfo::CompanyCount, 3);
    const QStringList serial = PluginDescription::propertyLinesFor(i);
    EXPECT_EQ(serial,
              (QStringList{
                  QStringLiteral("日付の印字 ---> 可能"),
                  QStringLiteral("時刻の印字 ---> 不可"),
                  QStringLiteral("系統番号の印字 ---> 可能"),
                  QStringLiteral("停名の印字 ---> 不可"),
                  QStringLiteral("バーコード印字 ---> 可能"),
                  QStringLiteral("バーコード本数 ---> 24"),
                  QStringLiteral("バーコード系統方式 ---> 連番式"),
                  QStringLiteral("設定可能な系統範囲 ---> 1 ～ 999"),
                  QStringLiteral("停留所認識範囲 ---> 1 ～ 301"),
                  QStringLiteral("社名切り替え:---> 可能"),
              }));
    // Scheme 1 was the serial one; 0 switches the seventh line to route number plus direction
    // flag.
    i.setValue(PluginInfo::BarcodeScheme, 0);
    EXPECT_EQ(PluginDescription::propertyLinesFor(i)[6],
              QStringLiteral("バーコード系統方式 ---> 系統番号＋往復フラグ"));
}

TEST(PluginDescription, AsksTheBridgeInOrderAndOnlyWhatItNeeds)
{
    test::RecordingBridge bridge;
    bridge.record = record(false);
    bridge.remarks = QStringLiteral("注記");
    bridge.companies = {QStringLiteral("甲バス")};

    // An empty path ends with result 0 before the bridge is called at all.
    const PluginDescription none = PluginDescription::describe(bridge, QString());
    EXPECT_EQ(none.result, 0);
    EXPECT_TRUE(bridge.calls.isEmpty());

    // No company switching: the names are not asked for.
    PluginDescription d = PluginDescription::describe(bridge, QStringLiteral("/p.4SP"));
    EXPECT_EQ(d.result, 2);
    EXPECT_EQ(d.pictureSize, QSize(300, 120));
    EXPECT_EQ(d.comment, QStringLiteral("注記"));
    EXPECT_TRUE(d.companies.isEmpty());
    EXPECT_EQ(bridge.calls, (QStringList{QStringLiteral("GetPlgInfo /p.4SP"), QStringLiteral("SetPlgComment /p.4SP")}));

    // The log keeps growing, so it is cleared to hold the next call's entries alone.
    bridge.calls.clear();
    // A count of one is enough for the names to be fetched, as the last call.
    bridge.record.setValue(PluginInfo::CompanyCount, 1);
    d = PluginDescription::describe(bridge, QStringLiteral("/p.4SP"));
    EXPECT_EQ(d.companies, QStringList{QStringLiteral("甲バス")});
    EXPECT_EQ(bridge.calls.last(), QStringLiteral("SetCorpAddList /p.4SP"));

    bridge.calls.clear();
    // When the bridge rejects the plug-in, describe stops after the first call and never asks for
    // the comment.
    bridge.valid = false;
    EXPECT_EQ(PluginDescription::describe(bridge, QStringLiteral("/q.4SP")).result, 0);
    EXPECT_EQ(bridge.calls, QStringList{QStringLiteral("GetPlgInfo /q.4SP")});
}
