#pragma once

// The program started over the sample routes in a folder of the test's own:
// the sample settings written where the settings file is looked for, the
// voice, board view and ride-along files and the built-in bell beside them.
#include "app/application.h"
#include "settings/samplesettings.h"
#include "sound/recordingaudiooutput.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <QDir>
#include <QSize>
#include <QString>

#include <memory>

namespace mireka::test {

inline const QString SampleFolder = QStringLiteral(MIREKA_SOURCE_DIR "/samples");

// Null (with why in failure) when the settings cannot be written.
inline std::unique_ptr<Application> startSampleProgram(const QDir &dir, Clock &clock, ModalHost &modal,
                                                       AudioOutput &audio, QString *failure = nullptr)
{
    QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    if (const auto failed =
            writeSampleSettings(SampleFolder, QSize(1280, 1024), dir.filePath(QStringLiteral("bin/T52-000.in4")))) {
        if (failure) {
            *failure = failed->reason();
        }
        return nullptr;
    }
    Platform platform{
        clock,
        modal,
        audio,
        SettingsFileLocation(dir.filePath(QStringLiteral("bin/T52-000")), dir.filePath(QStringLiteral("config"))),
        dir.filePath(QStringLiteral("voice.ini")),
        dir.filePath(QStringLiteral("boardview.ini")),
        dir.filePath(QStringLiteral("ridealong.ini")),
        dir.filePath(QStringLiteral("cache/bell.wav"))};
    auto app = std::make_unique<Application>(platform);
    app->start();
    return app;
}

// The tests' fixture over it: started, on a manual clock and a recording
// output, with nothing asked.
class SampleProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        QString failure;
        app = startSampleProgram(QDir(dir.path()), clock, modal, audio, &failure);
        ASSERT_NE(app, nullptr) << failure.toStdString();
        QCoreApplication::processEvents();
        ASSERT_TRUE(modal.messages.empty());
    }

    QTemporaryDir dir;
    ManualClock clock;
    FakeModalHost modal;
    RecordingAudioOutput audio;
    std::unique_ptr<Application> app;
};

} // namespace mireka::test
