#include "chimeictl_c2.h"

#include "platform/clock.h"
#include "platform/colorref.h"
#include "timerframeticker.h"
#include "x11stripblitter.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <limits>

namespace mireka {

ChimeiCtl_C2::ChimeiCtl_C2(Clock &clock, QWidget *parent)
    : ChimeiCtl_C2(clock, std::make_unique<TimerFrameTicker>(), parent)
{
}

ChimeiCtl_C2::ChimeiCtl_C2(Clock &clock, std::unique_ptr<FrameTicker> ticker, QWidget *parent)
    : QWidget(parent)
    , m_clock(clock)
    , m_ticker(std::move(ticker))
    , m_blitter(X11StripBlitter::create())
    , m_scroll(*this)
{
    setFixedSize(kWidth, kHeight);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_ticker->setOnFrame([this] { onFrame(); });
}

ChimeiCtl_C2::~ChimeiCtl_C2()
{
    m_ticker->stop();
}

QSize ChimeiCtl_C2::sizeHint() const
{
    return {kWidth, kHeight};
}

template<typename T>
void ChimeiCtl_C2::store(T &field, T value, const char *name)
{
    field = value;
    emit propertyChanged(QString::fromLatin1(name));
}

void ChimeiCtl_C2::setBackColor(quint32 color)
{
    // A new background erases what the strip shows.
    m_renderer.clear(color);
    update();
    updateTicker();
    store(m_props.backColor, color, "BackColor");
}

void ChimeiCtl_C2::setForeColor(quint32 color)
{
    store(m_props.foreColor, color, "ForeColor");
}

void ChimeiCtl_C2::setSpeed(qint16 speed)
{
    // An unseen scroll has moved at the old speed until now.
    catchUpUnseen();
    store(m_props.speed, speed, "Speed");
    updateTicker();
}

void ChimeiCtl_C2::setScrollStartWait(qint32 ms)
{
    catchUpUnseen();
    store(m_props.scrollStartWait, ms, "ScrollStartWait");
}

void ChimeiCtl_C2::setMode(qint16 mode)
{
    store(m_props.mode, mode, "Mode");
}

void ChimeiCtl_C2::setAppearance(qint16 appearance)
{
    // Flat or 3-D: the display has no border, so nothing changes on screen.
    store(m_props.appearance, appearance, "Appearance");
}

void ChimeiCtl_C2::setFontMode(qint16 mode)
{
    store(m_props.fontMode, mode, "FontMode");
}

void ChimeiCtl_C2::setFontBold(bool bold)
{
    m_renderer.glyphCell().setBold(bold);
    store(m_props.fontBold, bold, "FontBold");
}

void ChimeiCtl_C2::setTsugiwaMode(qint16 mode)
{
    store(m_props.tsugiwaMode, (mode < 0 || mode > 2) ? qint16(0) : mode, "TsugiwaMode");
}

void ChimeiCtl_C2::setTsugiwaColor(quint32 color)
{
    store(m_props.tsugiwaColor, color, "TsugiwaColor");
}

void ChimeiCtl_C2::setTsugiwaFontMode(qint16 mode)
{
    store(m_props.tsugiwaFontMode, mode, "TsugiwaFontMode");
}

void ChimeiCtl_C2::setTsugiwaBold(bool bold)
{
    store(m_props.tsugiwaBold, bold, "TsugiwaBold");
}

void ChimeiCtl_C2::SetChimei(const QString &strText)
{
    m_renderer.clear(m_props.backColor);
    if (strText.isEmpty()) {
        // A running scroll goes on moving the blank strip until the next
        // name, without frames.
        update();
        updateTicker();
        return;
    }
    const ChimeiLayout layout = m_renderer.drawName(strText, m_props);
    // The new name ends any scroll; a long one starts its own.
    m_scroll.stop();
    if (layout.scrolls()) {
        m_scroll.start(layout.stripWidth);
        m_lastFrameMs = m_clock.elapsedMs();
    }
    updateTicker();
    update();
}

void ChimeiCtl_C2::DrawDot54(qint32 X, qint32 Y, const QString &strText)
{
    // Dots drawn on a blank strip that scrolls unseen show where it is now.
    catchUpUnseen();
    m_renderer.drawDot54(X, Y, strText, m_props);
    update();
    updateTicker();
}

void ChimeiCtl_C2::DrawTsugiwa()
{
    catchUpUnseen();
    m_renderer.drawTsugiwa(m_props);
    update();
    updateTicker();
}

void ChimeiCtl_C2::Refresh()
{
    repaint();
}

void ChimeiCtl_C2::setScrollFrozen(bool frozen)
{
    if (frozen == m_frozen) {
        return;
    }
    if (frozen) {
        catchUpUnseen();
    } else {
        // The frozen time does not count.
        m_lastFrameMs = m_clock.elapsedMs();
    }
    m_frozen = frozen;
    updateTicker();
}

ChimeiProperties::List ChimeiCtl_C2::writeProperties(bool omitDefaults) const
{
    return m_props.toList(omitDefaults);
}

void ChimeiCtl_C2::readProperties(const ChimeiProperties::List &list)
{
    catchUpUnseen();
    m_props = ChimeiProperties::fromList(list);
    m_renderer.clear(m_props.backColor);
    update();
    updateTicker();
}

void ChimeiCtl_C2::setScrollSpeed(qint16 speed)
{
    // Through the setter, but announced after the frame's steps are done.
    m_props.speed = speed;
    m_speedSetByScroll = true;
}

int ChimeiCtl_C2::frameIntervalMs(qint16 speed)
{
    const qint64 column = ChimeiScroll::msToMove(ChimeiRenderer::kDotPitch, speed);
    if (column == 0) {
        return 0;
    }
    return static_cast<int>(std::max<qint64>(column, kMinFrameIntervalMs));
}

qint64 ChimeiCtl_C2::stripLeft()
{
    catchUpUnseen();
    return shownLeft();
}

void ChimeiCtl_C2::advanceScroll(qint64 limitMs)
{
    const qint64 now = m_clock.elapsedMs();
    const qint64 elapsed = std::clamp<qint64>(now - m_lastFrameMs, 0, limitMs);
    m_lastFrameMs = now;
    if (!m_frozen && m_scroll.isRunning()) {
        m_scroll.advanceMs(elapsed);
    }
}

void ChimeiCtl_C2::catchUpUnseen()
{
    if (!m_scroll.isRunning() || m_frozen || m_ticker->isActive()) {
        return;
    }
    // Nothing held it up: all the time counts.
    advanceScroll(std::numeric_limits<qint64>::max());
    announceSpeedSetByScroll();
}

void ChimeiCtl_C2::updateTicker()
{
    int interval = 0;
    qint64 delay = -1;
    if (m_scroll.isRunning() && !m_frozen) {
        if (m_scroll.isPausing()) {
            // A blank strip needs no wake-up, except at the end of the first
            // pause, where a Speed of 0 becomes 1.
            if (!m_renderer.isBlank() || m_scroll.isInFirstPause()) {
                const qint64 since = m_clock.elapsedMs() - m_lastFrameMs;
                delay = std::max<qint64>(m_scroll.msToPauseEnd() - since, 0);
            }
        } else if (!m_renderer.isBlank()) {
            interval = frameIntervalMs(m_props.speed);
            delay = interval > 0 ? interval : -1;
        }
    }
    if (interval == 0 && m_screenAhead) {
        // The strip stands still from now on (frozen, paused, at Speed 0):
        // the window's own copy of the picture catches up with the frames
        // copied on the server, for when the window system shows it again.
        update();
    }
    if (delay < 0) {
        m_ticker->stop();
        return;
    }
    if (interval > 0) {
        // A running frame timer keeps its pace.
        if (!m_ticker->isActive() || m_wakeIntervalMs != interval) {
            m_ticker->start(interval);
        }
        m_wakeSpanMs = interval;
    } else {
        m_ticker->startOnce(static_cast<int>(std::min<qint64>(delay, std::numeric_limits<int>::max())));
        m_wakeSpanMs = m_clock.elapsedMs() - m_lastFrameMs + delay;
    }
    m_wakeIntervalMs = interval;
}

void ChimeiCtl_C2::announceSpeedSetByScroll()
{
    if (m_speedSetByScroll) {
        m_speedSetByScroll = false;
        emit propertyChanged(QStringLiteral("Speed"));
    }
}

void ChimeiCtl_C2::onFrame()
{
    const qint64 before = m_scroll.left();
    // A wake-up held up beyond what was asked for and beyond kMaxFrameGapMs
    // counts as the longer of the two.
    advanceScroll(std::max<qint64>(m_wakeSpanMs, kMaxFrameGapMs));
    const qint64 after = m_scroll.left();
    if (after != before && (showsStrip(before) || showsStrip(after))) {
        // A repaint costs the window system a wait for the server and
        // several times the CPU of a copy inside it. The jump back to left 0
        // is repainted, so the window's own copy of the picture is right
        // again for the pause.
        const bool backAtStart = after == 0 && m_scroll.isPausing();
        if (!backAtStart && m_blitter
            && m_blitter->show(
                *this, [this](qreal ratio) -> const QImage & { return m_renderer.stripAt(ratio); }, after,
                rgbFromColorRef(m_props.backColor))) {
            ++m_blittedFrames;
            m_screenAhead = true;
        } else {
            // Painted at once: a posted update would cost the event loop a
            // second wake-up per frame.
            repaint();
        }
    }
    announceSpeedSetByScroll();
    updateTicker();
}

bool ChimeiCtl_C2::showsStrip(qint64 left) const
{
    // A blank strip, or one wholly outside the frame, shows only background.
    return !m_renderer.isBlank() && left < width() && left + m_renderer.strip().width() > 0;
}

void ChimeiCtl_C2::paintEvent(QPaintEvent *event)
{
    if (event->rect() == rect()) {
        m_screenAhead = false;
    }
    QPainter painter(this);
    const QColor back(rgbFromColorRef(m_props.backColor));
    // The strip lies one pixel above the frame's top edge.
    const QImage &logical = m_renderer.strip();
    const qint64 left = shownLeft();
    const qint64 x0 = std::max<qint64>(left, 0);
    const qint64 x1 = std::min<qint64>(left + logical.width(), width());
    if (x1 <= x0) {
        painter.fillRect(rect(), back);
        return;
    }
    const QRect target(static_cast<int>(x0), 0, static_cast<int>(x1 - x0), std::min(height(), logical.height() - 1));
    // Only what the strip leaves is filled: each scroll step paints every
    // pixel once.
    for (const QRect &part : QRegion(rect()) - QRegion(target)) {
        painter.fillRect(part, back);
    }
    const QRect source(static_cast<int>(x0 - left), 1, target.width(), target.height());
    // The painter's scale holds the screen's and that of a zoomed board.
    const qreal m11 = painter.deviceTransform().m11();
    const qreal ratio = m11 > 0 ? m11 : devicePixelRatioF();
    if (ratio == 1.0) {
        painter.drawImage(target, logical, source);
        return;
    }
    // On a scaled screen or board: the strip made at that resolution, its
    // source in device pixels. Its edges, rounded to device pixels, may
    // leave a column of the target short of the strip's last pixel: that
    // is background, as on the frames copied inside the X server.
    for (const QRect &part : QRegion(target) - QRegion(target.adjusted(1, 1, -1, -1))) {
        painter.fillRect(part, back);
    }
    // Drawn in device pixels, so that each scroll step is a plain copy
    // rather than a scaled one.
    const QImage &strip = m_renderer.stripAt(ratio);
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio) * painter.worldTransform());
    const QRectF device(target.x() * ratio, target.y() * ratio, target.width() * ratio, target.height() * ratio);
    painter.drawImage(device, strip, QRectF(source.x() * ratio, source.y() * ratio, device.width(), device.height()));
}

} // namespace mireka
