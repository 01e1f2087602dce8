#include "resampler.h"

#include "pcmbuffer.h"

#include <algorithm>
#include <cmath>

namespace mireka {

namespace {

constexpr int Phases = 256;
// Zero crossings of the filter on each side at full bandwidth.
constexpr int ZeroCrossings = 16;
// The pass band ends a little below the lower of the two Nyquist rates, so
// that the filter can fall off before it.
constexpr double Bandwidth = 0.95;

} // namespace

Resampler::Resampler(int fromRate)
    : m_fromRate(fromRate)
{
    if (fromRate <= 0) {
        return;
    }
    m_step = double(fromRate) / PcmBuffer::SampleRate;
    // Cut-off as a fraction of the input's Nyquist rate: lower when going
    // down, so that nothing above the output's Nyquist rate folds back.
    const double cutoff = Bandwidth * std::min(1.0, 1.0 / m_step);
    m_halfWidth = int(std::ceil(ZeroCrossings / cutoff));
    const int taps = 2 * m_halfWidth;
    m_rows.resize(size_t(Phases + 1) * size_t(taps));
    for (int phase = 0; phase <= Phases; ++phase) {
        float *row = m_rows.data() + size_t(phase) * size_t(taps);
        double sum = 0;
        for (int i = 0; i < taps; ++i) {
            // Distance from the output frame to tap i, in input frames.
            const double x = double(phase) / Phases + m_halfWidth - 1 - i;
            const double u = x * cutoff * M_PI;
            const double sinc = x == 0 ? 1.0 : std::sin(u) / u;
            const double w = std::min(1.0, std::fabs(x) / m_halfWidth);
            const double blackman = 0.42 + 0.5 * std::cos(M_PI * w) + 0.08 * std::cos(2 * M_PI * w);
            row[i] = float(sinc * blackman);
            sum += row[i];
        }
        // Each row sums to 1, so the level is exact at every position.
        for (int i = 0; i < taps; ++i) {
            row[i] = float(row[i] / sum);
        }
    }
    // Silence before the first frame, so the filter has its history there.
    m_base = -m_halfWidth;
    m_input.assign(size_t(m_halfWidth) * 2, 0.0f);
}

void Resampler::produce(qint64 last, std::vector<float> &out)
{
    const int taps = 2 * m_halfWidth;
    const qint64 available = qint64(m_input.size()) / 2;
    for (; last < 0 || m_next < last; ++m_next) {
        const double t = double(m_next) * m_step;
        const auto centre = qint64(std::floor(t));
        const qint64 first = centre - m_halfWidth + 1 - m_base;
        if (first + taps > available) {
            break;
        }
        const double position = (t - double(centre)) * Phases;
        const auto phase = int(position);
        const float blend = float(position - phase);
        const float *row0 = m_rows.data() + size_t(phase) * size_t(taps);
        const float *row1 = row0 + taps;
        const float *in = m_input.data() + first * 2;
        float left0 = 0, right0 = 0, left1 = 0, right1 = 0;
        for (int i = 0; i < taps; ++i) {
            left0 += row0[i] * in[2 * i];
            right0 += row0[i] * in[2 * i + 1];
            left1 += row1[i] * in[2 * i];
            right1 += row1[i] * in[2 * i + 1];
        }
        out.push_back(left0 + (left1 - left0) * blend);
        out.push_back(right0 + (right1 - right0) * blend);
    }
    // Drop the input no later output frame reaches back to.
    const auto firstNeeded = qint64(std::floor(double(m_next) * m_step)) - m_halfWidth + 1;
    const qint64 drop = std::clamp<qint64>(firstNeeded - m_base, 0, available);
    m_input.erase(m_input.begin(), m_input.begin() + drop * 2);
    m_base += drop;
}

bool Resampler::push(const float *stereo, qint64 frames, std::vector<float> &out)
{
    if (!isValid()) {
        return false;
    }
    if (frames <= 0) {
        return true;
    }
    m_input.insert(m_input.end(), stereo, stereo + frames * 2);
    m_framesIn += frames;
    produce(-1, out);
    return true;
}

bool Resampler::finish(std::vector<float> &out)
{
    if (!isValid()) {
        return false;
    }
    // Past the last frame the input is silence.
    m_input.resize(m_input.size() + size_t(2 * m_halfWidth + 2) * 2, 0.0f);
    const qint64 wanted = (m_framesIn * PcmBuffer::SampleRate + m_fromRate / 2) / m_fromRate;
    produce(wanted, out);
    return true;
}

} // namespace mireka
