// The panel's digit list: its items keep the size Qt's own delegate gives
// them, however the list's font is set.
#include "run/panel/digitlist.h"
#include "run/panel/panelfonts.h"

#include <QStyledItemDelegate>

#include <gtest/gtest.h>

namespace mireka {
namespace {

// The same option and index go to the list's own delegate and to a plain QStyledItemDelegate, so a
// difference in width can only come from the delegates. The height is not compared with Qt's: it
// must be DigitList::ItemHeight whatever the font.
TEST(DigitListTest, ItemsAreAsWideAsQtsDelegateMakesThem)
{
    struct Case {
        PanelFace face;
        int pixels;
        bool bold;
    };
    static const Case cases[] = {
        {PanelFace::Gothic, 17, false}, // the panel's lists
        {PanelFace::Gothic, 12, false}, {PanelFace::Gothic, 9, true},    {PanelFace::Gothic, 13, true},
        {PanelFace::Gothic, 23, false}, {PanelFace::Gothic, 31, true},   {PanelFace::PGothic, 12, false},
        {PanelFace::PGothic, 17, true}, {PanelFace::PGothic, 21, true},  {PanelFace::PGothic, 11, false},
        {PanelFace::PGothic, 15, true}, {PanelFace::PGothic, 27, false},
    };
    const QStyledItemDelegate qtDelegate;
    for (const Case &c : cases) {
        DigitList list;
        list.setFont(panelFont(c.face, c.pixels, c.bold));
        // initFrom takes state, palette and font metrics from the list but leaves the option's
        // font unset, so the font is copied by hand. With widget set, Qt's delegate measures with
        // the list's own style.
        QStyleOptionViewItem option;
        option.initFrom(&list);
        option.font = list.font();
        option.widget = &list;
        for (int row = 0; row < list.count(); ++row) {
            const QModelIndex index = list.model()->index(row, 0);
            const QSize size = list.itemDelegate()->sizeHint(option, index);
            EXPECT_EQ(size.width(), qtDelegate.sizeHint(option, index).width()) << c.pixels << " row " << row;
            EXPECT_EQ(size.height(), DigitList::ItemHeight);
        }
    }
}

} // namespace
} // namespace mireka
