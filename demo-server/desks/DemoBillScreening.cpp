#include "DemoBillScreening.h"

#include "DemoHttpRequest.h"

#include <QDate>
#include <QStringList>

namespace {

QSet<QString> idsOf(const QString &joined)
{
    QSet<QString> ids;
    for (const QString &id : joined.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (!id.trimmed().isEmpty())
            ids.insert(id.trimmed());
    }
    return ids;
}

QString rowText(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toVariant().toString();
}

} // namespace

std::optional<DemoBillScreening> DemoBillScreening::fromRequest(const DemoHttpRequest &request, QString *error)
{
    DemoBillScreening screening;
    const QString start = request.field(QStringLiteral("startTime")).trimmed();
    const QString end = request.field(QStringLiteral("endTime")).trimmed();
    for (const auto &[text, name] : {std::pair{start, "开始时间"}, std::pair{end, "结束时间"}}) {
        if (!text.isEmpty() && !QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid()) {
            if (error)
                *error = QStringLiteral("%1格式不正确").arg(QString::fromUtf8(name));
            return std::nullopt;
        }
    }
    screening.m_startDay = start;
    screening.m_endDay = end;
    screening.m_billNo = request.field(QStringLiteral("billNo")).trimmed();
    screening.m_states = idsOf(request.field(QStringLiteral("billStatus")));
    screening.m_applicants = idsOf(request.field(QStringLiteral("reqUserId")));
    screening.m_billTypes = idsOf(request.field(QStringLiteral("billId")));
    return screening;
}

QString DemoBillScreening::stateOf(const QJsonObject &row)
{
    if (rowText(row, "nodeId") == QLatin1String("start"))
        return QStringLiteral("0");
    return rowText(row, "billStatus");
}

bool DemoBillScreening::matches(const QJsonObject &row) const
{
    // "yyyy-MM-dd" texts order as the days they name.
    const QString day = rowText(row, "createTime").left(10);
    if (!m_startDay.isEmpty() && day < m_startDay)
        return false;
    if (!m_endDay.isEmpty() && day > m_endDay)
        return false;
    if (!m_billNo.isEmpty() && !rowText(row, "billNo").contains(m_billNo, Qt::CaseInsensitive))
        return false;
    if (!m_states.isEmpty() && !m_states.contains(stateOf(row)))
        return false;
    if (!m_applicants.isEmpty() && !m_applicants.contains(rowText(row, "reqUserId")))
        return false;
    if (!m_billTypes.isEmpty() && !m_billTypes.contains(rowText(row, "typeId")))
        return false;
    return true;
}
