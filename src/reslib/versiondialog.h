#pragma once

#include <QDialog>

class QLabel;
class QVBoxLayout;
class QPushButton;

namespace mireka {

// The version box (the companion library's Call_dlg110): the program's
// icon beside the text it is given (lines ended by CR LF or LF) and an OK
// button. The result means nothing. Indented lines of the form
// "  keys: what they do" (the control panel's key list) are shown as the
// rows of a table, so that the columns line up whatever the fonts and the
// scale: spaces in a line of Japanese text take the width of the Japanese
// face, not the Latin one's.
class VersionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VersionDialog(const QString &text, QWidget *parent = nullptr);

    // The text as shown (CR LF made into line breaks).
    QString text() const;
    QPushButton *okButton() const { return m_ok; }

private:
    // Puts the text into the column: plain lines and table rows.
    void addText(QVBoxLayout *column, const QString &text);

    QString m_shown;
    QPushButton *m_ok = nullptr;
};

} // namespace mireka
