/*
 * Keeps the four voice values in an INI file through a QSettings object that load() and save()
 * each open for themselves. Both pass the values through clamped(), so neither a hand-edited file
 * nor a caller brings numbers outside the limits across.
 */
#include "sound/voicesettingsstore.h"

#include <QSettings>

namespace mireka {

namespace {
const QString VoiceKey = QStringLiteral("Voice/Voice");
const QString RateKey = QStringLiteral("Voice/Rate");
const QString PitchKey = QStringLiteral("Voice/Pitch");
const QString VolumeKey = QStringLiteral("Voice/Volume");
} // namespace

VoiceSettingsStore::VoiceSettingsStore()
    : m_filePath(defaultPath())
{
}

QString VoiceSettingsStore::defaultPath()
{
    // This object is made only to learn the path Qt picks for the user; no value is written.
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Mireka"), QStringLiteral("voice"))
        .fileName();
}

VoiceSettingsStore::VoiceSettingsStore(const QString &filePath)
    : m_filePath(filePath)
{
}

VoiceSettings VoiceSettingsStore::load() const
{
    const QSettings file(m_filePath, QSettings::IniFormat);
    const VoiceSettings defaults;
    VoiceSettings s;
    s.voice = file.value(VoiceKey, defaults.voice).toString();
    bool ok = false;
    s.rate = file.value(RateKey, defaults.rate).toInt(&ok);
    // Text such as "fast" converts to 0, which clamping would turn into the slowest rate, 80; the
    // check gives the default 175 instead.
    if (!ok) {
        s.rate = defaults.rate;
    }
    s.pitch = file.value(PitchKey, defaults.pitch).toInt(&ok);
    if (!ok) {
        s.pitch = defaults.pitch;
    }
    s.volume = file.value(VolumeKey, defaults.volume).toInt(&ok);
    if (!ok) {
        s.volume = defaults.volume;
    }
    return s.clamped();
}

void VoiceSettingsStore::save(const VoiceSettings &settings)
{
    const VoiceSettings s = settings.clamped();
    QSettings file(m_filePath, QSettings::IniFormat);
    file.setValue(VoiceKey, s.voice);
    file.setValue(RateKey, s.rate);
    file.setValue(PitchKey, s.pitch);
    file.setValue(VolumeKey, s.volume);
    // Writes the file now instead of leaving it to the destructor.
    file.sync();
}

} // namespace mireka
