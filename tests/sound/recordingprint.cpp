/*
 * Reduces a stretch of a recording to a hash or to its biggest jump, taking frame f at indexes 2f
 * and 2f+1; the caller keeps the range inside the vector.
 */
#include "recordingprint.h"

#include <algorithm>
#include <cmath>

namespace mireka::test {

quint64 recordingFingerprint(const std::vector<float> &samples, qint64 from, qint64 to)
{
    quint64 hash = 1469598103934665603ull;
    for (qint64 i = from * 2; i < to * 2; ++i) {
        const auto sample = quint16(qint16(std::lround(double(samples[size_t(i)]) * 32767)));
        for (int shift : {0, 8}) {
            hash ^= (sample >> shift) & 0xff;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

float largestStep(const std::vector<float> &samples, qint64 from, qint64 to)
{
    float largest = 0;
    // Frame 0 is skipped because it has no earlier frame to compare with.
    for (qint64 i = std::max<qint64>(from, 1) * 2; i < to * 2; ++i) {
        largest = std::max(largest, std::fabs(samples[size_t(i)] - samples[size_t(i) - 2]));
    }
    return largest;
}

} // namespace mireka::test
