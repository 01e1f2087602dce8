#pragma once

#include <QString>

namespace mireka::test {

// The path of a sample plug-in in samples/plugins/ of the source tree
// (MIREKA_SOURCE_DIR in the environment names another tree, e.g. a clean
// clone the tests run against).
inline QString samplePath(const char *name)
{
    return qEnvironmentVariable("MIREKA_SOURCE_DIR", QStringLiteral(MIREKA_TEST_SOURCE_DIR))
        + QStringLiteral("/samples/plugins/") + QLatin1String(name);
}

} // namespace mireka::test
