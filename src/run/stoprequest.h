#pragma once

#include "run/runsound.h"

#include <QString>

#include <functional>

namespace mireka {

// Where the board shows the passenger's stop request (the lamp
// 「次、止まります」). The board window's lamp implements it.
class StopRequestLamp
{
public:
    virtual ~StopRequestLamp() = default;
    virtual void setStopRequestLit(bool lit) = 0;
};

// The passenger's bell: a ring lights the lamp and plays the chime once; a
// ring while the lamp is lit does nothing; the run puts the lamp out at its
// next step (data step, an announcement that steps, a route setting, the
// display clear). The chime plays on channel "S4", which no other sound
// uses, so it never cuts off a step sound or an announcement.
class StopRequest
{
public:
    static inline const QString BellChannel = QStringLiteral("S4");

    // bellPath: the chime's file, asked at each ring (the user's choice or
    // the built-in bell); empty plays nothing.
    void setLamp(StopRequestLamp *lamp) { m_lamp = lamp; }
    void setSound(RunSound *sound) { m_sound = sound; }
    void setBellPath(std::function<QString()> bellPath) { m_bellPath = std::move(bellPath); }

    // True when this ring lit the lamp (and the chime played).
    bool ring();
    // Puts the lamp out; nothing happens when it is out already.
    void clear();
    bool isLit() const { return m_lit; }

private:
    StopRequestLamp *m_lamp = nullptr;
    RunSound *m_sound = nullptr;
    std::function<QString()> m_bellPath;
    bool m_lit = false;
};

} // namespace mireka
