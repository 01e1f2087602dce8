// The passenger's bell through the real windows: the panel's 止 and the key
// P light the board's lamp 「次、止まります」 and play the chime on the
// recording output; a second ring while lit is silent; the next step puts
// the lamp out and leaves the board as it was. On a manual clock, offscreen.
#include "app/application.h"
#include "board/boardlayout.h"
#include "board/form1.h"
#include "board/stoprequestlampwidget.h"
#include "controls/widgets/pushbutton.h"
#include "run/panel/frmctl.h"
#include "sampleprogram.h"
#include "settings/ridealongsettingsstore.h"
#include "sound/recordingaudiooutput.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace mireka;

namespace {

void click(QAbstractButton *button)
{
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

class StopRequestApp : public test::SampleProgramTest
{
protected:
    void SetUp() override
    {
        SampleProgramTest::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        clock.onBlock = [this](int ms) { audio.pullMs(ms); };
        // Route 101 from section 1, by the ten-key.
        frmCtl &panel = app->panel();
        click(panel.CommandButton1(10));
        for (int digit : {1, 0, 1}) {
            click(panel.CommandButton1(digit));
        }
        click(panel.CommandButton1(11));
        click(panel.CommandButton1(1));
        click(panel.Command1(1));
        ASSERT_TRUE(modal.messages.empty());
        // The route chime plays out.
        audio.pullMs(3000);
        audio.clearRecording();
    }

    QString rideAlongPath() const { return dir.filePath(QStringLiteral("ridealong.ini")); }

    QImage boardShot() const
    {
        QCoreApplication::processEvents();
        return app->board().grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // A point inside the lamp, clear of its letters, in board pixels.
    static QPoint lampPoint() { return StopRequestLampRect.topLeft() + QPoint(5, StopRequestLampRect.height() / 2); }
};

TEST_F(StopRequestApp, ThePanelButtonLightsTheLampAndChimesOnce)
{
    const QImage before = boardShot();
    EXPECT_NE(before.pixelColor(lampPoint()), QColor::fromRgb(StopRequestLampWidget::LitColor));

    click(app->panel().cmdStopRequest());
    const QImage lit = boardShot();
    EXPECT_EQ(lit.pixelColor(lampPoint()), QColor::fromRgb(StopRequestLampWidget::LitColor));
    // The letters are white on the red.
    int white = 0;
    for (int y = StopRequestLampRect.top(); y <= StopRequestLampRect.bottom(); ++y) {
        for (int x = StopRequestLampRect.left(); x <= StopRequestLampRect.right(); ++x) {
            white += lit.pixelColor(x, y) == QColor(Qt::white);
        }
    }
    EXPECT_GT(white, 60);
    // Nothing outside the lamp changed: the stop name and the fares are as they were.
    for (int y = 0; y < before.height(); ++y) {
        for (int x = 0; x < before.width(); ++x) {
            if (!StopRequestLampRect.contains(x, y)) {
                ASSERT_EQ(lit.pixel(x, y), before.pixel(x, y)) << x << "," << y;
            }
        }
    }
    // The built-in chime, written on its first ring, plays at once.
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("cache/bell.wav"))).isFile());
    audio.pullMs(2000);
    const qint64 onset = audio.firstLoudFrame();
    EXPECT_GE(onset, 0);
    EXPECT_LT(onset, 20 * 48);

    // Again while lit, by button or key: no second chime.
    audio.clearRecording();
    click(app->panel().cmdStopRequest());
    QTest::keyClick(&app->panel(), Qt::Key_P);
    audio.pullMs(1000);
    EXPECT_EQ(audio.firstLoudFrame(), -1);
    EXPECT_EQ(boardShot().pixelColor(lampPoint()), QColor::fromRgb(StopRequestLampWidget::LitColor));

    // The next stop puts it out: the board is as before, but for the stop shown.
    click(app->panel().Command2(1));
    const QImage after = boardShot();
    EXPECT_EQ(after.pixelColor(lampPoint()), before.pixelColor(lampPoint()));
    for (int y = StopRequestLampRect.top(); y <= StopRequestLampRect.bottom(); ++y) {
        for (int x = StopRequestLampRect.left(); x <= StopRequestLampRect.right(); ++x) {
            ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << x << "," << y;
        }
    }
    // The bell keeps nothing of its own: no file is chosen for it by ringing.
    EXPECT_FALSE(QSettings(rideAlongPath(), QSettings::IniFormat).contains(QStringLiteral("StopRequest/BellSound")));
}

TEST_F(StopRequestApp, TheKeyPRingsAndADisplayClearPutsItOut)
{
    QTest::keyClick(&app->panel(), Qt::Key_P);
    EXPECT_TRUE(app->stopRequest().isLit());
    audio.pullMs(500);
    EXPECT_GE(audio.firstLoudFrame(), 0);
    click(app->panel().Check1());
    EXPECT_FALSE(app->stopRequest().isLit());
    EXPECT_FALSE(app->board().stopRequestLamp()->isVisible());
}

TEST_F(StopRequestApp, TheLampShowsOnAZoomedBoard)
{
    // Fitted: the one zoom every screen offers (this one is 800x600).
    app->board().applyView(BoardView{BoardView::FitToScreen, QString()});
    QCoreApplication::processEvents();
    ASSERT_NE(app->board().zoomView(), nullptr);
    const double scale = double(boardShot().width()) / BoardClientSize.width();
    ASSERT_GT(scale, 1.0);
    const QPoint at = (QPointF(lampPoint()) * scale).toPoint();
    EXPECT_NE(boardShot().pixelColor(at), QColor::fromRgb(StopRequestLampWidget::LitColor));
    QTest::keyClick(&app->panel(), Qt::Key_P);
    EXPECT_EQ(boardShot().pixelColor(at), QColor::fromRgb(StopRequestLampWidget::LitColor));
    click(app->panel().Command2(1));
    EXPECT_NE(boardShot().pixelColor(at), QColor::fromRgb(StopRequestLampWidget::LitColor));
}

TEST_F(StopRequestApp, AChosenBellFileIsPlayedInsteadOfTheBuiltInOne)
{
    RideAlongSettingsStore(rideAlongPath()).setBellSound(test::SampleFolder + QStringLiteral("/sounds/step.wav"));
    click(app->panel().cmdStopRequest());
    audio.pullMs(500);
    EXPECT_GE(audio.firstLoudFrame(), 0);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cache/bell.wav"))));
}

} // namespace

namespace {

TEST_F(StopRequestApp, TheBellsFileIsChosenFromThePanelAndBackToTheBuiltInOne)
{
    const QString chosen = test::SampleFolder + QStringLiteral("/sounds/prebroadcast.wav");
    modal.fileAnswers.push_back(chosen);
    app->panel().chooseBellSound();
    ASSERT_EQ(modal.fileDialogTitles, QStringList{QStringLiteral("降車チャイムの選択")});
    EXPECT_TRUE(modal.fileDialogFilters.front().contains(QStringLiteral("*.wav")));
    EXPECT_EQ(RideAlongSettingsStore(rideAlongPath()).bellSound(), chosen);
    // Cancelled: the choice stays.
    modal.fileAnswers.push_back(QString());
    app->panel().chooseBellSound();
    EXPECT_EQ(RideAlongSettingsStore(rideAlongPath()).bellSound(), chosen);
    EXPECT_EQ(modal.fileDialogInitialPaths.back(), chosen);

    // The chosen file rings: the pre-broadcast chime is longer than the bell.
    click(app->panel().cmdStopRequest());
    audio.pullMs(2100);
    EXPECT_GE(audio.firstLoudFrame(), 0);
    EXPECT_GT(audio.endOfSound(), 48 * 1500);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("cache/bell.wav"))));

    app->panel().useBuiltInBell();
    EXPECT_TRUE(RideAlongSettingsStore(rideAlongPath()).bellSound().isEmpty());
    click(app->panel().Command2(1));
    audio.clearRecording();
    click(app->panel().cmdStopRequest());
    audio.pullMs(2000);
    EXPECT_GE(audio.firstLoudFrame(), 0);
    EXPECT_LT(audio.endOfSound(), 48 * 1500);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QStringLiteral("cache/bell.wav"))));
}

} // namespace
