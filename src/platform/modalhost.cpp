/*
 * Settles a message box's caption: the request's own, else the title override, else the
 * executable's name.
 */
#include "modalhost.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace mireka {

namespace {
QString &titleOverride()
{
    static QString title;
    return title;
}
} // namespace

QString programTitle()
{
    if (!titleOverride().isEmpty()) {
        return titleOverride();
    }
    if (QCoreApplication::instance()) {
        // Only the last suffix is cut: "a.b.exe" gives "a.b".
        return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    }
    return QStringLiteral("T52-000");
}

// An empty title takes the override away again.
void setProgramTitle(const QString &title)
{
    titleOverride() = title;
}

QString effectiveCaption(const MessageRequest &request)
{
    return request.caption.isEmpty() ? programTitle() : request.caption;
}

} // namespace mireka
