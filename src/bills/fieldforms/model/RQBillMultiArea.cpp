#include "RQBillMultiArea.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

TVX_REGISTER_RECORD(RQBillMultiArea)

namespace {

// A number kept as text in a row's values; none when it is empty or no whole number.
std::optional<qint64> multiAreaNumber(const RQBillSingleArea &row, const QString &key)
{
    const QString text = row.descriptionForKey(key).trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (text.isEmpty() || !ok)
        return std::nullopt;
    return number;
}

} // namespace

QList<RQBillMultiArea> RQBillMultiArea::dataConversionWithSingleAreas(const RQBillSingleAreaList &rows)
{
    QList<RQBillMultiArea> areas;
    for (const RQBillSingleAreaRef &row : rows) {
        if (!row || !row->isShowEqual000())
            continue;
        RQBillMultiArea multi;
        multi.areaType = row->areaType;
        multi.areaCode = row->areaCode;
        multi.area = row->area;
        multi.areaName = row->areaName;
        multi.isShow = row->isShow;
        multi.isEdit = row->isEdit;
        multi.m_rows.append(row);
        areas.append(multi);
    }
    return areas;
}

void RQBillMultiArea::defaultAreaWithDatas(const QVariantList &rows)
{
    if (rows.isEmpty() || m_rows.isEmpty())
        return;
    for (qsizetype i = 1; i < rows.size(); ++i)
        insertBillSingleArea();
    for (qsizetype i = 0; i < rows.size() && i < m_rows.size(); ++i) {
        const RQBillSingleAreaRef &row = m_rows.at(i);
        row->upDateColumnInfosWithDictionary(rows.at(i).toMap());
        row->updateSingleAreaServerData();
        row->alterPaymentRowShowType();
    }
}

void RQBillMultiArea::insertBillSingleArea()
{
    if (m_rows.isEmpty())
        return;
    RQBillSingleAreaRef row = m_rows.first()->copyArea();
    row->number = maxRelatedNumber() + 1;
    m_rows.append(row);
    updateAreaData();
}

void RQBillMultiArea::removeBillSingleArea(const RQBillSingleAreaRef &row)
{
    if (!row)
        return;
    row->deleteRelatedArea();
    m_rows.removeOne(row);
    updateAreaData();
}

void RQBillMultiArea::removeAreas(const RQBillSingleAreaList &rows)
{
    if (rows.isEmpty())
        return;
    // Partners of a row that leaves forget it, so a detail row never counts a sharing row
    // that is gone.
    for (const RQBillSingleAreaRef &row : rows) {
        if (row)
            row->deleteRelatedArea();
    }
    if (rows.size() == m_rows.size()) {
        const RQBillSingleAreaRef fresh = rows.first()->copyArea();
        m_rows = {fresh};
    } else {
        for (const RQBillSingleAreaRef &row : rows)
            m_rows.removeOne(row);
    }
    updateAreaData();
}

void RQBillMultiArea::updateAreaData()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const RQBillSingleAreaRef &row = m_rows.at(i);
        row->areaName = i == 0 ? areaName : QString();
        row->canAddArea = false;
        row->canDeleteArea = true;
    }
    if (!m_rows.isEmpty())
        m_rows.last()->canAddArea = true;
    if (m_rows.size() == 1)
        m_rows.first()->canDeleteArea = false;
}

qint64 RQBillMultiArea::maxRelatedNumber() const
{
    qint64 largest = 1;
    for (const RQBillSingleAreaRef &row : m_rows)
        largest = qMax(largest, row->number);
    return largest;
}

bool RQBillMultiArea::isHiddenArea() const
{
    if (isShowEqual000())
        return true;
    return m_rows.isEmpty() || m_rows.first()->areaArray().isEmpty();
}

void RQBillMultiArea::calculateTotalAmount()
{
    QList<RQMoney> amounts;
    for (const RQBillSingleAreaRef &row : std::as_const(m_rows)) {
        if (row->areaType == AreaTypeDetail && !row->canBeRelated())
            continue;
        row->updateSingleAreaAmount();
        amounts.append(row->amount);
    }
    const std::optional<RQMoney> total = RQMoney::sum(amounts);
    totalOverLimit = !total;
    totalAmount = total.value_or(RQMoney());
}

void RQBillMultiArea::updateAreaAmount(RQMoney amount)
{
    if (m_rows.isEmpty())
        return;
    const RQBillSingleAreaRef &first = m_rows.first();
    const QString key = first->areaAmountKey();
    if (key.isEmpty())
        return;
    const RQMoney written = amount.isNegative() ? RQMoney() : amount;
    first->upDateColumnInfosWithDictionary(QVariantMap{{key, written.toText()}});
}

QVariantMap RQBillMultiArea::areaDictionary() const
{
    if (areaCode.isEmpty())
        return QVariantMap();
    QJsonArray rows;
    for (const RQBillSingleAreaRef &row : m_rows)
        rows.append(QJsonObject::fromVariantMap(row->submitDictionary()));
    return QVariantMap{{areaCode + QLatin1String("[]"), QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}};
}

QString RQBillMultiArea::errorMessage() const
{
    for (const RQBillSingleAreaRef &row : m_rows) {
        const QString message = row->errorMessage();
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

void RQBillMultiArea::changeAreaIsNotNull()
{
    for (const RQBillSingleAreaRef &row : std::as_const(m_rows)) {
        const bool filled = row->isFillInfo();
        for (const RQColumnInfoRef &field : row->areaArray())
            field->changeIsNotNullWithIsNeedFill(filled);
    }
}

bool RQBillMultiArea::isModifyWithAreaInfos(const QVariantList &savedRows) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // A row added after loading has nothing saved to match.
        if (i >= savedRows.size())
            return true;
        const QVariantMap saved = savedRows.at(i).toMap();
        for (const RQColumnInfoRef &field : m_rows.at(i)->areaArray()) {
            if (!field->isSameContentWithDataString(saved.value(field->dbColumn).toString()))
                return true;
        }
    }
    return false;
}

void RQBillMultiArea::updateSingleAreaRelatedInfoWithMultiArea(const RQBillMultiArea &shareArea)
{
    for (const RQBillSingleAreaRef &detail : std::as_const(m_rows)) {
        const std::optional<qint64> detailNumber = multiAreaNumber(*detail, QStringLiteral("detail_no"));
        if (!detailNumber)
            continue;
        detail->number = *detailNumber;
        for (const RQBillSingleAreaRef &share : shareArea.multiAreaArray()) {
            if (const std::optional<qint64> shareNumber = multiAreaNumber(*share, QStringLiteral("share_no")))
                share->number = *shareNumber;
            const std::optional<qint64> connection = multiAreaNumber(*share, QStringLiteral("share_connid"));
            if (connection && *connection == *detailNumber) {
                share->addRelatedArea(detail);
                share->relatedNumber = *connection;
            }
        }
    }
}

RQBillSingleAreaList RQBillMultiArea::areasOfCanRelated() const
{
    RQBillSingleAreaList rows;
    for (const RQBillSingleAreaRef &row : m_rows) {
        if (row->canBeRelated())
            rows.append(row);
    }
    return rows;
}

QString RQBillMultiArea::detailAreaDongZhiDanBillIdsWithArea(const RQAreaCommonInfo &area) const
{
    if (area.areaType != AreaTypeRever)
        return QString();
    QStringList ids;
    for (const RQBillSingleAreaRef &row : m_rows) {
        const QString id = row->descriptionForKey(QStringLiteral("detail_dzBillDetailId"));
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids.join(QLatin1Char(','));
}

#include "moc_RQBillMultiArea.cpp"
