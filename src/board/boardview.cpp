#include "board/boardview.h"

#include <algorithm>
#include <cmath>

namespace mireka {

QString fullScreenText(const QString &screenName)
{
    return QStringLiteral("全画面表示（%1）").arg(screenName);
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
    const QSize shown(int(std::lround(board.width() * percent / 100.0)), int(std::lround(board.height() * percent / 100.0)));
    return shown.width() <= area.width() && shown.height() <= area.height();
}

double fitScale(QSize board, QSize area)
{
    if (board.isEmpty() || area.isEmpty()) {
        return 1.0;
    }
    return std::min(double(area.width()) / board.width(), double(area.height()) / board.height());
}

int chooseScreen(const QStringList &names, int primary, const QString &wanted)
{
    const qsizetype found = names.indexOf(wanted);
    return found >= 0 ? int(found) : primary;
}

} // namespace mireka
