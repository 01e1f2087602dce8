/*
 * Builds a modal-style date picker around a QCalendarWidget, which alone holds the chosen date.
 * Each change of selection, by the user or by the today button, comes back through
 * selectionChanged to showSelection, which rewrites the label. The selection is readable whatever
 * way the dialog was closed, so a caller has to check the dialog's result before using
 * selectedDate.
 */
#include "datechooserdialog.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace mireka {

DateChooserDialog::DateChooserDialog(const QDate &initial, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg111"));
    setWindowTitle(QStringLiteral("日付の選択"));

    m_calendar = new QCalendarWidget(this);
    m_calendar->setObjectName(QStringLiteral("calDate"));
    m_calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    m_calendar->setFirstDayOfWeek(Qt::Sunday);
    m_calendar->setGridVisible(true);
    m_calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendar->setSelectedDate(initial.isValid() ? initial : QDate::currentDate());

    m_chosen = new QLabel(this);
    m_chosen->setObjectName(QStringLiteral("lblDate"));
    m_chosen->setAlignment(Qt::AlignCenter);

    m_today = new QPushButton(QStringLiteral("今日(&T)"), this);
    m_today->setObjectName(QStringLiteral("cmdToday"));
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    m_cancel->setObjectName(QStringLiteral("cmdCancel"));

    connect(m_calendar, &QCalendarWidget::selectionChanged, this, &DateChooserDialog::showSelection);
    // The calendar emits activated on a double-click or the Enter key, so either closes the dialog
    // as OK does.
    connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
    // Only moves the selection and leaves the dialog open; the label follows through
    // selectionChanged.
    connect(m_today, &QPushButton::clicked, this, [this] { m_calendar->setSelectedDate(QDate::currentDate()); });
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_today);
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_calendar);
    layout->addWidget(m_chosen);
    layout->addLayout(buttons);
    // The starting date was set before selectionChanged was connected, so without this call the
    // label would stay empty until the first change.
    showSelection();
}

QDate DateChooserDialog::selectedDate() const
{
    return m_calendar->selectedDate();
}

void DateChooserDialog::showSelection()
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    // M and d carry no leading zero and ddd is the short weekday name, which the Japanese locale
    // supplies whatever the system's language.
    m_chosen->setText(japanese.toString(selectedDate(), QStringLiteral("yyyy年M月d日（ddd）")));
}

} // namespace mireka
