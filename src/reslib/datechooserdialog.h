#pragma once

#include <QDate>
#include <QDialog>

class QCalendarWidget;
class QLabel;
class QPushButton;

namespace mireka {

// The date chooser (the companion library's Call_dlg111): a Japanese
// calendar, the chosen date written out under it, "今日" to go back to
// today, OK and Cancel. An invalid starting date starts at today. A
// double-click on a day chooses it.
class DateChooserDialog : public QDialog
{
    Q_OBJECT

public:
    explicit DateChooserDialog(const QDate &initial, QWidget *parent = nullptr);

    QDate selectedDate() const;
    QCalendarWidget *calendar() const { return m_calendar; }
    QPushButton *okButton() const { return m_ok; }
    QPushButton *cancelButton() const { return m_cancel; }
    QPushButton *todayButton() const { return m_today; }

private:
    void showSelection();

    QCalendarWidget *m_calendar = nullptr;
    QLabel *m_chosen = nullptr;
    QPushButton *m_today = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

} // namespace mireka
