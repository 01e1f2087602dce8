/*
 * Sorts the command line into words and options, picks one of four commands by the first word and
 * returns its exit status. Each command needs a reading dictionary and the word reader ready
 * before it converts anything, and all of them turn text into kana with the same converter. The
 * set-up helpers write their own reason to err and hand back an empty optional or false, so a
 * command only has to return 1. Text to be spoken is cut to the announcement limit before
 * conversion, while names that are scored are converted whole.
 */
#include "tptool.h"

#include "filekind.h"
#include "platform/atomicfilewriter.h"
#include "platform/regularfile.h"
#include "readingscore.h"
#include "sound/broadcastfile.h"
#include "sound/espeakengine.h"
#include "sound/kanaconverter.h"
#include "sound/mecabreader.h"
#include "sound/readingdictionary.h"
#include "sound/speechpieces.h"
#include "sound/speechtext.h"
#include "sound/voicesettingsstore.h"

#include "mirekaversion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace mireka::tptool {

namespace {

const char *const Usage = "usage: tptool read [--dictionary YOMI] TEXT...\n"
                          "       tptool check FILE [--dictionary YOMI]\n"
                          "       tptool say [--dictionary YOMI] TEXT -o FILE.wav\n"
                          "       tptool score LIST [--dictionary YOMI]\n"
                          "       tptool --help | --version\n";

const char *const Help = "tptool checks broadcast data files (<route>tp.csv) and how their announcements are read.\n"
                         "\n"
                         "  read [--dictionary YOMI] TEXT...\n"
                         "      prints, one line for each TEXT, the kana the announcement speaks\n"
                         "  check FILE [--dictionary YOMI]\n"
                         "      reads FILE as a route setting does and prints each row: its number, step flag,\n"
                         "      sound flag, text and reading, separated by tabs; exits with 1 when a route\n"
                         "      setting would refuse the file. Without --dictionary the yomi.txt beside FILE\n"
                         "      is used, as the program does. Names each word that no dictionary knows and\n"
                         "      that is read by the usual readings of its kanji.\n"
                         "  say [--dictionary YOMI] TEXT -o FILE.wav\n"
                         "      writes the announcement as a wave file with the voice settings of the\n"
                         "      voice dialog (音声の調節)\n"
                         "  score LIST [--dictionary YOMI]\n"
                         "      reads every name of LIST (name, a tab and its reading a line, UTF-8; lines\n"
                         "      starting with # are skipped) and compares the reading with the one given as\n"
                         "      a listener hears it: katakana = hiragana, blanks and punctuation dropped,\n"
                         "      ー = the vowel before it, おう = おお, えい = ええ, ぢ = じ, づ = ず. Prints each\n"
                         "      miss (name, reading given, ours, separated by tabs), then N passed, M failed.\n"
                         "\n"
                         "YOMI is a reading dictionary (yomi.txt): one word a line, then a tab or a comma\n"
                         "and its reading in kana, at most 1 MiB. Its words come before every other reading.\n"
                         "As in an announcement, only the first 1000 characters of a TEXT or a row are read.\n"
                         "Exit status: 0 done, 1 failed (nothing written), 2 wrong use.\n";

// The first of the words is the command itself, so options may stand before, between or after the
// words. The has flags tell an option given with an empty value from one not given.
struct Options {
    QStringList words; // what is neither an option nor its value
    QString dictionary; // --dictionary
    bool hasDictionary = false;
    QString output; // -o
    bool hasOutput = false;
    QString error;
};

// Takes the arguments from left to right; a repeated option keeps its last value. An argument that
// starts with dashes but is not known here becomes a word, so it is refused later as a command or
// by the word count, or is read as a TEXT.
Options parseOptions(const QStringList &arguments)
{
    Options o;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        if (a == QLatin1String("--dictionary") || a == QLatin1String("-o")) {
            // The value is the next argument whatever it looks like: in "--dictionary -o x" the
            // dictionary is "-o" and x is a word. Only an option at the very end has no value.
            if (i + 1 >= arguments.size()) {
                o.error = QStringLiteral("%1 needs a file name").arg(a);
                return o;
            }
            if (a == QLatin1String("-o")) {
                o.output = arguments[++i];
                o.hasOutput = true;
            } else {
                o.dictionary = arguments[++i];
                o.hasDictionary = true;
            }
        } else if (a.startsWith(QLatin1String("--dictionary="))) {
            // 13 is the length of "--dictionary=", so what is left is the path, which may be
            // empty.
            o.dictionary = a.mid(13);
            o.hasDictionary = true;
        } else {
            o.words.append(a);
        }
    }
    return o;
}

// Why the file at path, read as a RegularFile with the bound maxBytes (the
// most a file of its kind, kind, may hold; maxWords in words), cannot be
// used, in the tool's words.
QString readProblem(const QString &path, RegularFile::Failure failure, int errorNumber, qint64 maxBytes,
                    const QString &maxWords, const QString &kind)
{
    // The two failures with words of their own are settled first; only the others make the path be
    // looked at again.
    if (failure == RegularFile::Failure::TooBig) {
        return QStringLiteral("it is larger than %1 bytes (%2), the most %3 may hold")
            .arg(maxBytes)
            .arg(maxWords, kind);
    }
    if (failure == RegularFile::Failure::Missing) {
        return QStringLiteral("it does not exist");
    }
    // A reason found from the path itself comes before the system's error text, which is used only
    // when this one is empty.
    const QString problem = hy3tool::filekind::readProblem(QFile::encodeName(path));
    if (!problem.isEmpty()) {
        return problem;
    }
    // An error number of 0 means that no system error was recorded, so there is no system text to
    // show.
    return errorNumber != 0 ? qt_error_string(errorNumber) : QStringLiteral("it cannot be read");
}

// Fills in the bound and the wording for a dictionary. The number of bytes and its form in words
// are separate arguments, so a change of the bound has to change both.
QString dictionaryProblem(const QString &path, const ReadingDictionary::LoadResult &loaded)
{
    return readProblem(path, loaded.failure, loaded.errorNumber, ReadingDictionary::MaxFileBytes,
                       QStringLiteral("1 MiB"), QStringLiteral("a reading dictionary"));
}

// The dictionary named, which must be usable; none when not named.
std::optional<ReadingDictionary> dictionaryFrom(const Options &o, QTextStream &err)
{
    if (!o.hasDictionary) {
        // An empty dictionary, not an empty optional: callers take the latter as a failure, and
        // naming no dictionary is none.
        return ReadingDictionary();
    }
    ReadingDictionary::LoadResult loaded = ReadingDictionary::loadFile(o.dictionary);
    if (!loaded.ok()) {
        err << QStringLiteral("tptool: cannot read the reading dictionary %1: %2")
                   .arg(o.dictionary, dictionaryProblem(o.dictionary, loaded))
            << Qt::endl;
        return std::nullopt;
    }
    // A member of a local is not moved by a plain return, so without std::move the whole
    // dictionary would be copied.
    return std::move(loaded.dictionary);
}

// The part of text (named what in a warning) that an announcement speaks,
// with a warning on err when that is not all of it.
QString spokenPart(const QString &text, const QString &what, QTextStream &err)
{
    // size() counts UTF-16 units, so a character outside the basic plane counts as two. The
    // warning does not stop the command.
    if (text.size() > speechtext::kMaxSpokenCharacters) {
        err << QStringLiteral("tptool: %1 has %2 characters; only the first %3 are spoken")
                   .arg(what)
                   .arg(text.size())
                   .arg(speechtext::kMaxSpokenCharacters)
            << Qt::endl;
    }
    return speechpieces::spokenPart(text);
}

// Tells on err where the dictionary was looked for, so a caller must not add a message of its own.
bool readerReady(const MecabReader &reader, QTextStream &err)
{
    if (reader.isAvailable()) {
        return true;
    }
    err << QStringLiteral("tptool: the word reader's dictionary is missing (%1); install mecab-ipadic-utf8 "
                          "(scripts/install-deps)")
               .arg(reader.dictionary())
        << Qt::endl;
    return false;
}

// The reading dictionary named and the word reader, both ready; none (the
// reason told on err) when either is missing.
std::optional<ReadingDictionary> readingSetUp(const Options &o, const MecabReader &reader, QTextStream &err)
{
    std::optional<ReadingDictionary> dictionary = dictionaryFrom(o, err);
    // The reader is asked only once the dictionary has loaded, so one run reports one of the two
    // problems, not both.
    if (dictionary && !readerReady(reader, err)) {
        return std::nullopt;
    }
    return dictionary;
}

int read(const Options &o, QTextStream &out, QTextStream &err)
{
    const MecabReader reader;
    const std::optional<ReadingDictionary> dictionary = readingSetUp(o, reader, err);
    if (!dictionary) {
        return 1;
    }
    const KanaConverter converter(reader);
    // Drops the command word; what remains are the texts in the order given, and the warning
    // counts them from 1.
    const QStringList texts = o.words.mid(1);
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const QString text = spokenPart(texts[i], QStringLiteral("text %1").arg(i + 1), err);
        out << converter.toKana(text, *dictionary) << Qt::endl;
    }
    return 0;
}

// Why a file that the route setting refuses is refused: the reader says only
// that it is; the first line it cannot read is found here by the same line
// rule, in a read with the reader's bound.
QString refusal(const QString &path)
{
    // The file is read a second time here, since the first read left no reason behind. A failure
    // to read at all is told before the lines are looked at.
    const RegularFile::Content content = RegularFile::read(path, BroadcastFile::MaxFileBytes);
    if (!content.ok()) {
        QString why = QStringLiteral("%1: %2").arg(path,
                                                   readProblem(path, content.failure, content.errorNumber,
                                                               BroadcastFile::MaxFileBytes, QStringLiteral("2 MiB"),
                                                               QStringLiteral("a broadcast file")));
        if (content.failure == RegularFile::Failure::TooBig) {
            why += QStringLiteral("; a route setting does not use it, so the route has no announcements: remove or "
                                  "shorten rows");
        }
        return why;
    }
    // The encoding is judged once from all the bytes and then used for each line, because a single
    // line of plain ASCII would not show it.
    const BroadcastFile::Encoding encoding = BroadcastFile::encodingOf(content.bytes);
    const std::vector<QByteArray> lines = BroadcastFile::lines(content.bytes);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!BroadcastFile::parseLine(lines[i], encoding)) {
            return QStringLiteral("%1: line %2 cannot be read: a row is Text,StepFlag,SoundFlag with two whole "
                                  "numbers from -32768 to 32767")
                .arg(path)
                .arg(i + 1);
        }
    }
    if (lines.empty()) {
        return QStringLiteral("%1 holds no row: a broadcast file has one announcement a line").arg(path);
    }
    // Reached when this second read finds rows and can parse them all, for example because the
    // file changed after the reader refused it.
    return QStringLiteral("%1 cannot be read as broadcast data").arg(path);
}

// Prepares the dictionary, then the word reader, then reads the rows, and stops with 1 at the
// first of these that fails. Warnings about long rows or guessed words go to err and leave the
// status at 0.
int check(const Options &o, QTextStream &out, QTextStream &err)
{
    const QString path = o.words.value(1);
    // Kept apart from the option because the messages below name the dictionary in use, which may
    // be the one beside the file.
    QString dictionaryPath = o.dictionary;
    std::optional<ReadingDictionary> dictionary;
    if (o.hasDictionary) {
        dictionary = dictionaryFrom(o, err);
    } else {
        // As the program does: the reading dictionary of the file's folder,
        // which is not used when it is there but cannot be (the program says
        // so at the first announcement).
        dictionaryPath = QFileInfo(path).absoluteDir().filePath(ReadingDictionary::FileName);
        ReadingDictionary::LoadResult loaded = ReadingDictionary::loadFile(dictionaryPath);
        if (loaded.ignored()) {
            err << QStringLiteral("tptool: the reading dictionary %1 is not used: %2; the program reads the "
                                  "announcements without it too")
                       .arg(dictionaryPath, dictionaryProblem(dictionaryPath, loaded))
                << Qt::endl;
        }
        // On this branch the optional always gets a value, so an unusable yomi.txt beside the file
        // gives a warning but does not end the check. Only a dictionary that was named can leave
        // it empty.
        dictionary = std::move(loaded.dictionary);
    }
    const MecabReader reader;
    if (!dictionary || !readerReady(reader, err)) {
        return 1;
    }
    const std::optional<std::vector<BroadcastRow>> rows = BroadcastFile::read(path);
    // Tests the optional, not the number of rows: an empty optional is the reader's refusal, and
    // only then is the file searched for the reason.
    if (!rows) {
        // The route setting disables the announcements for this route.
        err << QStringLiteral("tptool: refused: %1").arg(refusal(path)) << Qt::endl;
        return 1;
    }
    const KanaConverter converter(reader);
    int number = 0;
    for (const BroadcastRow &row : *rows) {
        ++number;
        const QString text = spokenPart(row.Text, QStringLiteral("%1: row %2").arg(path).arg(number), err);
        // Made anew for each row, so a warning names only words guessed in that row.
        QStringList guessed;
        const QString spoken = converter.toKana(text, *dictionary, &guessed);
        for (const QString &word : guessed) {
            err << QStringLiteral("tptool: %1: row %2: no dictionary knows %3; it is read by the usual readings of its "
                                  "kanji (put it in yomi.txt when that is wrong)")
                       .arg(path)
                       .arg(number)
                       .arg(word)
                << Qt::endl;
        }
        // The text column shows the whole row, while the reading covers only the part that is
        // spoken; for a row over the limit the two do not match to the end.
        out << number << '\t' << row.StepFlag << '\t' << row.SoundFlag << '\t' << row.Text << '\t' << spoken
            << Qt::endl;
    }
    // Says which dictionary took part, which matters when it was picked up from the file's folder
    // without being named. With no words loaded it had no effect and nothing is said.
    if (!dictionary->isEmpty()) {
        err << QStringLiteral("tptool: read with %1 words of %2").arg(dictionary->size()).arg(dictionaryPath)
            << Qt::endl;
    }
    return 0;
}

// A mono 16-bit PCM wave file.
QByteArray waveFile(const std::vector<qint16> &pcm, int sampleRate)
{
    // Two bytes a sample: 22050 samples make 44100 data bytes. The format stores this size in 32
    // bits.
    const quint32 dataBytes = quint32(pcm.size() * sizeof(qint16));
    // The header has a fixed size of 44 bytes and is filled in by offset. All of it must be
    // written before samples are appended, since append may move the buffer and leave h dangling.
    QByteArray wav(44, '\0');
    auto *h = reinterpret_cast<uchar *>(wav.data());
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes, so it is the other 36 header bytes plus the
    // data: 44100 data bytes give 44136.
    qToLittleEndian<quint32>(36 + dataBytes, h + 4);
    memcpy(h + 8, "WAVEfmt ", 8);
    // The size of the format block that follows, from offset 20 up to the data mark at 36.
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20); // PCM
    qToLittleEndian<quint16>(1, h + 22); // mono
    qToLittleEndian<quint32>(quint32(sampleRate), h + 24);
    // Bytes a second: one channel of two bytes a sample, so a rate of 22050 gives 44100. This
    // field, the 2 bytes a frame and the 16 bits after it must change together.
    qToLittleEndian<quint32>(quint32(sampleRate) * 2, h + 28);
    qToLittleEndian<quint16>(2, h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(dataBytes, h + 40);
    for (qint16 s : pcm) {
        char bytes[2];
        // Wave samples are little-endian whatever the machine is, so each one is converted before
        // its bytes are appended; 1 is stored as 01 00.
        qToLittleEndian<qint16>(s, bytes);
        wav.append(bytes, 2);
    }
    return wav;
}

// Goes from text to kana, from kana to samples and from samples to a wave file, checking each
// stage before the next. Writing comes last, so a failure in an earlier stage leaves an existing
// output file as it was.
int say(const Options &o, QTextStream &out, QTextStream &err)
{
    const MecabReader reader;
    const std::optional<ReadingDictionary> dictionary = readingSetUp(o, reader, err);
    if (!dictionary) {
        return 1;
    }
    const QString text = spokenPart(o.words.value(1), QStringLiteral("the text"), err);
    const QString reading = KanaConverter(reader).toKana(text, *dictionary);
    // Tested before the voice is created, so a text without a reading is reported as such even
    // where no voice is installed.
    if (reading.trimmed().isEmpty()) {
        err << QStringLiteral("tptool: nothing to say: the text has no word the voice can speak") << Qt::endl;
        return 1;
    }
    std::unique_ptr<EspeakEngine> engine = EspeakEngine::create();
    if (!engine) {
        err << QStringLiteral("tptool: no voice: espeak-ng or its Japanese voice is missing; install espeak-ng-data "
                              "(scripts/install-deps)")
            << Qt::endl;
        return 1;
    }
    const VoiceSettingsStore store;
    bool ok = false;
    const std::vector<qint16> pcm = engine->synthesize(reading, store.load(), &ok);
    // No samples count as a failure even when ok is set, so a wave file without sound is not
    // written.
    if (!ok || pcm.empty()) {
        err << QStringLiteral("tptool: the voice failed to speak \"%1\"").arg(reading) << Qt::endl;
        return 1;
    }
    const QByteArray wav = waveFile(pcm, engine->sampleRate());
    // The outcome holds a value only when writing failed, so entering this branch means there is a
    // reason to tell.
    if (const AtomicFileWriter::Outcome failed = AtomicFileWriter().write(o.output, wav)) {
        err << QStringLiteral("tptool: cannot write %1: %2").arg(o.output, failed->reason()) << Qt::endl;
        return 1;
    }
    out << QStringLiteral("%1: %2 s, %3")
               .arg(o.output)
               .arg(double(pcm.size()) / engine->sampleRate(), 0, 'f', 2)
               .arg(reading)
        << Qt::endl;
    return 0;
}

// The largest name list read.
constexpr qint64 MaxListBytes = 64 * 1024 * 1024;

// Misses are a result and not a failure: the status is 0 however many names miss, so a script has
// to look at the last line of the output.
int score(const Options &o, QTextStream &out, QTextStream &err)
{
    const MecabReader reader;
    const std::optional<ReadingDictionary> dictionary = readingSetUp(o, reader, err);
    if (!dictionary) {
        return 1;
    }
    const QString path = o.words.value(1);
    const RegularFile::Content content = RegularFile::read(path, MaxListBytes);
    if (!content.ok()) {
        err << QStringLiteral("tptool: cannot read the name list %1: %2").arg(path, content.description()) << Qt::endl;
        return 1;
    }
    const NameList list = parseNameList(QString::fromUtf8(content.bytes));
    // The whole list is parsed before any name is read, so a bad line far down still means that no
    // misses are printed.
    if (!list.ok()) {
        err << QStringLiteral("tptool: %1: line %2 is not a name, a tab and its reading").arg(path).arg(list.badLine)
            << Qt::endl;
        return 1;
    }
    const ReadingScore s = scoreReadings(list.names, KanaConverter(reader), *dictionary);
    for (const ReadingScore::Miss &m : s.misses) {
        out << m.name << '\t' << m.official << '\t' << m.ours << '\n';
    }
    // The totals follow the misses, and Qt::endl flushes the rows written above with a plain
    // newline. A list with only comments gives "0 passed, 0 failed".
    out << QStringLiteral("%1 passed, %2 failed").arg(s.passed).arg(s.failed()) << Qt::endl;
    return 0;
}

// Returns the status for wrong use, so callers can return its result directly. An empty why prints
// the usage alone.
int usage(QTextStream &err, const QString &why)
{
    if (!why.isEmpty()) {
        err << "tptool: " << why << '\n';
    }
    err << Usage;
    // The usage text is written without Qt::endl, so the stream is flushed by hand.
    err.flush();
    return 2;
}

} // namespace

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    // Searched among all arguments before they are parsed, so help wins over the version, over a
    // missing option value and over any command; "read --help" prints the help and does not read
    // that word.
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        out << Usage << '\n' << Help;
        return 0;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        out << "tptool (Mireka) " MIREKA_VERSION << Qt::endl;
        return 0;
    }
    const Options o = parseOptions(arguments);
    if (!o.error.isEmpty()) {
        return usage(err, o.error);
    }
    // value(0) gives an empty string when there are no words, where indexing would be out of
    // range. The count n includes the command, so n == 2 means one argument.
    const QString command = o.words.value(0);
    const qsizetype n = o.words.size();
    // Only say takes -o; the other commands given with it match none of these branches and end in
    // the usage error at the bottom.
    if (command == QLatin1String("read") && !o.hasOutput) {
        return n >= 2 ? read(o, out, err) : usage(err, QStringLiteral("read needs at least one TEXT"));
    }
    if (command == QLatin1String("check") && !o.hasOutput) {
        return n == 2 ? check(o, out, err) : usage(err, QStringLiteral("check needs one FILE"));
    }
    if (command == QLatin1String("score") && !o.hasOutput) {
        return n == 2 ? score(o, out, err) : usage(err, QStringLiteral("score needs one LIST"));
    }
    if (command == QLatin1String("say")) {
        // An unquoted text with a blank arrives as two words, making n 3, and is refused rather
        // than spoken in part.
        if (n != 2) {
            return usage(err, QStringLiteral("say needs one TEXT (quote it when it has blanks)"));
        }
        if (!o.hasOutput) {
            return usage(err, QStringLiteral("say needs -o FILE.wav"));
        }
        return say(o, out, err);
    }
    // With no command at all only the usage is shown, since there is no word to name.
    return usage(err, command.isEmpty() ? QString() : QStringLiteral("unknown command or option: %1").arg(command));
}

} // namespace mireka::tptool
