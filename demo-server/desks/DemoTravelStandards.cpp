/*
 * Judges requested travel items against the limits of the traveller's rank, all read from one JSON
 * fixture given at construction. check() resolves the rank of each item, isOver() picks the rule
 * by the item's type, and tierOf() supplies the city tier that the hotel rule needs. Nothing is
 * modified, so calls do not depend on one another.
 */
#include "DemoTravelStandards.h"

namespace {

// An unknown or empty cabin ranks lowest, so a rank without a cabin entry allows neither C nor F.
int cabinLevel(const QString &cabin)
{
    if (cabin == QLatin1String("F"))
        return 3;
    if (cabin == QLatin1String("C"))
        return 2;
    return 1;
}

// Compared as text, so that a number 5 in the fixture matches the code "5".
bool listed(const QJsonArray &list, const QString &value)
{
    for (const QJsonValue &entry : list) {
        if (entry.toVariant().toString() == value)
            return true;
    }
    return false;
}

} // namespace

bool DemoTravelStandards::knowsRank(const QString &rankId) const
{
    return m_fixture.value(QLatin1String("ranks")).toObject().contains(rankId);
}

QString DemoTravelStandards::tierOf(const QString &cityCode) const
{
    const QJsonObject tiers = m_fixture.value(QLatin1String("cityTiers")).toObject();
    for (auto it = tiers.begin(); it != tiers.end(); ++it) {
        if (listed(it.value().toArray(), cityCode))
            return it.key();
    }
    // A city that no tier lists counts as tier 3.
    return QStringLiteral("3");
}

bool DemoTravelStandards::isOver(const QJsonObject &rank, const QJsonObject &item) const
{
    const QString type = item.value(QLatin1String("type")).toString();
    const QString code = item.value(QLatin1String("code")).toString();
    if (type == QLatin1String("1"))
        return cabinLevel(code) > cabinLevel(rank.value(QLatin1String("cabin")).toString());
    if (type == QLatin1String("3")) {
        // A tier without a price gives a limit of 0, which makes any positive amount over.
        const double limit = rank.value(QLatin1String("hotel")).toObject().value(tierOf(code)).toDouble();
        // Going through text accepts the amount as a number or a string. The limit itself is still
        // allowed: with 400 as limit, 400 passes and 450 is over.
        return item.value(QLatin1String("amount")).toVariant().toString().toDouble() > limit;
    }
    if (type == QLatin1String("4"))
        return !listed(rank.value(QLatin1String("train")).toArray(), code);
    if (type == QLatin1String("2"))
        return !listed(rank.value(QLatin1String("car")).toArray(), code);
    return false;
}

// All or nothing: the first unknown rank ends the check without rows, and error may be null if the
// caller does not want the text.
std::optional<QJsonArray> DemoTravelStandards::check(const QJsonArray &items, QString *error) const
{
    QJsonArray rows;
    const QJsonObject ranks = m_fixture.value(QLatin1String("ranks")).toObject();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QJsonObject item = items.at(i).toObject();
        const QString rankId = item.value(QLatin1String("rankid")).toString();
        if (!ranks.contains(rankId)) {
            if (error)
                *error = QStringLiteral("职级%1不存在").arg(rankId);
            return std::nullopt;
        }
        const QJsonObject rank = ranks.value(rankId).toObject();
        const bool over = isOver(rank, item);
        const QString index = item.value(QLatin1String("index")).toString();
        // isSubmit is "1" for an item within the standard; for one that is over, the rank's own
        // setting decides. An item without a text index gets its position, counted from 0.
        rows.append(QJsonObject{{QStringLiteral("code"), item.value(QLatin1String("code"))},
                                {QStringLiteral("type"), item.value(QLatin1String("type"))},
                                {QStringLiteral("flag"), over ? QStringLiteral("1") : QStringLiteral("0")},
                                {QStringLiteral("isSubmit"), over ? rank.value(QLatin1String("isSubmit")).toString() : QStringLiteral("1")},
                                {QStringLiteral("index"), index.isEmpty() ? QString::number(i) : index}});
    }
    return rows;
}
