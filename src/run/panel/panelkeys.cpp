/*
 * Turns key presses on the control panel into clicks on the panel's own buttons, so a key runs the
 * same handlers as the mouse. An event filter on the panel and its child widgets catches the key,
 * targetOf looks it up in one binding table, and buttonFor finds the button that may be pressed at
 * that moment. The route list has no button here and is opened directly. The help text is built
 * from the same table, so a changed binding shows up there too.
 */
#include "run/panel/panelkeys.h"

#include "controls/widgets/pushbutton.h"
#include "run/panel/frmctl.h"
#include "run/panel/inputframe.h"

#include <QKeyEvent>
#include <QWidget>

namespace mireka {

namespace {

using T = PanelKeys::Target;

// With the bool false a key matches on the main keyboard and on the keypad alike; with true it
// needs the keypad modifier, so the main keyboard's / and * stay unbound. The last field is the
// text helpText shows.
const PanelKeys::Binding Bindings[] = {
    {Qt::Key_0, false, T::Digit0, "0"},          {Qt::Key_1, false, T::Digit1, "1"},
    {Qt::Key_2, false, T::Digit2, "2"},          {Qt::Key_3, false, T::Digit3, "3"},
    {Qt::Key_4, false, T::Digit4, "4"},          {Qt::Key_5, false, T::Digit5, "5"},
    {Qt::Key_6, false, T::Digit6, "6"},          {Qt::Key_7, false, T::Digit7, "7"},
    {Qt::Key_8, false, T::Digit8, "8"},          {Qt::Key_9, false, T::Digit9, "9"},
    {Qt::Key_R, false, T::Route, "R"},           {Qt::Key_Slash, true, T::Route, "テンキー /"},
    {Qt::Key_S, false, T::Section, "S"},         {Qt::Key_Asterisk, true, T::Section, "テンキー *"},
    {Qt::Key_Return, false, T::Reset, "Enter"},  {Qt::Key_Enter, false, T::Reset, "テンキー Enter"},
    {Qt::Key_Right, false, T::StepForward, "→"}, {Qt::Key_PageDown, false, T::StepForward, "PageDown"},
    {Qt::Key_Left, false, T::StepBack, "←"},     {Qt::Key_PageUp, false, T::StepBack, "PageUp"},
    {Qt::Key_N, false, T::TapeNext, "N"},        {Qt::Key_B, false, T::TapeBack, "B"},
    {Qt::Key_Escape, false, T::TapeStop, "Esc"}, {Qt::Key_Delete, false, T::DisplayClear, "Delete"},
    {Qt::Key_P, false, T::StopRequest, "P"},     {Qt::Key_L, false, T::RouteList, "L"},
};

// Indices into CommandButton1 that follow the digits, which take 0 to 9.
constexpr int RouteKey = 10;
constexpr int SectionKey = 11;

struct TargetName {
    T target;
    const char *caption;
};

// One help line per entry, in this order. Digit0 stands for all ten digits.
const TargetName TargetNames[] = {
    {T::Digit0, "テンキーの数字"},
    {T::Route, "系統"},
    {T::Section, "区間"},
    {T::Reset, "リセット"},
    {T::StepForward, "データ送り"},
    {T::StepBack, "データ戻し"},
    {T::TapeNext, "送り"},
    {T::TapeBack, "戻し"},
    {T::TapeStop, "■"},
    {T::DisplayClear, "表示消去"},
    {T::StopRequest, "止（降車ボタン）"},
    {T::RouteList, "系統一覧"},
};

// Relies on Digit0 to Digit9 coming first in Target, in order; buttonFor also uses their values as
// key indices.
bool isDigit(T target)
{
    return static_cast<int>(target) <= static_cast<int>(T::Digit9);
}

} // namespace

PanelKeys::PanelKeys(frmCtl &panel)
    : QObject(&panel)
    , m_panel(panel)
{
    // The filter reaches only widgets that exist now, so the panel's controls must be made before
    // this object.
    panel.installEventFilter(this);
    for (QWidget *child : panel.findChildren<QWidget *>()) {
        child->installEventFilter(this);
    }
}

const PanelKeys::Binding *PanelKeys::bindings(int *count)
{
    *count = static_cast<int>(std::size(Bindings));
    return Bindings;
}

int PanelKeys::targetOf(int key, Qt::KeyboardModifiers modifiers)
{
    // Shift is not refused, so Shift with a bound key still counts.
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        return -1;
    }
    const bool keypad = modifiers & Qt::KeypadModifier;
    for (const Binding &b : Bindings) {
        if (b.key == key && (!b.keypadOnly || keypad)) {
            return static_cast<int>(b.target);
        }
    }
    return -1;
}

QString PanelKeys::helpText()
{
    QString text = QStringLiteral("キー操作（集中操作盤にフォーカスがあるとき）\r\n");
    for (const TargetName &t : TargetNames) {
        QStringList keys;
        for (const Binding &b : Bindings) {
            if (b.target == t.target || (t.target == T::Digit0 && isDigit(b.target))) {
                keys << QString::fromUtf8(b.name);
            }
        }
        // The ten names collected above give way to a single range.
        if (t.target == T::Digit0) {
            keys = {QStringLiteral("0～9（テンキーも）")};
        }
        // Route, for example, gives "  R, テンキー /: 系統".
        text += QStringLiteral("  %1: %2\r\n").arg(keys.join(QStringLiteral(", ")), QString::fromUtf8(t.caption));
    }
    // The board's own keys, also typed on the panel.
    text += QStringLiteral("  F11: 表示器の全画面表示（もう一度で戻す）\r\n  Esc: 全画面表示中は全画面表示を終了\r\n");
    return text;
}

QAbstractButton *PanelKeys::buttonFor(Target target) const
{
    QAbstractButton *button = nullptr;
    if (isDigit(target) || target == T::Route || target == T::Section) {
        // The ten-key is there to press only while its frame is in front.
        if (m_panel.inputFrameInFront() != 1) {
            return nullptr;
        }
        const int index = target == T::Route ? RouteKey : target == T::Section ? SectionKey : static_cast<int>(target);
        button = m_panel.CommandButton1(index);
    } else {
        switch (target) {
        case T::Reset:
            // Each input frame has its own reset button; the index picks the one in front.
            button = m_panel.Command1(m_panel.inputFrameInFront());
            break;
        case T::StepForward:
            button = m_panel.Command2(1);
            break;
        case T::StepBack:
            button = m_panel.Command2(0);
            break;
        case T::TapeNext:
            button = m_panel.cmdTapeNext();
            break;
        case T::TapeBack:
            button = m_panel.cmdTapeBack();
            break;
        case T::TapeStop:
            button = m_panel.cmdTapeStop();
            break;
        case T::DisplayClear:
            button = m_panel.Check1();
            break;
        case T::StopRequest:
            button = m_panel.cmdStopRequest();
            break;
        default:
            break;
        }
    }
    // Null means the key does nothing now: the button is disabled, or hidden within the panel.
    if (!button || !button->isVisibleTo(&m_panel) || !button->isEnabled()) {
        return nullptr;
    }
    return button;
}

bool PanelKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride) {
        return false;
    }
    auto *widget = qobject_cast<QWidget *>(watched);
    // A popup of a control (a drop-down list) keeps its own keys.
    if (!widget || widget->window() != &m_panel) {
        return false;
    }
    auto *key = static_cast<QKeyEvent *>(event);
    // The board's view keys come first: Esc leaves a full-screen board
    // before it stops an announcement.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    // Asked on the first press only. When Esc is held to leave full screen, its repeats reach the
    // table as TapeStop but press nothing.
    if (event->type() == QEvent::KeyPress && plain && !key->isAutoRepeat() && m_panel.takeBoardViewKey(key->key())) {
        return true;
    }
    const int target = targetOf(key->key(), key->modifiers());
    if (target < 0) {
        return false;
    }
    // Accepting here makes Qt deliver the key as an ordinary KeyPress next, and that is where the
    // button is clicked.
    if (event->type() == QEvent::ShortcutOverride) {
        // The key is the panel's: no shortcut of a control takes it.
        event->accept();
        return true;
    }
    // A held key presses once.
    if (!key->isAutoRepeat() && target == static_cast<int>(T::RouteList)) {
        m_panel.showRouteList();
    } else if (!key->isAutoRepeat()) {
        if (QAbstractButton *button = buttonFor(static_cast<Target>(target))) {
            button->click();
        }
    }
    // A bound key is consumed even when nothing was pressed, so arrows or digits never reach the
    // focused control.
    return true;
}

} // namespace mireka
