/*
 * Answers what a ride of one route costs. load turns the priced fares into indexes into m_prices,
 * which m_hasContains and m_containsZones share, and files the rules that bear on the route under
 * their zone pair; fare then only looks up and compares. load adds to m_prices and m_byPair
 * without emptying them, so an object takes one load, and fare is to be asked after load has
 * returned true.
 */
#include "gtfsfares.h"

#include "gtfsfeed.h"
#include "gtfstable.h"

#include <cmath>

namespace mireka {

// The line feed keeps the two zones apart: without it "1" to "12" and "11" to "2" would both be
// "112".
QString GtfsFares::key(const QString &origin, const QString &destination)
{
    return origin + QLatin1Char('\n') + destination;
}

bool GtfsFares::load(const GtfsFeed &feed, const QString &routeId)
{
    if (!feed.has(QStringLiteral("fare_attributes.txt"))) {
        m_error = QStringLiteral("the feed has no fare_attributes.txt, so it gives no fares "
                                 "(a feed for the fare board needs fare_attributes.txt and fare_rules.txt)");
        return false;
    }
    GtfsTable attributes(feed, QStringLiteral("fare_attributes.txt"));
    if (!attributes.open({QStringLiteral("fare_id"), QStringLiteral("price")})) {
        m_error = attributes.error();
        return false;
    }
    const int idColumn = attributes.column(QStringLiteral("fare_id"));
    const int priceColumn = attributes.column(QStringLiteral("price"));
    QHash<QString, int> index;
    while (attributes.next()) {
        const QString id = attributes.text(idColumn);
        // The first row of a fare_id counts. A repeated one is passed over before its price is
        // read, so a bad price there fails nothing.
        if (id.isEmpty() || index.contains(id)) {
            continue;
        }
        bool ok = false;
        const double price = attributes.value(priceColumn).toDouble(&ok);
        if (!ok || !std::isfinite(price) || price < 0 || std::fabs(price - std::round(price)) > 1e-6
            || price > MaxPrice) {
            m_error = attributes.at(QStringLiteral("the price \"%1\" of fare %2 is not a whole number from 0 to %3")
                                        .arg(attributes.value(priceColumn).toString(), id)
                                        .arg(MaxPrice));
            return false;
        }
        index.insert(id, static_cast<int>(m_prices.size()));
        m_prices.push_back(static_cast<int>(std::lround(price)));
    }
    if (!attributes.error().isEmpty()) {
        m_error = attributes.error();
        return false;
    }
    m_hasContains.assign(m_prices.size(), false);
    m_containsZones.assign(m_prices.size(), {});
    if (feed.has(QStringLiteral("fare_rules.txt"))) {
        GtfsTable rules(feed, QStringLiteral("fare_rules.txt"));
        if (!rules.open({QStringLiteral("fare_id")})) {
            m_error = rules.error();
            return false;
        }
        const int fareColumn = rules.column(QStringLiteral("fare_id"));
        const int routeColumn = rules.column(QStringLiteral("route_id"));
        const int originColumn = rules.column(QStringLiteral("origin_id"));
        const int destinationColumn = rules.column(QStringLiteral("destination_id"));
        const int containsColumn = rules.column(QStringLiteral("contains_id"));
        while (rules.next()) {
            const auto it = index.constFind(rules.value(fareColumn).toString());
            if (it == index.constEnd()) {
                continue; // a rule of a fare the feed does not price
            }
            const auto fare = static_cast<std::size_t>(*it);
            const QStringView route = rules.value(routeColumn);
            if (!route.isEmpty() && route != routeId) {
                continue;
            }
            // A fare with several contains_id rules stands here once for each; fare takes the
            // lowest price, so the repeats change nothing. Its zones are gathered per fare, not
            // per pair.
            m_byPair[key(rules.text(originColumn), rules.text(destinationColumn))].push_back(*it);
            const QString contains = rules.text(containsColumn);
            if (!contains.isEmpty()) {
                m_hasContains[fare] = true;
                m_containsZones[fare].insert(contains);
            }
        }
        if (!rules.error().isEmpty()) {
            m_error = rules.error();
            return false;
        }
    }
    // Without fare_rules.txt every fare applies to every ride (a flat fare).
    if (!feed.has(QStringLiteral("fare_rules.txt"))) {
        for (std::size_t f = 0; f < m_prices.size(); ++f) {
            m_unruled.push_back(static_cast<int>(f));
        }
    }
    return true;
}

std::optional<int> GtfsFares::fare(const QString &origin, const QString &destination, const QSet<QString> &passed) const
{
    std::optional<int> best;
    // A fare with contains_id zones drops out at the first passed zone outside them: with A, B and
    // C it fits a ride through A and B, but not one through A and D.
    auto consider = [&](int f) {
        const auto i = static_cast<std::size_t>(f);
        if (m_hasContains[i]) {
            for (const QString &zone : passed) {
                if (!m_containsZones[i].contains(zone)) {
                    return;
                }
            }
        }
        if (!best || m_prices[i] < *best) {
            best = m_prices[i];
        }
    };
    const QString empty;
    // A rule's empty zone stands for every zone, so a ride from A to B looks under A-B, A-any,
    // any-B and any-any. With an empty origin or destination some keys coincide, which only
    // repeats a comparison.
    for (const QString &k :
         {key(origin, destination), key(origin, empty), key(empty, destination), key(empty, empty)}) {
        const auto it = m_byPair.constFind(k);
        if (it != m_byPair.constEnd()) {
            for (int f : *it) {
                consider(f);
            }
        }
    }
    for (int f : m_unruled) {
        consider(f);
    }
    return best;
}

} // namespace mireka
