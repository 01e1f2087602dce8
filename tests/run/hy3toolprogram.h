#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "support/testfiles.h"

#include <gtest/gtest.h>

namespace mireka::test {

// The file's bytes; empty when it cannot be read.
inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The built hy3tool, run as people run it, in a folder of its own.
class Hy3ToolProgram : public ::testing::Test
{
protected:
    struct Result {
        int exitCode;
        QByteArray out, err;
    };
    Result tool(const QStringList &args) { return run(QStringLiteral(HY3TOOL_PATH), args); }
    // script runs in sh with $0 the tool and $1... the arguments: for names
    // that are not UTF-8 (made with printf) and for resource limits.
    Result shell(const QString &script, const QStringList &args = {})
    {
        return run(QStringLiteral("/bin/sh"),
                   QStringList{QStringLiteral("-c"), script, QStringLiteral(HY3TOOL_PATH)} + args);
    }
    QString write(const QString &name, const QByteArray &bytes) { return test::writeTestFile(dir, name, bytes); }
    // The names in the folder, hidden ones included.
    QStringList entries() const
    {
        return QDir(dir.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }
    QTemporaryDir dir;

private:
    static Result run(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(QDir::tempPath());
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000));
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }
};

} // namespace mireka::test
