#include "sound/soundtype.h"
#include "support/casename.h"

#include <gtest/gtest.h>

#include <optional>

namespace mireka {
namespace {

struct EndingCase {
    const char *path;
    std::optional<SoundType> type;
};

class SoundTypeForPath : public testing::TestWithParam<EndingCase>
{};

TEST_P(SoundTypeForPath, ChoosesByTheLastThreeCharacters)
{
    EXPECT_EQ(soundTypeForPath(QString::fromUtf8(GetParam().path)), GetParam().type) << GetParam().path;
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SoundTypeForPath,
    testing::Values(EndingCase{"/s/chime.wav", SoundType::Wave}, EndingCase{"/s/chime.Wav", SoundType::Wave},
                    EndingCase{"/s/chime.WAV", SoundType::Wave}, EndingCase{"/s/chime.mp3", SoundType::Mpeg},
                    EndingCase{"/s/chime.Mp3", SoundType::Mpeg}, EndingCase{"/s/tune.mid", SoundType::Midi},
                    EndingCase{"/s/tune.MID", SoundType::Midi},
                    // Only the last three characters count, dot or not.
                    EndingCase{"/s/chimewav", SoundType::Wave}, EndingCase{"/s/chime.xmid", SoundType::Midi},
                    EndingCase{"/s/chime.wave", std::nullopt}, EndingCase{"/s/tune.midi", std::nullopt},
                    // A blank after the name leaves two characters once trimmed.
                    EndingCase{"/s/chime.wav ", std::nullopt}, EndingCase{"/s/tune.mid  ", std::nullopt},
                    EndingCase{"/s/chime.ogg", std::nullopt}, EndingCase{"/s/chime.wma", std::nullopt},
                    EndingCase{"av", std::nullopt}, EndingCase{"", std::nullopt},
                    // Trimming is of blanks only: a tab stays and spoils the ending.
                    EndingCase{"/s/chime.wa\t", std::nullopt}),
    ::mireka::test::NameFrom([](const EndingCase &c) { return c.path; }));

} // namespace
} // namespace mireka
