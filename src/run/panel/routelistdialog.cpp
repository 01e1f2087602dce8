/*
 * Shows the routes it is given as rows of a tree and lets the operator pick one together with a
 * start section. A row's index is also the index into m_routes, which is how selectionChanged()
 * and choice() get from the selected row back to its route, so neither side may be sorted or
 * filtered alone. A selection change first adjusts the section range and then asks choice()
 * whether the OK button may be enabled; accepting asks choice() again.
 */
#include "run/panel/routelistdialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace mireka {

namespace {

// The order matches the header labels set in the constructor; ColumnCount stays last because it
// serves as the number of columns.
enum Column {
    NumberColumn,
    FirstColumn,
    LastColumn,
    StopsColumn,
    SectionsColumn,
    ColumnCount
};

} // namespace

RouteListDialog::RouteListDialog(std::vector<routelist::Route> routes, QWidget *parent)
    : QDialog(parent)
    , m_routes(std::move(routes))
    , m_list(new QTreeWidget(this))
    , m_section(new QSpinBox(this))
{
    setWindowTitle(Caption);
    setObjectName(QStringLiteral("RouteList"));
    m_list->setObjectName(QStringLiteral("Routes"));
    m_list->setColumnCount(ColumnCount);
    m_list->setHeaderLabels({QStringLiteral("系統"), QStringLiteral("始発"), QStringLiteral("終点"),
                             QStringLiteral("停留所数"), QStringLiteral("区間")});
    m_list->setRootIsDecorated(false);
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    for (const routelist::Route &route : m_routes) {
        auto *item = new QTreeWidgetItem(m_list);
        item->setText(NumberColumn, route.recent ? QStringLiteral("★ ") + route.number : route.number);
        item->setTextAlignment(NumberColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(FirstColumn, route.firstStop);
        // For a file that could not be loaded, the reason takes the place of the last stop.
        item->setText(LastColumn, route.problem.isEmpty() ? route.lastStop : route.problem);
        item->setText(StopsColumn, QString::number(route.stopCount));
        item->setTextAlignment(StopsColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(SectionsColumn, route.startSections());
        // Such a row stays visible but cannot be selected. A file with a single stop ends up here
        // too.
        if (route.lastStartSection < 1) {
            item->setFlags(item->flags() & ~(Qt::ItemIsSelectable | Qt::ItemIsEnabled));
        }
    }
    for (int c = 0; c < ColumnCount; ++c) {
        m_list->resizeColumnToContents(c);
    }
    m_list->setMinimumWidth(460);

    m_section->setObjectName(QStringLiteral("Section"));
    m_section->setRange(1, 1);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("区間"), m_section);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("設定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (choice()) {
            accept();
        }
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this, buttons] {
        selectionChanged();
        buttons->button(QDialogButtonBox::Ok)->setEnabled(choice().has_value());
    });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (choice()) {
            accept();
        }
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The latest route is where the list opens.
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        // Rows that cannot be set are passed over. Selecting the row fires the handler connected
        // above, which sets the section range, so this has to come after that connect.
        if (m_routes[size_t(i)].lastStartSection >= 1) {
            m_list->setCurrentItem(m_list->topLevelItem(i));
            break;
        }
    }
    // Needed when no row can be set: no selection signal has fired then, and the button would
    // still be enabled.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(choice().has_value());
}

void RouteListDialog::selectionChanged()
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        return;
    }
    const int row = m_list->indexOfTopLevelItem(selected.front());
    // With lastStartSection 24 the range is 1 to 24: an entered 30 drops to 24, while a 10 stays.
    m_section->setRange(1, std::max(1, m_routes[size_t(row)].lastStartSection));
}

std::optional<RouteListDialog::Choice> RouteListDialog::choice() const
{
    const QList<QTreeWidgetItem *> selected = m_list->selectedItems();
    if (selected.isEmpty()) {
        return std::nullopt;
    }
    const routelist::Route &route = m_routes[size_t(m_list->indexOfTopLevelItem(selected.front()))];
    if (route.lastStartSection < 1) {
        return std::nullopt;
    }
    return Choice{route.number, m_section->value()};
}

} // namespace mireka
