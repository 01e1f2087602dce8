#pragma once

#include <QSize>
#include <QString>

namespace mireka {

class SettingsFileLocation;

// The first start of an installed program: when the sample routes were
// installed with it (share/mireka/samples beside its bin folder) and no
// settings file exists anywhere it would read one, it gets settings for those
// samples, so a new user sees routes at once. A program run from its build
// folder has no installed samples and is left alone (scripts/start writes its
// own sample settings).
class FirstStart
{
public:
    // The installed samples folder for the program at executablePath, or an
    // empty string when there is none.
    static QString installedSamples(const QString &executablePath);

    // Writes the sample settings to location's path when samples is not
    // empty and there is no file where the program would read one. True
    // when it wrote them.
    static bool prepare(const SettingsFileLocation &location, const QString &samples, const QSize &screen);
};

} // namespace mireka
