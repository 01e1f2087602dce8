#pragma once

#include "fromgtfs.h"

#include "platform/atomicfilewriter.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <sys/wait.h>
#include <unistd.h>

namespace mireka::test {

// Runs hy3tool from-gtfs with arguments in a child process that ends
// itself, as a kill would, the moment the file writer reaches step for
// file: the folder is then as such a kill leaves it. True when the child
// ended there, false when the import never reached the step.
inline bool importKilledAt(const QStringList &arguments, AtomicFileWriter::Step at, std::size_t file)
{
    const pid_t child = ::fork();
    if (child < 0) {
        return false;
    }
    if (child == 0) {
        QString o, e;
        QTextStream out(&o), err(&e);
        fromgtfs::run(arguments, out, err, [at, file](AtomicFileWriter::Step step, std::size_t written) {
            if (step == at && written == file) {
                ::_exit(9);
            }
        });
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 9;
}

} // namespace mireka::test
