// Fuzzes the broadcast data file reader and the reading of its texts into
// kana: any bytes must parse without a fault of memory or arithmetic, a file
// that parses has rows, and every text's reading (through the word reader
// and the reading dictionary, itself fed the same bytes) holds only kana and
// pauses.
#include "sound/broadcastfile.h"
#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"
#include "sound/speechtext.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

using namespace mireka;

namespace {

void require(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

void checkReading(const QString &reading)
{
    for (const QChar ch : reading) {
        const char16_t c = ch.unicode();
        require(speechtext::isHiragana(c) || speechtext::isKatakana(c) || c == u'、' || c == u'。' || c == u' ');
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const MecabReader reader;
    static const KanaConverter converter(reader);

    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const ReadingDictionary dictionary = ReadingDictionary::parse(QString::fromUtf8(bytes));
    const auto rows = BroadcastFile::parse(bytes);
    if (!rows) {
        return 0;
    }
    require(!rows->empty());
    for (const BroadcastRow &row : *rows) {
        checkReading(converter.toKana(row.Text, dictionary));
    }
    return 0;
}
