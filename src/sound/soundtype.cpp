#include "soundtype.h"

namespace mireka {

namespace {

// Trims blanks only, as the ending rule asks; tabs and other spacing stay.
QString trimBlanks(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == u' ') {
        ++begin;
    }
    while (end > begin && text.at(end - 1) == u' ') {
        --end;
    }
    return text.mid(begin, end - begin);
}

} // namespace

std::optional<SoundType> soundTypeForPath(const QString &path)
{
    const QString ending = trimBlanks(path.right(3).toUpper());
    if (ending == u"WAV") {
        return SoundType::Wave;
    }
    if (ending == u"MP3") {
        return SoundType::Mpeg;
    }
    if (ending == u"MID") {
        return SoundType::Midi;
    }
    return std::nullopt;
}

} // namespace mireka
