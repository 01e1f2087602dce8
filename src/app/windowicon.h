#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

namespace mireka {

// Gives the program's icon to every window, message box and dialog, once
// the main windows have shown their first picture: decoding its pictures
// and handing them to the window system takes several milliseconds, which
// would otherwise come before the windows reach the screen. A window that
// is never painted (started minimised) still gets the icon, a little later.
// It deletes itself once the icon is given, and tells when (given()), the
// moment start-up's first picture is complete; which windows count is the
// caller's choice.
class WindowIcon : public QObject
{
    Q_OBJECT

public:
    // How long the icon waits at most for the windows' first paint.
    static constexpr int LatestMs = 1000;

    // Watches the windows; parent owns it until the icon is given, at the
    // latest latestMs after this.
    WindowIcon(const QList<QWidget *> &windows, QObject *parent, int latestMs = LatestMs);

signals:
    // Once, right after the icon is given.
    void given();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void giveOnce();

    QList<QPointer<QWidget>> m_waiting;
    bool m_given = false;
};

} // namespace mireka
