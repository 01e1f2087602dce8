// The reader on real stop names: the operators' official kana readings of
// some five thousand names (readings.tsv of the real feeds, kept beside the
// source tree and never copied into it). The share read as a listener hears
// the official reading may only grow.
#include "readingscore.h"

#include "platform/regularfile.h"
#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdio>

namespace mireka::tptool {
namespace {

// The share reached, in per cent of the names; raise it as the reader gets
// better, never lower it.
constexpr double FloorPercent = 65.94;

// shared/real-feeds/readings.tsv in the source tree's parent folder, or in a
// folder above it (a work tree kept one level deeper); empty when none has it.
QString realReadings()
{
    QDir dir(QStringLiteral(MIREKA_SOURCE_DIR));
    while (dir.cdUp()) {
        const QString path = dir.filePath(QStringLiteral("shared/real-feeds/readings.tsv"));
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return QString();
}

TEST(RealReadings, TheOfficialReadingsOfRealStopNamesAreReadAtLeastAsWellAsBefore)
{
    const QString path = realReadings();
    if (path.isEmpty()) {
        GTEST_SKIP() << "no shared/real-feeds/readings.tsv beside the source tree " MIREKA_SOURCE_DIR
                        " or above it: the real names are not measured";
    }
    const MecabReader reader;
    ASSERT_TRUE(reader.isAvailable()) << "no MeCab dictionary at " << reader.dictionary().toStdString();
    const RegularFile::Content content = RegularFile::read(path, 64 * 1024 * 1024);
    ASSERT_TRUE(content.ok()) << content.description().toStdString();
    const NameList list = parseNameList(QString::fromUtf8(content.bytes));
    ASSERT_TRUE(list.ok()) << "line " << list.badLine;
    ASSERT_GE(list.names.size(), 5000u);

    const ReadingScore s = scoreReadings(list.names, KanaConverter(reader), ReadingDictionary());
    std::printf("real readings: %d passed, %d failed (%.2f %%)\n", s.passed, s.failed(), s.percent());
    EXPECT_GE(s.percent(), FloorPercent) << "tptool score " << path.toStdString() << " lists the misses";
}

} // namespace
} // namespace mireka::tptool
