#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace mireka {

// The version box (the companion library's Call_dlg110): the program's
// icon beside the text it is given (lines ended by CR LF or LF) and an OK
// button. The result means nothing.
class VersionDialog : public QDialog
{
    Q_OBJECT

public:
    explicit VersionDialog(const QString &text, QWidget *parent = nullptr);

    // The text as shown (CR LF made into line breaks).
    QString text() const;
    QPushButton *okButton() const { return m_ok; }

private:
    QLabel *m_text = nullptr;
    QPushButton *m_ok = nullptr;
};

} // namespace mireka
