#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace mireka {

// The routes of a fare data folder as the route list shows them: every
// fare data file a route setting can name (digits only, as the panel
// enters them), with its first and last stop, its count of stops and the
// start sections it can be set from; the recent routes first, in their
// order, then the others by number.
namespace routelist {

// The longest route number and section the panel can enter.
inline constexpr int MaxRouteDigits = 5;
inline constexpr int MaxSectionDigits = 3;

struct Route {
    QString number; // the route number of the file name, no leading zeros
    QString firstStop; // empty when the file cannot be read
    QString lastStop;
    int stopCount = 0;
    // Sections 1 .. lastStartSection can be set; 0 for none (fewer than two
    // stops, or a file that cannot be read).
    int lastStartSection = 0;
    bool recent = false;
    QString problem; // why the file cannot be set, empty when it can

    // "1～N", or "なし".
    QString startSections() const;
};

// Every route of folder; recent: the route numbers set lately, the latest
// first (those no longer in the folder are left out).
std::vector<Route> read(const QString &folder, const QStringList &recent = {});

} // namespace routelist
} // namespace mireka
