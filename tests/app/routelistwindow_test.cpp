// The route list through the real windows: the key L opens it over the
// sample routes, the recent ones first; choosing a row and 設定 sets the
// route as if typed (the route chime, the lamp test, the start stop), and
// the command line's --route with --section does the same at start. On a
// manual clock, offscreen, the dialog answered by the test.
#include "app/application.h"
#include "app/commandline.h"
#include "board/form1.h"
#include "controls/digit/vel_degit.h"
#include "controls/widgets/pushbutton.h"
#include "run/faretable.h"
#include "run/panel/frmctl.h"
#include "run/panel/routelistdialog.h"
#include "run/runstate.h"
#include "sampleprogram.h"
#include "settings/ridealongsettingsstore.h"
#include "sound/recordingaudiooutput.h"
#include "support/fakemodalhost.h"
#include "support/manualclock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

#include <memory>

using namespace mireka;

namespace {

class RouteListApp : public test::SampleProgramTest
{
protected:
    // The start stop shown: its fares from the start section on.
    void expectCellsShowRow(int row) const
    {
        const StopRecord &stop = app->fareTable().Row(row);
        for (int i = app->runState().StartSection; i <= 30; ++i) {
            EXPECT_EQ(app->board().Degit(i)->Value(), DigitValue(stop.Column(i))) << "cell " << i;
        }
    }

    // The rows as the list shows them: number, first, last, stops, sections.
    static QList<QStringList> rows(QTreeWidget *list)
    {
        QList<QStringList> out;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QStringList row;
            for (int c = 0; c < list->columnCount(); ++c) {
                row << list->topLevelItem(i)->text(c);
            }
            out << row;
        }
        return out;
    }

    // Opens the list with the key L; answer runs while it is shown.
    void openListByKey(const std::function<int(RouteListDialog &)> &answer)
    {
        modal.onDialog = [answer](QDialog *dialog) {
            auto *list = dynamic_cast<RouteListDialog *>(dialog);
            EXPECT_NE(list, nullptr);
            return list ? answer(*list) : int(QDialog::Rejected);
        };
        QTest::keyClick(&app->panel(), Qt::Key_L);
        modal.onDialog = nullptr;
    }

    // Clicks a row, types the section and presses 設定, as the user does.
    static int choose(RouteListDialog &dialog, const QString &route, int section)
    {
        QTreeWidget *list = dialog.list();
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->text(0).endsWith(route) && item->text(0).section(u' ', -1) == route) {
                const QRect at = list->visualItemRect(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at.center());
                break;
            }
        }
        dialog.section()->selectAll();
        QTest::keyClicks(dialog.section(), QString::number(section));
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QPushButton *set = buttons ? buttons->button(QDialogButtonBox::Ok) : nullptr;
        EXPECT_NE(set, nullptr);
        if (set) {
            QTest::mouseClick(set, Qt::LeftButton);
        }
        return dialog.result();
    }
};

TEST_F(RouteListApp, TheKeyLListsTheSampleRoutes)
{
    QList<QStringList> shown;
    openListByKey([&](RouteListDialog &dialog) {
        dialog.show();
        shown = rows(dialog.list());
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(shown,
              (QList<QStringList>{
                  {"12", "美礼香駅前", "緑が丘団地", "12", "1～11"},
                  {"101", "美礼香駅前", "奥山ノ内車庫", "25", "1～24"},
                  {"305", "北美礼香駅", "美礼香駅前", "40", "1～39"},
              }));
    EXPECT_EQ(app->fareTable().StopCount(), 0) << "cancelled: nothing set";
}

TEST_F(RouteListApp, ChoosingARouteSetsItAsIfTypedAndPutsItFirstNextTime)
{
    openListByKey([&](RouteListDialog &dialog) {
        dialog.show();
        return choose(dialog, QStringLiteral("305"), 11);
    });
    ASSERT_TRUE(modal.messages.empty());
    // As if typed on the ten-key and リセット pressed: the lamp test ran.
    EXPECT_EQ(clock.blocks, std::vector<int>{3000});
    EXPECT_EQ(app->panel().Label2(0)->text(), QStringLiteral("305"));
    EXPECT_EQ(app->panel().Label2(2)->text(), QStringLiteral("11"));
    EXPECT_EQ(app->fareTable().StopCount(), 40);
    EXPECT_EQ(app->runState().StartSection, 11);
    EXPECT_EQ(app->runState().StopIndex, 10);
    expectCellsShowRow(11);
    EXPECT_EQ(RideAlongSettingsStore(dir.filePath(QStringLiteral("ridealong.ini"))).recentRoutes(),
              QStringList{QStringLiteral("305")});

    QList<QStringList> shown;
    openListByKey([&](RouteListDialog &dialog) {
        shown = rows(dialog.list());
        return int(QDialog::Rejected);
    });
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0][0], QStringLiteral("★ 305"));
    EXPECT_EQ(shown[1][0], QStringLiteral("12"));
}

TEST_F(RouteListApp, TheDigitListsInFrontTakeTheRouteDigitByDigit)
{
    // The ten-key's frame double-clicked goes behind the digit lists.
    app->panel().Frame1_DblClick(1);
    ASSERT_EQ(app->panel().inputFrameInFront(), 0);
    openListByKey([&](RouteListDialog &dialog) {
        dialog.show();
        return choose(dialog, QStringLiteral("12"), 3);
    });
    ASSERT_TRUE(modal.messages.empty());
    QString route;
    for (int i = 0; i < 5; ++i) {
        route += app->panel().List2Text(i);
    }
    QString section;
    for (int i = 0; i < 3; ++i) {
        section += app->panel().List3Text(i);
    }
    EXPECT_EQ(route, QStringLiteral("00012"));
    EXPECT_EQ(section, QStringLiteral("003"));
    EXPECT_EQ(app->fareTable().StopCount(), 12);
    EXPECT_EQ(app->runState().StartSection, 3);
}

TEST_F(RouteListApp, TheListIsLockedWhileTheDisplayIsCleared)
{
    app->setRouteAsEntered(QStringLiteral("12"), 1);
    QTest::mouseClick(app->panel().Check1(), Qt::LeftButton);
    bool opened = false;
    openListByKey([&](RouteListDialog &) {
        opened = true;
        return int(QDialog::Rejected);
    });
    EXPECT_FALSE(opened);
}

TEST_F(RouteListApp, RouteAndSectionFromTheCommandLineAtStart)
{
    QString err;
    QTextStream stream(&err);
    CommandLine::StartRoute start;
    ASSERT_FALSE(CommandLine::readStartOptions({"T52-000", "--route", "305", "--section", "11"}, stream, start));
    ASSERT_EQ(start.route, QStringLiteral("305"));
    ASSERT_EQ(start.section, 11);
    // What main does once the windows are up.
    EXPECT_TRUE(app->setRouteAsEntered(start.route, start.section));
    ASSERT_TRUE(modal.messages.empty());
    EXPECT_EQ(clock.blocks, std::vector<int>{3000});
    EXPECT_EQ(app->fareTable().StopCount(), 40);
    EXPECT_EQ(app->runState().StartSection, 11);
    expectCellsShowRow(11);
}

} // namespace
