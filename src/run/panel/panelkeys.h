#pragma once

#include <QObject>

class QAbstractButton;
class QKeyEvent;

namespace mireka {

class frmCtl;

// The control panel's keyboard: while the panel has the focus, whichever of
// its controls holds it, a key presses the button it stands for (digits and
// the ten-key's 系統 and 区間, the リセット of the input in front, the steps,
// the announcement buttons, the display clear, the passenger's bell). A key is a click on that
// button, with its sound and its handler, so it does nothing where the click
// could not be made: a disabled button, a hidden one, a ten-key behind the
// digit lists. Every key of the table is the panel's, also then, so the
// focused control never takes one of them for its own. The blocking waits
// swallow keys as they swallow clicks (InputBlocker filters the whole
// program first). What each button does stays the panel's.
class PanelKeys : public QObject
{
    Q_OBJECT

public:
    // What a key presses.
    enum class Target {
        Digit0,
        Digit1,
        Digit2,
        Digit3,
        Digit4,
        Digit5,
        Digit6,
        Digit7,
        Digit8,
        Digit9,
        Route, // 系統
        Section, // 区間
        Reset, // リセット of the input frame in front
        StepForward, // データ送り
        StepBack, // データ戻し
        TapeNext, // 送り
        TapeBack, // 戻し
        TapeStop, // ■
        DisplayClear, // 表示消去 (toggles)
        StopRequest, // 止 (the passenger's bell)
        RouteList // the route list (no button: the panel's menu item)
    };

    struct Binding {
        int key; // Qt::Key
        bool keypadOnly; // only with Qt::KeypadModifier (the keypad's / and *)
        Target target;
        const char *name; // as the help text names the key
    };

    // Installs itself on the panel and every control of it.
    explicit PanelKeys(frmCtl &panel);

    // The table of keys, in the order the help lists them.
    static const Binding *bindings(int *count);
    // The target of a key press, or nothing (-1) when the key is not the panel's.
    static int targetOf(int key, Qt::KeyboardModifiers modifiers);
    // The help text's lines: key names and what they press.
    static QString helpText();

    // The button a target presses now; null when there is none to click.
    QAbstractButton *buttonFor(Target target) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    frmCtl &m_panel;
};

} // namespace mireka
