/*
 * Cleans up headsigns and stop names from a feed by running them through ordered tables of regular
 * expressions. greeting passes a headsign down its table, each row working on what the earlier
 * ones left, collects the route number, leading word and via list on the way, and builds one
 * Japanese sentence from the pieces. poleBase instead stops at the first row that matches and
 * returns the name in front of the pole number. Both compile their patterns once, on first use,
 * and keep them for later calls.
 */
#include "gtfsnames.h"

#include <QRegularExpression>

#include <vector>

namespace mireka::gtfsnames {

namespace {

// What a headsign rule does with its match.
enum class Said {
    Dropped, // not said: the match goes
    ViaInside, // (1) destination, (2) via list in brackets, (3) after it
    Number, // (1) a leading route number, (2) the rest
    Lead, // (1) a leading word (東回り, 上り, …), (2) the rest
    ViaBefore, // (1) via list, (2) destination
};

struct HeadsignRule {
    Said said;
    // UTF-8 text. The capture groups must be those greeting reads for this kind of rule, for
    // example three for ViaInside and two for Number.
    const char *pattern;
    const char *measuredOn; // the headsign shapes the row was made for
};

// In order: each row works on what the rows before it left.
const HeadsignRule HeadsignRules[] = {
    {Said::Dropped, R"([ 　]*※.*$)", "…※月曜日・水曜日・土曜日のみ運行（…）"},
    {Said::ViaInside, R"(^(.*?)[ 　]*[（(][ 　]*([^（()）]+?)[ 　]*経由[ 　]*[）)](.*)$)",
     "商業高校（古川・明の星高校 経由）, 川崎駅西口行き（末吉橋経由）, 川崎駅西口（矢向駅前経由）"},
    {Said::Dropped, R"([ 　]*[（(【\[［〔〈<][^（()）【】\[\]［］〔〕〈〉<>]*[）)】\]］〕〉>])",
     "清水(岡電), 蓬莱橋・夢二郷土美術館前（構内）, 上り　岐北厚生病院（神仏温泉には行きません）"},
    {Said::Dropped, R"([ 　]*[（(【\[［〔〈<].*$|[）)】\]］〕〉>])", "a bracket left open or never opened"},
    {Said::Number, R"(^([0-9０-９]{1,5})[ 　]*(?:番|系統)?[ 　]+(.+)$)", "23　犬井道…"},
    {Said::Lead, R"(^([^ 　]+?)　+(.+)$)", "東回り　ＪＲ岐阜駅南口, シャトル便　西岐阜駅南口, 赤ルート　名鉄柳津駅"},
    {Said::ViaBefore, R"(^(.+?)[ 　]*経由[ 　]*(.+)$)",
     "加納高校・メガドンキ前経由ＪＲ岐阜駅南口, 三田洞神仏温泉経由岐北厚生病院"},
};

// A destination said without 「行き」: the bus goes round.
const char *const LoopEndings[] = {"循環", "回り"};

// Trailing pole numbers and platform notes, each row with the names it was
// made for.
struct PoleRule {
    // Must be anchored at the end of the name, since poleBase keeps only what stands before the
    // match.
    const char *pattern;
    const char *measuredOn;
};
const PoleRule PoleRules[] = {
    {R"([ 　]*[（(][ 　]*[0-9０-９]{1,3}[ 　]*(?:番(?:のりば|乗り場|乗場|線|ポール)?)?[ 　]*[）)]$)",
     "東千布(1), …（２）"},
    {R"([ 　]*[\[［【][ 　]*[0-9０-９]{1,3}[ 　]*(?:番(?:のりば|乗り場|乗場|線|ポール)?)?[ 　]*[\]］】]$)", "…[3番]"},
    {R"([ 　]*[0-9０-９]{1,3}[ 　]*番[ 　]*(?:のりば|乗り場|乗場|線|ポール)$)",
     "川崎駅西口１番のりば, 川崎駅西口51番のりば, …1番線"},
};

QString trimmed(QString text)
{
    static const QRegularExpression ends(QStringLiteral(R"(^[ 　\t]+|[ 　\t]+$)"));
    return text.remove(ends);
}

const std::vector<QRegularExpression> &compiled()
{
    // Same order and length as HeadsignRules: greeting uses one index for both.
    static const std::vector<QRegularExpression> rules = [] {
        std::vector<QRegularExpression> r;
        for (const HeadsignRule &rule : HeadsignRules) {
            r.emplace_back(QString::fromUtf8(rule.pattern));
        }
        return r;
    }();
    return rules;
}

} // namespace

QString greeting(const QString &headsign)
{
    QString place = trimmed(headsign);
    QString number;
    QString lead;
    QString via;
    const std::vector<QRegularExpression> &rules = compiled();
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const Said said = HeadsignRules[i].said;
        if (said == Said::Dropped) {
            // Works on a copy, so a headsign that consists of nothing but a note or a bracket
            // stays as it was instead of becoming empty.
            const QString left = trimmed(QString(place).remove(rules[i]));
            if (!left.isEmpty()) {
                place = left;
            }
            continue;
        }
        const QRegularExpressionMatch m = rules[i].match(place);
        if (!m.hasMatch()) {
            continue;
        }
        switch (said) {
        case Said::ViaInside:
            if (!trimmed(m.captured(1) + m.captured(3)).isEmpty()) {
                via = m.captured(2);
                place = trimmed(m.captured(1) + m.captured(3));
            }
            break;
        case Said::Number:
            // NFKC turns full-width digits into ASCII ones for toInt, which also sheds leading
            // zeros: ０５ gives 5番. Five digits at most, so the int can't overflow.
            number = QString::number(m.captured(1).normalized(QString::NormalizationForm_KC).toInt())
                + QStringLiteral("番、");
            place = trimmed(m.captured(2));
            break;
        case Said::Lead:
            lead = m.captured(1) + QStringLiteral("、");
            place = trimmed(m.captured(2));
            break;
        case Said::ViaBefore:
            // A via list already taken from brackets wins; the place then keeps its own 経由 text.
            if (via.isEmpty()) {
                via = m.captured(1);
                place = trimmed(m.captured(2));
            }
            break;
        case Said::Dropped:
            break;
        }
    }
    // 「○○行」 as a headsign is not made 「○○行行き」.
    for (const QString &suffix : {QStringLiteral("行き"), QStringLiteral("行")}) {
        // The size check keeps a headsign that is only the suffix from becoming empty.
        if (place.size() > suffix.size() && place.endsWith(suffix)) {
            place.chop(suffix.size());
            break;
        }
    }
    // Tested after the suffix is cut, so 市内循環行き becomes 市内循環 and is announced without 行き.
    bool loop = false;
    for (const char *ending : LoopEndings) {
        loop = loop || place.endsWith(QString::fromUtf8(ending));
    }
    // One arg call with all five strings fills the markers in a single pass, so a % sequence
    // inside a headsign isn't taken for a marker. 川崎駅西口行き（末吉橋経由） gives このバスは、末吉橋経由、川崎駅西口行きです。
    return QStringLiteral("このバスは、%1%2%3%4%5です。")
        .arg(number, lead, via.isEmpty() ? QString() : via + QStringLiteral("経由、"), place,
             loop ? QString() : QStringLiteral("行き"));
}

// Returns the name without its pole number, 川崎駅西口 for 川崎駅西口51番のりば. Empty means there is no base
// name: either no row matched or the name was a pole number alone, so the caller has to fall back
// on the name itself.
QString poleBase(const QString &name)
{
    static const std::vector<QRegularExpression> rules = [] {
        std::vector<QRegularExpression> r;
        for (const PoleRule &rule : PoleRules) {
            r.emplace_back(QString::fromUtf8(rule.pattern));
        }
        return r;
    }();
    const QString whole = trimmed(name);
    for (const QRegularExpression &rule : rules) {
        const QRegularExpressionMatch m = rule.match(whole);
        if (m.hasMatch()) {
            const QString base = trimmed(whole.left(m.capturedStart()));
            return base.isEmpty() ? QString() : base;
        }
    }
    return {};
}

} // namespace mireka::gtfsnames
