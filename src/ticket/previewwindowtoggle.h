#pragma once

#include <QObject>

class QAbstractButton;
class QWidget;

namespace mireka {

// Check4 on the control panel: checked, the panel widens to show the ticket
// preview right of its controls ("<<", "整理券プレビューを隠します"); unchecked,
// it narrows back (">>", "整理券プレビューを開きます"). Nothing else changes;
// the drawing goes on while the preview is closed. The panel owns the button
// and the window; this only reacts to the button's state, whether a click or
// the stored settings set it.
class PreviewWindowToggle : public QObject
{
    Q_OBJECT
public:
    // Outer window widths in pixels (9000 and 5385 twips) on the panel's
    // fixed dialog frame of 3 px a side. Window systems draw other frames, so
    // the panel is sized by its client area: closed, its designed 353 px.
    static constexpr int OpenOuterWidth = 600;
    static constexpr int ClosedOuterWidth = 359;
    static constexpr int DesignedFrameWidth = 6;
    static constexpr int OpenClientWidth = OpenOuterWidth - DesignedFrameWidth;
    static constexpr int ClosedClientWidth = ClosedOuterWidth - DesignedFrameWidth;

    PreviewWindowToggle(QWidget *window, QAbstractButton *check4);

    void Check4_Click();

private:
    void showCaption(bool open);

    QWidget *m_window;
    QAbstractButton *m_check4;
};

} // namespace mireka
