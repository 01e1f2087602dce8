#pragma once

#include "settings/settingsfilelocation.h"

#include <QString>

namespace mireka {

class AudioOutput;
class Clock;
class ModalHost;

// Everything the running program takes from its host: time, the modal
// dialogs, the audio device and where its files live. The desktop passes the
// real ones (main), tests a manual clock, a recording modal host and a
// recording audio output.
struct Platform {
    Clock &clock;
    ModalHost &modal;
    AudioOutput &audio;
    SettingsFileLocation settingsLocation;
    // The voice settings, kept apart from the settings file.
    QString voiceSettingsPath;
    // The board's zoom and full-screen choice, also kept apart; empty
    // keeps none.
    QString boardViewSettingsPath = {};
    // The ride-along settings (the bell's file, the recent routes), kept
    // apart as well; empty keeps none.
    QString rideAlongSettingsPath = {};
    // Where the built-in bell is written when it first rings; empty: the
    // built-in bell is silent.
    QString builtInBellPath = {};
};

} // namespace mireka
