#include "regularfile.h"

#include "filekind.h"
#include "platform/regularfile.h"

#include <QFile>

#include <unistd.h>

namespace mireka {

RegularDescriptor openRegularDescriptor(const QString &path)
{
    // The program's own rule for user files: only a regular file, opened
    // without ever blocking; what the tool tells of a refusal is its own.
    RegularFile file(path);
    if (!file.isOpen()) {
        const QString problem = hy3tool::filekind::readProblem(QFile::encodeName(path));
        return {-1,
                !problem.isEmpty()            ? problem
                    : file.errorNumber() != 0 ? qt_error_string(file.errorNumber())
                                              : QStringLiteral("it is not a regular file")};
    }
    return {file.takeHandle(), {}};
}

QString openRegularFile(QFile &file, const QString &path)
{
    const RegularDescriptor opened = openRegularDescriptor(path);
    if (!opened.ok()) {
        return opened.error;
    }
    if (!file.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened.fd);
        return file.errorString();
    }
    return {};
}

} // namespace mireka
