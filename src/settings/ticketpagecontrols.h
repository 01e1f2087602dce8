#pragma once

class QAbstractButton;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;

namespace mireka {

// The controls of the options dialog's ticket preview page that the plug-in
// behaviour drives. The dialog makes and owns them (and keeps their other
// rules); it hands them out by their kinds, so a control missing from its
// design cannot reach the page.
struct TicketPageControls {
    QLineEdit *txtSeiriPlgDir = nullptr;
    QAbstractButton *Command1 = nullptr; // "..."
    QAbstractButton *Command11 = nullptr; // the cross: remove
    QListWidget *List1 = nullptr; // property lines
    QPlainTextEdit *txtPlginComment = nullptr;
    QLabel *Label10 = nullptr; // the fixed date
    QAbstractButton *Command7 = nullptr; // "日付選択..."
};

} // namespace mireka
