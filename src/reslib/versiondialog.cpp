/*
 * Builds the version box: the icon on the left, the text in a column beside it and the OK button
 * below. The text is first brought to plain line feeds and kept in m_shown, then addText walks it
 * line by line, gathering plain lines into labels and giving key rows to grids, in the order of
 * the text.
 */
#include "versiondialog.h"

#include "platform/widgethelpers.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace mireka {

namespace {

// An indented "keys: what they do" line: its two columns.
struct TableRow {
    QString name; // up to the colon, which it keeps
    QString value;
};

// Needs a leading space and a colon followed by a space, and splits at the first such colon: "
// F1: help" has it at index 4 and gives "F1:" and "help". An empty line is no row.
std::optional<TableRow> tableRow(const QString &line)
{
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (!line.startsWith(QLatin1Char(' ')) || colon < 0) {
        return std::nullopt;
    }
    return TableRow{line.left(colon + 1).trimmed(), line.mid(colon + 2).trimmed()};
}

QLabel *textLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // Fixed, since the label would otherwise guess the format and could read markup in the text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace

void VersionDialog::addText(QVBoxLayout *column, const QString &text)
{
    // Runs of plain lines in a label each, runs of table rows in a grid;
    // the first label is lblVersion, the rows' cells lblRowName(i) and
    // lblRowValue(i), counted from 1.
    QStringList lines = text.split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast(); // a text ended by a line break
    }
    QStringList plain;
    QGridLayout *table = nullptr;
    int tableRows = 0;
    int rows = 0;
    int labels = 0;
    // Closes the current run of plain lines, if there is one. The first label gets the bare name;
    // the second sees labels go from 1 to 2 and so gets index 1.
    const auto endPlain = [&] {
        if (!plain.isEmpty()) {
            const QString name = labels++ == 0 ? QStringLiteral("lblVersion") : indexed("lblVersion", labels - 1);
            column->addWidget(textLabel(plain.join(QLatin1Char('\n')), name, this));
            plain.clear();
        }
    };
    for (const QString &line : std::as_const(lines)) {
        const std::optional<TableRow> row = tableRow(line);
        if (!row) {
            // A plain line, even a blank one, ends the table, so the next row starts a new grid
            // with its own indent.
            table = nullptr;
            plain << line;
            continue;
        }
        // The plain lines gathered so far must enter the column before the grid does, or they
        // would appear below it.
        endPlain();
        if (!table) {
            table = new QGridLayout;
            tableRows = 0;
            table->setVerticalSpacing(0);
            table->setColumnStretch(1, 1);
            // The indent as the line gives it, in the box's own spaces.
            int spaces = 0;
            // Stops at the colon at the latest, as tableRow accepted the line. Only the first row
            // of a table sets its indent.
            while (line.at(spaces) == QLatin1Char(' ')) {
                ++spaces;
            }
            const int space = fontMetrics().horizontalAdvance(QLatin1Char(' '));
            table->setContentsMargins(space * spaces, 0, 0, 0);
            table->setHorizontalSpacing(space * 2);
            column->addLayout(table);
        }
        ++rows;
        // The position restarts at 0 in each grid, while rows, used for the names, runs on through
        // the whole text.
        const int at = tableRows++;
        table->addWidget(textLabel(row->name, indexed("lblRowName", rows), this), at, 0);
        table->addWidget(textLabel(row->value, indexed("lblRowValue", rows), this), at, 1);
    }
    endPlain();
}

VersionDialog::VersionDialog(const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg110"));
    setWindowTitle(QStringLiteral("バージョン情報"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    QIcon picture = QApplication::windowIcon();
    if (picture.isNull()) {
        picture = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    icon->setPixmap(picture.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_shown = QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    auto *column = new QVBoxLayout;
    column->setSpacing(0);
    addText(column, m_shown);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(column, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the dialog to the size its contents ask for, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString VersionDialog::text() const
{
    return m_shown;
}

} // namespace mireka
