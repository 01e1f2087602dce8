#pragma once

#include <QHash>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace mireka {

class GtfsFeed;

// The fares of one route of a GTFS feed (fare_attributes.txt and
// fare_rules.txt): what a ride from one fare zone to another costs. A fare
// applies when one of its rules has an empty or the route's route_id, an
// empty or the boarding zone as origin_id and an empty or the alighting
// zone as destination_id, and, where the fare has contains_id rules, every
// zone passed is among them; in a feed without fare_rules.txt every fare
// applies to every ride. Of the fares that apply, the cheapest counts. Which zones a ride has is
// left to GtfsImport.
class GtfsFares
{
public:
    // Reads the fares of routeId. False (error set) when fare_attributes.txt
    // is missing or a row cannot be read.
    bool load(const GtfsFeed &feed, const QString &routeId);
    const QString &error() const { return m_error; }

    // The cheapest fare from zone origin to zone destination passing the
    // zones passed (origin and destination among them); nothing when none
    // applies. An empty zone is a stop without a zone.
    std::optional<int> fare(const QString &origin, const QString &destination, const QSet<QString> &passed) const;

    int fareCount() const { return static_cast<int>(m_prices.size()); }

    // The highest fare a data column holds.
    static constexpr int MaxPrice = 32767;

private:
    struct Rule {
        int fare;
        QString contains;
    };
    static QString key(const QString &origin, const QString &destination);

    std::vector<int> m_prices; // by fare index
    std::vector<bool> m_hasContains; // by fare index
    std::vector<QSet<QString>> m_containsZones;
    std::vector<int> m_unruled; // fares for every ride (no fare_rules.txt)
    QHash<QString, std::vector<int>> m_byPair; // "origin\ndestination" -> fares
    QString m_error;
};

} // namespace mireka
