#include "regularfile.h"

#include "filekind.h"
#include "reslib/regularfile.h"

#include <QFile>

#include <unistd.h>

namespace mireka {

int openRegularDescriptor(const QString &path, QString *error)
{
    // The program's own rule for user files: only a regular file, opened
    // without ever blocking; what the tool tells of a refusal is its own.
    RegularFile file(path);
    if (!file.isOpen()) {
        const QString problem = hy3tool::filekind::readProblem(QFile::encodeName(path));
        *error = !problem.isEmpty()       ? problem
            : file.errorNumber() != 0 ? qt_error_string(file.errorNumber())
                                      : QStringLiteral("it is not a regular file");
        return -1;
    }
    return file.takeHandle();
}

bool openRegularFile(QFile &file, const QString &path, QString *error)
{
    const int fd = openRegularDescriptor(path, error);
    if (fd < 0) {
        return false;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        *error = file.errorString();
        ::close(fd);
        return false;
    }
    return true;
}

} // namespace mireka
