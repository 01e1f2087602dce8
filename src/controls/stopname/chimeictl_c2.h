#pragma once

#include "chimeiproperties.h"
#include "chimeirenderer.h"
#include "chimeiscroll.h"
#include "frameticker.h"
#include "stripblitter.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

namespace mireka {

class Clock;

// The stop-name display: a dot-matrix LED line of 8 characters showing the
// name of the next stop, optionally after the prefix 「次は」, scrolling
// names that do not fit. It owns its persistent picture (the strip, drawn
// once per SetChimei by ChimeiRenderer) and its scroll (ChimeiScroll, run
// from a frame timer so that SetChimei returns at once and nothing blocks
// the event loop); paintEvent only shows the strip at its scroll position.
// The host places it (the board: objectName "ChimeiCtl", at 136, 36, with
// readProperties({{"ForeColor", 0x0080C0FFu}})), feeds it names and
// properties, and freezes the scroll while a synchronous sound plays.
class ChimeiCtl_C2 : public QWidget, private ChimeiScroll::Params
{
    Q_OBJECT
    Q_PROPERTY(quint32 BackColor READ BackColor WRITE setBackColor)
    Q_PROPERTY(quint32 ForeColor READ ForeColor WRITE setForeColor)
    Q_PROPERTY(qint16 Speed READ Speed WRITE setSpeed)
    Q_PROPERTY(qint32 ScrollStartWait READ ScrollStartWait WRITE setScrollStartWait)
    Q_PROPERTY(qint16 Mode READ Mode WRITE setMode)
    Q_PROPERTY(qint16 Appearance READ Appearance WRITE setAppearance)
    Q_PROPERTY(qint16 FontMode READ FontMode WRITE setFontMode)
    Q_PROPERTY(bool FontBold READ FontBold WRITE setFontBold)
    Q_PROPERTY(qint16 TsugiwaMode READ TsugiwaMode WRITE setTsugiwaMode)
    Q_PROPERTY(quint32 TsugiwaColor READ TsugiwaColor WRITE setTsugiwaColor)
    Q_PROPERTY(qint16 TsugiwaFontMode READ TsugiwaFontMode WRITE setTsugiwaFontMode)
    Q_PROPERTY(bool TsugiwaBold READ TsugiwaBold WRITE setTsugiwaBold)

public:
    static constexpr int kWidth = 432;
    static constexpr int kHeight = 56;
    // Frames further apart than this and than asked for (the event loop was
    // held up) count as the longer of the two, so the strip stands still
    // while the program is busy instead of jumping ahead afterwards.
    static constexpr int kMaxFrameGapMs = 100;
    // Frames come no closer than this (about the screen's 60 Hz).
    static constexpr int kMinFrameIntervalMs = 16;

    // The time between frames at speed: the time the strip takes to move one
    // dot column, so that each frame moves it by whole columns as an LED
    // display does (25 ms at Speed 1), but no less than kMinFrameIntervalMs.
    // 0 for a speed of 0: the strip stands still and needs no frames.
    static int frameIntervalMs(qint16 speed);

    // Scrolls on a TimerFrameTicker with time from clock.
    explicit ChimeiCtl_C2(Clock &clock, QWidget *parent = nullptr);
    // Scrolls on the given ticker (tests fire its frames). On X the frames
    // of a moving strip are copied inside the X server (X11StripBlitter).
    ChimeiCtl_C2(Clock &clock, std::unique_ptr<FrameTicker> ticker, QWidget *parent = nullptr);
    // Frames shown by the blitter rather than repainted (tests).
    int blittedFrames() const { return m_blittedFrames; }
    ~ChimeiCtl_C2() override;

    // Colours are Windows RGB values 0x00BBGGRR. Setting BackColor erases
    // the shown name; ForeColor only affects the next name.
    quint32 BackColor() const { return m_props.backColor; }
    void setBackColor(quint32 color);
    quint32 ForeColor() const { return m_props.foreColor; }
    void setForeColor(quint32 color);
    qint16 Speed() const { return m_props.speed; }
    void setSpeed(qint16 speed);
    qint32 ScrollStartWait() const { return m_props.scrollStartWait; }
    void setScrollStartWait(qint32 ms);
    qint16 Mode() const { return m_props.mode; }
    void setMode(qint16 mode);
    qint16 Appearance() const { return m_props.appearance; }
    void setAppearance(qint16 appearance);
    qint16 FontMode() const { return m_props.fontMode; }
    void setFontMode(qint16 mode);
    bool FontBold() const { return m_props.fontBold; }
    void setFontBold(bool bold);
    // 0 no prefix, 1 prefix with a small 「は」, 2 same size; other values store 0.
    qint16 TsugiwaMode() const { return m_props.tsugiwaMode; }
    void setTsugiwaMode(qint16 mode);
    quint32 TsugiwaColor() const { return m_props.tsugiwaColor; }
    void setTsugiwaColor(quint32 color);
    qint16 TsugiwaFontMode() const { return m_props.tsugiwaFontMode; }
    void setTsugiwaFontMode(qint16 mode);
    bool TsugiwaBold() const { return m_props.tsugiwaBold; }
    void setTsugiwaBold(bool bold);

    // Shows a stop name, replacing the whole picture; a name of nine or more
    // cells (the prefix counted) starts scrolling and any earlier scroll
    // ends. The empty name blanks the display and leaves a running scroll
    // moving the blank strip. Returns at once.
    void SetChimei(const QString &strText);
    // One character (a 2-byte piece) as dots with its top-left dot at X, Y.
    void DrawDot54(qint32 X, qint32 Y, const QString &strText);
    // The prefix 「次」「は」 in the first two cells.
    void DrawTsugiwa();
    // Repaints now.
    void Refresh();

    // While frozen the strip stands still and no scroll time passes, as
    // while the program is blocked by a synchronous sound; unfreezing goes
    // on from where it stood.
    void setScrollFrozen(bool frozen);
    bool isScrollFrozen() const { return m_frozen; }

    // A scroll is active (also the invisible one after an empty name).
    bool isScrolling() const { return m_scroll.isRunning(); }
    // The strip's left edge inside the frame, in pixels. Brings a scroll of
    // the blank strip, which runs without frames, up to the clock's time.
    qint64 stripLeft();
    // The strip's persistent picture (shown one pixel above the top edge).
    const QImage &strip() const { return m_renderer.strip(); }

    // The persistent properties as (name, value) pairs in the stored order;
    // readProperties assigns them directly, without setter rules and
    // without drawing (missing names take their defaults).
    ChimeiProperties::List writeProperties(bool omitDefaults = false) const;
    void readProperties(const ChimeiProperties::List &list);
    const ChimeiProperties &properties() const { return m_props; }

    QSize sizeHint() const override;

signals:
    // A setter ran (the host marks its stored design data as changed).
    void propertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qint16 scrollSpeed() const override { return m_props.speed; }
    void setScrollSpeed(qint16 speed) override;
    qint32 scrollStartWait() const override { return m_props.scrollStartWait; }

    // Stores a setter's value and announces the property.
    template<typename T>
    void store(T &field, T value, const char *name);
    void onFrame();
    bool showsStrip(qint64 left) const;
    qint64 shownLeft() const { return m_scroll.isRunning() ? m_scroll.left() : 0; }
    void announceSpeedSetByScroll();
    // Lets the clock's time since the last frame pass in the scroll,
    // counting no more than limitMs of it.
    void advanceScroll(qint64 limitMs);
    // A scroll whose frames are not needed (the strip is blank, or Speed is
    // 0) catches up from the clock instead.
    void catchUpUnseen();
    // Schedules the ticker for what the scroll does next: frames while the
    // shown strip moves, one wake-up at the end of a pause, nothing else.
    void updateTicker();

    Clock &m_clock;
    std::unique_ptr<FrameTicker> m_ticker;
    std::unique_ptr<StripBlitter> m_blitter; // null where frames are repainted
    ChimeiProperties m_props;
    ChimeiRenderer m_renderer;
    ChimeiScroll m_scroll;
    qint64 m_lastFrameMs = 0;
    // The ticker's schedule: its frame interval (0 for a single wake-up) and
    // the time from the last frame to the wake-up it was asked for.
    int m_wakeIntervalMs = 0;
    qint64 m_wakeSpanMs = 0;
    bool m_frozen = false;
    bool m_speedSetByScroll = false;
    int m_blittedFrames = 0;
    bool m_screenAhead = false; // frames copied since the last whole paint
};

} // namespace mireka
