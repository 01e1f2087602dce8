/*
 * Answers each request at once with a fixed value, so callers never wait, and leaves values passed
 * by reference as they were.
 */
#include "platform/silentmodalhost.h"

#include <cstdio>

namespace mireka {

SilentModalHost::SilentModalHost(const QString &reportName)
    : m_reportName(reportName)
{
}

MessageAnswer SilentModalHost::messageBox(const MessageRequest &request)
{
    if (!m_reportName.isEmpty()) {
        std::fprintf(stderr, "%s: message: %s\n", qPrintable(m_reportName), qPrintable(request.text));
    }
    // Any button set other than YesNo gets Ok.
    return request.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
}

int SilentModalHost::digitSettingsDialog(QWidget *, qint16, qint16 &, qint16 &, qint16 &, const DigitPreviewPainter &)
{
    return 0;
}

void SilentModalHost::versionDialog(QWidget *, const QString &)
{
}

int SilentModalHost::dateDialog(QWidget *, QDate &)
{
    return 0;
}

QString SilentModalHost::openFileDialog(QWidget *, const QString &, const QString &, const QString &)
{
    return {};
}

QString SilentModalHost::folderDialog(QWidget *, const QString &)
{
    return {};
}

int SilentModalHost::chooseColor(QWidget *, ColorRef &, CustomColors &)
{
    return 0;
}

// The dialog is neither run nor deleted; 0 equals QDialog::Rejected, so callers take their cancel
// path.
int SilentModalHost::execDialog(QDialog *)
{
    return 0;
}

} // namespace mireka
