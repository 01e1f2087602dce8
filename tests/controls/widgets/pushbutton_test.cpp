// The push button of the control panel's keys and of the push-style option
// buttons: one class, a command or a toggle.
#include "controls/widgets/pushbutton.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QImage>
#include <QTest>
#include <QWidget>

namespace mireka {
namespace {

struct ModeCase {
    const char *name;
    PushButton::Mode mode;
    bool checkable;
    bool checkedAfterClick;
};

const ModeCase kModes[] = {
    {"command", PushButton::Mode::Command, false, false},
    {"toggle", PushButton::Mode::Toggle, true, true},
};

TEST(PushButton, ModeDecidesWhetherAClickTogglesIt)
{
    for (const ModeCase &c : kModes) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *button = new PushButton(QStringLiteral("表示消去"), c.mode, &window);
        button->setGeometry(0, 0, 60, 30);
        window.show();
        EXPECT_EQ(button->isCheckable(), c.checkable);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(button->isChecked(), c.checkedAfterClick);
    }
}

// Whether a button is its dialog's default stays Qt's rule: the options
// dialog's page selectors take the default while focused, the panel's keys
// (no dialog above them) never.
TEST(PushButton, AutoDefaultOnlyInsideADialog)
{
    QWidget panel;
    QDialog dialog;
    auto *key = new PushButton(QStringLiteral("1"), PushButton::Mode::Command, &panel);
    auto *selector = new PushButton(QStringLiteral("運賃"), PushButton::Mode::Toggle, &dialog);
    EXPECT_FALSE(key->autoDefault());
    EXPECT_TRUE(selector->autoDefault());
}

QImage grab(PushButton::Mode mode, bool checked)
{
    QWidget window;
    window.resize(80, 40);
    auto *button = new PushButton(QStringLiteral("データ戻し"), mode, &window);
    button->setGeometry(0, 0, 60, 30);
    button->setChecked(checked);
    return button->grab().toImage();
}

// A key and an option button that is not chosen look alike; the chosen one
// is drawn pressed.
TEST(PushButton, ToggleUncheckedPaintsAsACommand)
{
    const QImage command = grab(PushButton::Mode::Command, false);
    EXPECT_EQ(grab(PushButton::Mode::Toggle, false), command);
    EXPECT_NE(grab(PushButton::Mode::Toggle, true), command);
}

} // namespace
} // namespace mireka
