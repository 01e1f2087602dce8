#pragma once

#include <QString>

#include <optional>

namespace mireka {

// A failure of the settings read or write (or of a control that rejects a
// stored value), with a number and a description, as the settings routines
// report it to the operator.
struct SettingsFailure {
    int number = 0;
    QString description;

    // The message box text: "エラー Code:<number>" CR LF "内容:<description>".
    QString messageText() const;

    bool operator==(const SettingsFailure &) const = default;
};

// The result of a step that may fail: empty on success.
using SettingsOutcome = std::optional<SettingsFailure>;

// The failure numbers the settings code uses.
namespace SettingsError {
inline constexpr int BadFileName = 52; // silent on reading
inline constexpr int FileNotFound = 53; // silent on reading
inline constexpr int InputPastEnd = 62; // short or truncated file
inline constexpr int PathAccess = 75; // cannot open, write or replace the file
inline constexpr int InvalidProperty = 380; // a control rejects a stored value
} // namespace SettingsError

// A control's rejection of a stored value, named after the control.
SettingsFailure invalidPropertyFailure(const QString &controlName);

} // namespace mireka
