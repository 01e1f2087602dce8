/*
 * Keeps the request in m_lit, which ring() sets and clear() resets before either touches the lamp;
 * lamp, sound and bell path may each be unset.
 */
#include "run/stoprequest.h"

namespace mireka {

bool StopRequest::ring()
{
    if (m_lit) {
        return false;
    }
    m_lit = true;
    if (m_lamp) {
        m_lamp->setStopRequestLit(true);
    }
    const QString path = m_bellPath ? m_bellPath() : QString();
    if (m_sound && !path.isEmpty()) {
        m_sound->PlaySoundFile(path, BellChannel, false, 0);
    }
    return true;
}

void StopRequest::clear()
{
    if (!m_lit) {
        return;
    }
    m_lit = false;
    if (m_lamp) {
        m_lamp->setStopRequestLit(false);
    }
}

} // namespace mireka
