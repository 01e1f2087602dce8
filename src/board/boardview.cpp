/*
 * Works out, from plain sizes and screen descriptions, which zooms suit a screen, how large a
 * fitted board becomes and which screen a kept choice means. The functions hold no state and touch
 * no window. zoomShownWhole() asks offersZoom() about each smaller step, and chooseScreen()
 * compares against the text screenKey() builds, so a change to that format makes kept keys miss
 * their exact match.
 */
#include "board/boardview.h"

#include <algorithm>
#include <cmath>

namespace mireka {

QString screenKey(const ScreenInfo &screen)
{
    const QRect &g = screen.geometry;
    return QStringLiteral("%1 %2x%3+%4+%5").arg(screen.name).arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
}

QString fullScreenText(const ScreenInfo &screen)
{
    const QRect &g = screen.geometry;
    const QString place = QStringLiteral("%1×%2、位置 %3, %4").arg(g.width()).arg(g.height()).arg(g.x()).arg(g.y());
    return QStringLiteral("全画面表示（%1）")
        .arg(screen.name.isEmpty() ? place : screen.name + QStringLiteral("、") + place);
}

QString leaveFullScreenText()
{
    return QStringLiteral("全画面表示を終了");
}

bool isBoardZoom(int percent)
{
    return std::any_of(BoardZoomSteps.begin(), BoardZoomSteps.end(),
                       [percent](const BoardZoomStep &step) { return step.percent == percent; });
}

bool offersZoom(int percent, QSize board, QSize area)
{
    if (percent == BoardView::FitToScreen || percent <= 100) {
        return true;
    }
    // The window's size at that zoom, rounded as the board rounds it.
    const QSize shown(int(std::lround(board.width() * percent / 100.0)),
                      int(std::lround(board.height() * percent / 100.0)));
    return shown.width() <= area.width() && shown.height() <= area.height();
}

int zoomShownWhole(int percent, QSize board, QSize area)
{
    if (offersZoom(percent, board, area)) {
        return percent;
    }
    // Starting at 100 gives an answer even where no larger step fits, and keeps the fit step, 0,
    // out of the search. For 300 % on an area of 1366 by 768, 200 % (1304 by 528) is the largest
    // that fits.
    int shown = 100;
    for (const BoardZoomStep &step : BoardZoomSteps) {
        if (step.percent < percent && step.percent > shown && offersZoom(step.percent, board, area)) {
            shown = step.percent;
        }
    }
    return shown;
}

double fitScale(QSize board, QSize area)
{
    // Also keeps the division below away from a zero width or height.
    if (board.isEmpty() || area.isEmpty()) {
        return 1.0;
    }
    return std::min(double(area.width()) / board.width(), double(area.height()) / board.height());
}

int chooseScreen(const QList<ScreenInfo> &screens, int primary, const QString &wanted)
{
    if (wanted.isEmpty()) {
        return primary;
    }
    const auto indexWhere = [&screens](auto matches) {
        const auto found = std::find_if(screens.begin(), screens.end(), matches);
        return found == screens.end() ? -1 : int(found - screens.begin());
    };
    // The name part of a key: all but its last word.
    const QString wantedName = wanted.contains(QLatin1Char(' ')) ? wanted.section(QLatin1Char(' '), 0, -2) : wanted;
    // The list order is the priority. The whole text is tried as a name before the shortened one,
    // because a screen's name may itself contain a space.
    for (const int found : {indexWhere([&](const ScreenInfo &s) { return screenKey(s) == wanted; }),
                            indexWhere([&](const ScreenInfo &s) { return s.name == wanted; }),
                            indexWhere([&](const ScreenInfo &s) { return s.name == wantedName; })}) {
        if (found >= 0) {
            return found;
        }
    }
    return primary;
}

} // namespace mireka
