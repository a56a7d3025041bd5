#include "DemoBillLedger.h"

#include <QDate>

QString DemoBillLedger::store(Bill bill)
{
    if (Bill *existing = bill.mainId.isEmpty() ? nullptr : find(bill.mainId)) {
        *existing = std::move(bill);
        return existing->mainId;
    }
    ++m_counter;
    if (bill.mainId.isEmpty())
        bill.mainId = QStringLiteral("DM%1").arg(100000 + m_counter);
    if (bill.billNo.isEmpty())
        bill.billNo = QStringLiteral("BX%1%2").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")))
                          .arg(m_counter, 4, 10, QLatin1Char('0'));
    m_bills.append(std::move(bill));
    return m_bills.last().mainId;
}

DemoBillLedger::Bill *DemoBillLedger::find(const QString &mainId)
{
    for (Bill &bill : m_bills) {
        if (bill.mainId == mainId)
            return &bill;
    }
    return nullptr;
}

const DemoBillLedger::Bill *DemoBillLedger::find(const QString &mainId) const
{
    return const_cast<DemoBillLedger *>(this)->find(mainId);
}

bool DemoBillLedger::remove(const QString &mainId)
{
    for (qsizetype i = 0; i < m_bills.size(); ++i) {
        if (m_bills.at(i).mainId == mainId) {
            m_bills.removeAt(i);
            return true;
        }
    }
    return false;
}

QList<DemoBillLedger::Bill *> DemoBillLedger::billsOf(const QString &loginName)
{
    QList<Bill *> found;
    for (Bill &bill : m_bills) {
        if (bill.loginName.compare(loginName, Qt::CaseInsensitive) == 0)
            found.append(&bill);
    }
    return found;
}
