#pragma once

#include "platform/atomicfilewriter.h"
#include "settings/settings.h"
#include "settings/settingsfailure.h"
#include "settings/settingsfilelocation.h"
#include "settings/settingstargets.h"

#include <optional>

namespace mireka {

class ModalHost;

// Reads the settings file into the windows at start-up and writes it from
// them at quit. The record it fills is the application's one Settings (also
// holding the colour chooser's CustomColors); the windows come in through
// SettingsTargets. Failures are shown through the ModalHost and never reach
// the caller.
class SettingsFile
{
public:
    SettingsFile(const SettingsFileLocation &location, Settings &settings, SettingsTargets &targets, ModalHost &host);

    // Reads the file and applies it: fare cells, clock cells, stop-name
    // control, SetOptionInfo, SetCtrlDataInfo, SetFormInfo, SetProp. A missing
    // file changes nothing, silently. A short file, one larger than
    // maxFileSize() and anything but a regular file (a folder, a pipe) are
    // reported (75 for what cannot be read) and nothing of them is applied; a step whose control rejects a value is
    // reported, the steps after it are skipped and what was applied stays.
    void ReadSettingsFile();
    // Gathers the cells' formats, GetOptionInfo, GetCtrlDataInfo, GetFormInfo
    // and writes the whole file. The old file is replaced only by a complete
    // new one that has reached the disk: a failed write or flush is reported
    // and keeps the last run's file. Temporary files that a killed save left
    // beside it go at the next save.
    void WriteSettingsFile();

    // The flush of the written file to the disk (fsync when not set);
    // tests make it fail.
    void setDataSync(AtomicFileWriter::DataSync sync) { m_dataSync = std::move(sync); }

    const SettingsFileLocation &location() const { return m_location; }

    // The record the file at location holds, read before anything is
    // applied (the windows' places as they open): nothing when it is
    // missing or cannot be read whole, and nothing is reported; the read
    // at start-up's end reports and applies as always.
    static std::optional<Settings> peek(const SettingsFileLocation &location);

    // The largest file that can be a settings file (every string at its
    // longest); a larger one is refused unread.
    static qint64 maxFileSize();

private:
    SettingsOutcome read();
    SettingsOutcome apply();
    SettingsOutcome write();
    void report(const SettingsFailure &failure);

    SettingsFileLocation m_location;
    Settings &m_settings;
    SettingsTargets &m_targets;
    ModalHost &m_host;
    AtomicFileWriter::DataSync m_dataSync;
};

} // namespace mireka
