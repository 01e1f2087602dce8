#pragma once

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace mireka {

// The text-to-speech component, as the announcements use it: speak a text
// (returning at once while the voice plays), cancel, the status read after
// speaking, and the component's own voice dialog. The desktop's component is
// EspeakSpeechComponent; tests use a recording fake.
class SpeechComponent
{
public:
    virtual ~SpeechComponent() = default;

    virtual void Speak(const QString &text) = 0;
    // Stops any speech in progress at once.
    virtual void Cancel() = 0;
    // Read after Speak; -1 means the speech failed and asks for a cancel.
    virtual int Status() const = 0;
    // The dialog that adjusts the voice, owned by owner.
    virtual void VoiceDialog(QWidget *owner, const QString &caption) = 0;
    // The readings a person has set for the route's words: the reading
    // dictionary of the broadcast data folder the route was loaded from.
    virtual void setReadingFolder(const QString &folder) = 0;
};

// Creates the component; nullptr when no engine or no Japanese voice is
// present.
using SpeechComponentFactory = std::function<std::unique_ptr<SpeechComponent>()>;

// Runs the slow part of making the component, opening and starting its
// engine, off the window thread when the component is first wanted, and then
// calls back on the window thread, where the component is made quickly. The desktop's
// is ThreadSpeechLoader; tests run the two steps themselves.
class SpeechLoader
{
public:
    virtual ~SpeechLoader() = default;

    // Runs work on a thread of its own, later, then done on the window
    // thread; done is dropped when the loader goes first.
    virtual void load(std::function<void()> work, std::function<void()> done) = 0;
};

} // namespace mireka
