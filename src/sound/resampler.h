#pragma once

#include <QtGlobal>

#include <vector>

namespace mireka {

// Converts interleaved stereo floats of one rate to the mixer's 48 kHz,
// piece by piece, with a windowed-sinc filter that carries its state across
// pieces, so that the result does not depend on how the input was cut. The
// output has exactly the length of the input's duration.
class Resampler
{
public:
    explicit Resampler(int fromRate);

    // False for a rate that cannot be converted (not positive).
    bool isValid() const { return m_fromRate > 0; }
    // Feeds frames stereo frames and appends to out what is ready; false on
    // an invalid rate.
    bool push(const float *stereo, qint64 frames, std::vector<float> &out);
    // Appends the rest; nothing may be pushed afterwards.
    bool finish(std::vector<float> &out);

private:
    // Appends output frames while the input held reaches, or up to last.
    void produce(qint64 last, std::vector<float> &out);

    int m_fromRate;
    double m_step = 1.0; // input frames per output frame
    int m_halfWidth = 0; // input frames used on each side
    // The filter's 2 * m_halfWidth taps for each of Phases + 1 positions of
    // the output frame between two input frames, each row summing to 1.
    std::vector<float> m_rows;
    std::vector<float> m_input; // input kept for the filter, stereo
    qint64 m_base = 0; // input frame number of m_input's first frame
    qint64 m_framesIn = 0;
    qint64 m_next = 0; // number of the next output frame
};

} // namespace mireka
