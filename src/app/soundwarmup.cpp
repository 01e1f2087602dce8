/*
 * Hands sound paths and the wish for an output to two callbacks, in two stages. atStart() passes
 * on the reset and route-setting sounds and puts an event filter on the application; the first
 * press takes the filter off, then prepares the output and the full list. m_inputSeen marks the
 * turn between the stages: before it settingsChanged() runs atStart() again, after it the full
 * list goes out at once. Paths are read from the settings at each call, so a later call picks up
 * newly named files.
 */
#include "app/soundwarmup.h"

#include "platform/regularfile.h"
#include "settings/settingscodec.h"
#include "settings/settingsfile.h"
#include "settings/settingsfilelocation.h"
#include "settings/settingssource.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QEvent>
#include <QWidget>

namespace mireka {

namespace {

QStringList named(std::initializer_list<const QString *> paths)
{
    QStringList list;
    for (const QString *path : paths) {
        if (!path->isEmpty()) {
            list.append(*path);
        }
    }
    return list;
}

// Whether the pointer of an enter event is where the widget is now. A
// window manager may map a window elsewhere first (under the pointer) and
// move it to its place after: that enter is no sign of the operator.
bool pointerIsIn(QObject *watched, QEvent *event)
{
    const auto *enter = dynamic_cast<const QEnterEvent *>(event);
    if (!enter || !watched->isWidgetType()) {
        return false;
    }
    const auto *widget = static_cast<const QWidget *>(watched);
    // The position is mapped through the widget's present place: an enter at 100,100 for a window
    // since moved to 500,500 becomes -400,-400, outside its rect.
    return widget->rect().contains(widget->mapFromGlobal(enter->globalPosition().toPoint()));
}

} // namespace

SoundWarmUp::SoundWarmUp(const SettingsSource &settings, Prepare prepare, PrepareOutput prepareOutput, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_prepare(std::move(prepare))
    , m_prepareOutput(std::move(prepareOutput))
{
}

QStringList SoundWarmUp::firstInputSounds(const SoundSettings &sound)
{
    return named({&sound.ResetSound, &sound.RouteSetSound});
}

QStringList SoundWarmUp::allSounds(const SoundSettings &sound)
{
    return named({&sound.ResetSound, &sound.RouteSetSound, &sound.StepSound, &sound.StepSound1, &sound.StepSound2,
                  &sound.StepSound3, &sound.PreBroadcastSound, &sound.PreBroadcastSound1, &sound.PreBroadcastSound2,
                  &sound.PreBroadcastSound3});
}

QStringList SoundWarmUp::storedFirstInputSounds(const SettingsFileLocation &location)
{
    const RegularFile::Content content = RegularFile::read(location.path(), SettingsFile::maxFileSize());
    Settings stored;
    // decode() yields a true value on failure, so stored is used only after a complete decode.
    if (!content.ok() || SettingsCodec::decode(content.bytes, stored)) {
        return {};
    }
    return firstInputSounds(stored.Sound);
}

void SoundWarmUp::atStart()
{
    const QStringList first = firstInputSounds(m_settings.current().Sound);
    m_firstInputSounds = !first.isEmpty();
    if (m_firstInputSounds) {
        m_prepare(first);
    }
    // settingsChanged() can come here repeatedly; the two flags keep the filter installed once and
    // never again after the first press.
    if (!m_watching && !m_inputSeen) {
        m_watching = true;
        QCoreApplication::instance()->installEventFilter(this);
    }
}

void SoundWarmUp::settingsChanged()
{
    if (m_inputSeen) {
        prepareAll();
    } else {
        atStart();
    }
}

void SoundWarmUp::prepareAll()
{
    m_prepare(allSounds(m_settings.current().Sound));
}

void SoundWarmUp::prepareOutput()
{
    if (!m_outputPrepared) {
        // Set before the callback runs, so a call made from within it does not prepare the output
        // twice.
        m_outputPrepared = true;
        m_prepareOutput();
    }
}

bool SoundWarmUp::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Entering prepares only the output and leaves the filter on, as the full list still waits
        // for a press.
        if (m_firstInputSounds && pointerIsIn(watched, event)) {
            prepareOutput();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
        if (!m_inputSeen) {
            m_inputSeen = true;
            m_watching = false;
            QCoreApplication::instance()->removeEventFilter(this);
            // The output first: it takes longest to get ready.
            prepareOutput();
            prepareAll();
        }
        break;
    default:
        break;
    }
    // The base class returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

} // namespace mireka
