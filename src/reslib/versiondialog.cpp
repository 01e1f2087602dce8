/*
 * Builds a small fixed-size box with an icon, a text and an OK button that accepts the dialog.
 * Everything is set up in the constructor; the widgets are children of the dialog, which deletes
 * them.
 */
#include "versiondialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace mireka {

VersionDialog::VersionDialog(const QString &text, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("dlg110"));
    setWindowTitle(QStringLiteral("バージョン情報"));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("picIcon"));
    QIcon picture = QApplication::windowIcon();
    // A program that has set no window icon gets the style's information picture, so the space is
    // not left empty.
    if (picture.isNull()) {
        picture = style()->standardIcon(QStyle::SP_MessageBoxInformation);
    }
    icon->setPixmap(picture.pixmap(48, 48));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    // Works on a copy: "a\r\nb" is shown, and returned by text(), as "a\nb".
    m_text = new QLabel(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), this);
    m_text->setObjectName(QStringLiteral("lblVersion"));
    // Keeps Qt from reading angle brackets in the text as markup.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("cmdOK"));
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addWidget(m_text, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so it fits the text and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

QString VersionDialog::text() const
{
    return m_text->text();
}

} // namespace mireka
