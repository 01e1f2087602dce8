/*
 * Judges a link by its target's type but by its own name's leading dot.
 */
#include "fileexists.h"

#include <QFileInfo>

namespace mireka {

bool FileExists(const QString &path)
{
    if (path.isEmpty()) {
        return false;
    }
    const QFileInfo info(path);
    return info.isFile() && !info.fileName().startsWith(u'.');
}

} // namespace mireka
