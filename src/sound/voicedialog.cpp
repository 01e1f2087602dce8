/*
 * Builds the modal form for voice, speed, pitch and volume, and turns its widgets into a
 * VoiceSettings and back. The constructor creates the controls and finishes by showing the
 * caller's settings through showValues(); the reset button sends default settings down the same
 * path. settings() reads the widgets on demand, both for the trial signal and for the owner of the
 * dialog. The widgets hold the only state, so closing with cancel leaves nothing to undo here.
 */
#include "sound/voicedialog.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace mireka {

VoiceDialog::VoiceDialog(const std::vector<EspeakEngine::VoiceChoice> &voices, const VoiceSettings &current,
                         QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmVoice"));
    setWindowTitle(QStringLiteral("音声の調節"));
    setModal(true);

    auto *grid = new QGridLayout;
    auto *voiceCaption = new QLabel(QStringLiteral("声"), this);
    m_voice = new QComboBox(this);
    m_voice->setObjectName(QStringLiteral("cboVoice"));
    for (const EspeakEngine::VoiceChoice &v : voices) {
        // The label is what the user sees; the id travels as item data, which showValues()
        // searches and settings() returns.
        m_voice->addItem(v.label, v.id);
    }
    voiceCaption->setBuddy(m_voice);
    grid->addWidget(voiceCaption, 0, 0);
    grid->addWidget(m_voice, 0, 1, 1, 2);

    m_rate = addSlider(grid, 1, QStringLiteral("速さ"), QStringLiteral("sldRate"), VoiceSettings::MinRate,
                       VoiceSettings::MaxRate, current.rate);
    m_pitch = addSlider(grid, 2, QStringLiteral("高さ"), QStringLiteral("sldPitch"), VoiceSettings::MinPitch,
                        VoiceSettings::MaxPitch, current.pitch);
    m_volume = addSlider(grid, 3, QStringLiteral("音量"), QStringLiteral("sldVolume"), VoiceSettings::MinVolume,
                         VoiceSettings::MaxVolume, current.volume);

    auto *trial = new QPushButton(QStringLiteral("試聴"), this);
    trial->setObjectName(QStringLiteral("cmdTrial"));
    auto *defaults = new QPushButton(QStringLiteral("標準に戻す"), this);
    defaults->setObjectName(QStringLiteral("cmdDefault"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // Enter accepts the dialog, as OK does.
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));

    // The settings are gathered at the click, so a trial speaks what is on screen, accepted or
    // not, and the dialog stays open.
    connect(trial, &QPushButton::clicked, this, [this] { emit trialRequested(settings()); });
    // Only the widgets change (voice ja, 175, 50, 100); the user can still cancel.
    connect(defaults, &QPushButton::clicked, this, [this] { showValues(VoiceSettings()); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(trial);
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);

    // Giving the dialog as parent installs this layout, and addLayout() then hands it the
    // ownership of the two inner ones.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // This must come last, since showValues() uses the combo box and all three sliders.
    showValues(current.clamped());
}

QSlider *VoiceDialog::addSlider(QGridLayout *grid, int row, const QString &caption, const QString &name, int min,
                                int max, int value)
{
    auto *label = new QLabel(caption, this);
    auto *slider = new QSlider(Qt::Horizontal, this);
    slider->setObjectName(name);
    slider->setRange(min, max);
    slider->setValue(value);
    slider->setMinimumWidth(200);
    auto *number = new QLabel(QString::number(value), this);
    number->setObjectName(name + QStringLiteral("Value"));
    // Room for four digits keeps the sliders from changing width as a value goes from 99 to 100.
    number->setMinimumWidth(number->fontMetrics().horizontalAdvance(QStringLiteral("0000")));
    number->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    connect(slider, &QSlider::valueChanged, number, [number](int v) { number->setText(QString::number(v)); });
    label->setBuddy(slider);
    grid->addWidget(label, row, 0);
    grid->addWidget(slider, row, 1);
    grid->addWidget(number, row, 2);
    return slider;
}

void VoiceDialog::showValues(const VoiceSettings &settings)
{
    const int index = m_voice->findData(settings.voice);
    // findData() gives -1 for a voice not in the list; the first entry is then chosen. With an
    // empty list nothing gets selected, which settings() copes with.
    m_voice->setCurrentIndex(index < 0 ? 0 : index);
    m_rate->setValue(settings.rate);
    m_pitch->setValue(settings.pitch);
    m_volume->setValue(settings.volume);
}

VoiceSettings VoiceDialog::settings() const
{
    VoiceSettings s;
    s.voice = m_voice->currentData().toString();
    // Without a selected entry the data is an invalid QVariant and reads as an empty string, so
    // the default voice stands in.
    if (s.voice.isEmpty()) {
        s.voice = VoiceSettings().voice;
    }
    s.rate = m_rate->value();
    s.pitch = m_pitch->value();
    s.volume = m_volume->value();
    return s;
}

} // namespace mireka
