// Fuzzes what tptool reads: a broadcast data file with the yomi.txt beside
// it (tptool check), and texts with a reading dictionary (tptool read). Any
// files and texts must be read without a fault of memory or arithmetic;
// check succeeds exactly when the route setting's reader takes the file and
// then prints a line a row; read prints a line a text, in kana and pauses; a
// failure says why.
//
// The input: the broadcast file's bytes, "\x1e", the dictionary's bytes,
// "\x1e", then the texts, one a line.
#include "fuzzrequire.h"
#include "tptool.h"

#include "sound/broadcastfile.h"
#include "sound/speechtext.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdint>

using namespace mireka;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    FUZZ_REQUIRE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size());
}

struct Ran {
    int code = 0;
    QString out;
    QString err;
};

Ran runTool(const QStringList &arguments)
{
    Ran r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = tptool::run(arguments, out, err);
    out.flush();
    err.flush();
    return r;
}

bool isReading(QStringView line)
{
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if (!speechtext::isHiragana(c) && !speechtext::isKatakana(c) && c != u'、' && c != u'。' && c != u' ') {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static QTemporaryDir dir;
    FUZZ_REQUIRE(dir.isValid());
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QList<QByteArray> parts = bytes.split('\x1e');
    const QByteArray broadcast = parts.value(0);
    const QByteArray dictionary = parts.value(1);

    const QString broadcastPath = QDir(dir.path()).filePath(QStringLiteral("51tp.csv"));
    const QString dictionaryPath = QDir(dir.path()).filePath(QStringLiteral("yomi.txt"));
    writeFile(broadcastPath, broadcast);
    writeFile(dictionaryPath, dictionary);

    const Ran check = runTool({QStringLiteral("check"), broadcastPath});
    FUZZ_REQUIRE(check.code == 0 || check.code == 1);
    const auto rows = BroadcastFile::parse(broadcast);
    FUZZ_REQUIRE((check.code == 0) == rows.has_value());
    if (rows) {
        FUZZ_REQUIRE(check.out.count(QLatin1Char('\n')) == qsizetype(rows->size()));
    } else {
        FUZZ_REQUIRE(!check.err.isEmpty() && check.out.isEmpty());
    }

    if (parts.size() < 3) {
        return 0;
    }
    QStringList arguments{QStringLiteral("read"), QStringLiteral("--dictionary"), dictionaryPath};
    int texts = 0;
    for (const QByteArray &line : parts[2].split('\n')) {
        QString text = QString::fromUtf8(line);
        // An argument holds no NUL, a line break would make two lines, and
        // the options are not texts.
        if (text.contains(QChar(0)) || text.contains(QLatin1Char('\r')) || text == QLatin1String("-o")
            || text.startsWith(QLatin1String("--dictionary")) || text == QLatin1String("-h")
            || text == QLatin1String("--help") || text == QLatin1String("--version")) {
            continue;
        }
        arguments << text;
        ++texts;
    }
    if (texts == 0) {
        return 0;
    }
    const Ran read = runTool(arguments);
    FUZZ_REQUIRE(read.code == 0 && read.err.isEmpty());
    const QStringList lines = read.out.split(QLatin1Char('\n'));
    FUZZ_REQUIRE(lines.size() == texts + 1 && lines.back().isEmpty());
    for (const QString &line : lines) {
        FUZZ_REQUIRE(isReading(line));
    }
    return 0;
}
