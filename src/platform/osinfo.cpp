/*
 * Names the running system, from the kernel when Qt gives no product name.
 */
#include "osinfo.h"

#include <QSysInfo>

namespace mireka {

QString GetOsInfo()
{
    QString name = QSysInfo::prettyProductName();
    if (name.isEmpty()) {
        name = QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion();
    }
    // The added version keeps the result from equalling the bare name.
    if (name == u"Windows Vista") {
        name += QStringLiteral(" (") + QSysInfo::kernelVersion() + u')';
    }
    return name;
}

} // namespace mireka
