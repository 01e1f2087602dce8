#pragma once

#include "run/routelist.h"

#include <QDialog>

#include <optional>
#include <vector>

class QSpinBox;
class QTreeWidget;

namespace mireka {

// The route list 「系統一覧」: every route of the fare data folder (number,
// first and last stop, stops, start sections; the recent ones first and
// marked), and the start section to set it from. It only shows and
// chooses; the panel sets the route chosen as if it had been typed.
class RouteListDialog : public QDialog
{
public:
    static inline const QString Caption = QStringLiteral("系統一覧");

    struct Choice {
        QString route;
        int section = 1;
    };

    RouteListDialog(std::vector<routelist::Route> routes, QWidget *parent = nullptr);

    QTreeWidget *list() const { return m_list; }
    QSpinBox *section() const { return m_section; }
    // The route chosen (a row that can be set) and section; nothing when
    // no such row is selected.
    std::optional<Choice> choice() const;

private:
    void selectionChanged();

    std::vector<routelist::Route> m_routes;
    QTreeWidget *m_list;
    QSpinBox *m_section;
};

} // namespace mireka
