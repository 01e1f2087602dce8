/*
 * Hands itself to the SDL output as the source, so blocks from the real source pass through
 * render(), which times the first loud one while armed.
 */
#include "tappedsdloutput.h"

#include <cmath>
#include <thread>

namespace mireka::bench {

bool TappedSdlOutput::start(AudioSource *source)
{
    m_source = source;
    return m_inner.start(this);
}

void TappedSdlOutput::stop()
{
    m_inner.stop();
}

void TappedSdlOutput::arm()
{
    m_loudAt.store(SteadyClock::time_point::min().time_since_epoch().count());
    m_armed.store(true);
}

bool TappedSdlOutput::waitForLoud(SteadyClock::time_point &at, std::chrono::milliseconds timeout)
{
    const auto giveUp = SteadyClock::now() + timeout;
    while (m_armed.load()) {
        if (SteadyClock::now() > giveUp) {
            m_armed.store(false);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    at = SteadyClock::time_point(SteadyClock::duration(m_loudAt.load()));
    return true;
}

void TappedSdlOutput::render(float *out, int frames)
{
    m_source->render(out, frames);
    if (!m_armed.load()) {
        return;
    }
    // Two samples a frame, so 256 frames make 512 to scan; the time noted is the block's, whatever
    // the sample's position in it.
    for (int i = 0; i < frames * 2; ++i) {
        if (std::fabs(out[i]) > 1.0f / 256) {
            // Stored before the flag is cleared, since waitForLoud() reads the time once it sees
            // the flag down.
            m_loudAt.store(SteadyClock::now().time_since_epoch().count());
            m_armed.store(false);
            return;
        }
    }
}

} // namespace mireka::bench
