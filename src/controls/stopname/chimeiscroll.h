#pragma once

#include <QtGlobal>

namespace mireka {

// The scroll of a long stop name, as a pure state machine over time: a
// pause with the strip at left 0 for ScrollStartWait, then steps of
// Speed / 200 px to the left until the strip's right edge is a whole frame
// width past the frame's left edge, then back to left 0 and the next pause.
// Speed is read anew at every step and ScrollStartWait at the start of every
// pause, through Params. The control drives it from a frame timer and shows
// the strip at left(); it never draws.
//
// The pace: kStepsPerSecond steps per second of scroll time. At the control
// panel's default speed 1 a step moves 1/200 px, so the strip moves 120 px
// (2.2 characters) per second, one 3 px dot column every 25 ms, the calm
// pace of a real bus display; Speed 5 (the control's own default) moves
// 600 px per second.
class ChimeiScroll
{
public:
    static constexpr qint64 kStepsPerSecond = 24000;
    static constexpr int kFrameWidth = 432;

    // Where the scroll reads and writes the control's properties.
    class Params
    {
    public:
        virtual ~Params() = default;
        virtual qint16 scrollSpeed() const = 0;
        // Used once per scroll: a Speed of 0 becomes 1 when the first pause ends.
        virtual void setScrollSpeed(qint16 speed) = 0;
        virtual qint32 scrollStartWait() const = 0;
    };

    explicit ChimeiScroll(Params &params);

    // Starts a scroll of a strip stripWidth px wide: left 0, the first pause
    // begins now. Replaces any scroll running.
    void start(int stripWidth);
    // Ends the scroll; the strip goes back to left 0.
    void stop();
    bool isRunning() const { return m_running; }
    bool isPausing() const { return m_running && m_phase != Phase::Moving; }

    // Lets ms milliseconds of scroll time pass; 0 ends a pause with no
    // time left.
    void advanceMs(qint64 ms);

    // In the pause before the first pass (where a Speed of 0 becomes 1).
    bool isInFirstPause() const { return m_running && m_phase == Phase::FirstPause; }
    // Milliseconds of scroll time until the running pause ends (0 when not
    // pausing), so that a waiting display needs one wake-up, not a frame
    // timer.
    qint64 msToPauseEnd() const;
    // Milliseconds the strip takes to move px pixels at speed (either
    // direction), rounded up; 0 for a speed of 0, which never moves.
    static qint64 msToMove(int px, qint16 speed);

    // The strip's left edge inside the frame, in whole pixels.
    qint64 left() const { return m_left; }
    // The exact position p of the pass.
    double position() const { return m_position; }
    // Passes completed since start().
    int passes() const { return m_passes; }
    int stripWidth() const { return m_stripWidth; }

private:
    enum class Phase {
        FirstPause,
        Pause,
        Moving
    };

    void beginPause(Phase phase);
    static qint64 stepsFor(qint64 ms) { return ms * kStepsPerSecond / 1000; }

    Params &m_params;
    bool m_running = false;
    Phase m_phase = Phase::FirstPause;
    int m_stripWidth = kFrameWidth;
    double m_position = 0.0;
    qint64 m_left = 0;
    qint64 m_pauseLeft = 0; // steps still to wait in a pause
    qint64 m_timeMs = 0; // scroll time since start(), for exact step counts
    qint64 m_stepsDone = 0; // steps of time used up since start()
    int m_passes = 0;
};

} // namespace mireka
