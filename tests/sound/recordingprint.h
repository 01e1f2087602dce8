#pragma once

#include <QtGlobal>

#include <vector>

namespace mireka::test {

// Checks on a recorded output (interleaved stereo floats), so that a test
// can keep what a sequence of sounds played and see that it stays the same.

// FNV-1a over the frames [from, to) as 16-bit samples, so that the
// fingerprint does not hang on the last bit of a float.
quint64 recordingFingerprint(const std::vector<float> &samples, qint64 from, qint64 to);

// The largest step between two neighbouring samples of a channel over
// [from, to): a sound cut or resumed without a ramp jumps by its level.
float largestStep(const std::vector<float> &samples, qint64 from, qint64 to);

} // namespace mireka::test
