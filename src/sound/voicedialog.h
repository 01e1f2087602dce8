#pragma once

#include "sound/espeakengine.h"
#include "sound/voicesettings.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QSlider;

namespace mireka {

// The voice dialog "音声の調節" of the speech component: the voice, speed,
// pitch and volume of the announcements, with a trial that speaks a sample
// announcement with the values shown. It only edits values; the caller
// applies and keeps them when the dialog is accepted.
class VoiceDialog : public QDialog
{
    Q_OBJECT

public:
    static inline const QString TrialText = QStringLiteral("次は、市役所前です。お降りの方はお知らせください。");

    VoiceDialog(const std::vector<EspeakEngine::VoiceChoice> &voices, const VoiceSettings &current,
                QWidget *parent = nullptr);

    // The values shown.
    VoiceSettings settings() const;

signals:
    // "試聴" pressed: speak TrialText with these values.
    void trialRequested(const mireka::VoiceSettings &settings);

private:
    QSlider *addSlider(QGridLayout *grid, int row, const QString &caption, const QString &name, int min, int max,
                       int value);
    void showValues(const VoiceSettings &settings);

    QComboBox *m_voice = nullptr;
    QSlider *m_rate = nullptr;
    QSlider *m_pitch = nullptr;
    QSlider *m_volume = nullptr;
};

} // namespace mireka
