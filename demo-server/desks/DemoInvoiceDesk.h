#pragma once

#include "DemoDesk.h"

#include <QJsonObject>
#include <QList>

// The employee's invoice pool: pages by state, one invoice with its lines, add and update
// ("modifyInvoiceInfo"), delete, authorising colleagues, the template of each invoice type, the
// check of an invoice ("checkInvoiceInfo": "N" for an invoice of the pool, else "E" "发票不存在")
// and the check page's result on the mobile service ("handleInvoiceInfo"). Every invoice belongs
// to one login; another login's id is refused as unknown.
class DemoInvoiceDesk : public DemoDesk
{
public:
    static inline const QString NotFound = QStringLiteral("发票不存在");

    DemoInvoiceDesk();

    bool handles(const QString &action) const override;
    // Authorising answers here for invoices of the pool ("@(id)"); other ids keep the lookups' answer.
    bool takes(const QString &action, const DemoHttpRequest &request) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

    // The pool now (tests read it).
    const QList<QJsonObject> &invoices() const { return m_invoices; }
    // Check page results received, newest last.
    const QList<QJsonObject> &checkResults() const { return m_checkResults; }

private:
    QJsonObject page(const DemoDeskCall &call) const;
    QJsonObject byId(const DemoDeskCall &call) const;
    QJsonObject modify(const DemoDeskCall &call);
    QJsonObject remove(const DemoDeskCall &call);
    QJsonObject authorise(const DemoDeskCall &call);
    QJsonObject check(const DemoDeskCall &call);
    QJsonObject handleResult(const DemoDeskCall &call);
    static QJsonArray invoiceTemplate(const QString &type);
    int indexOfOwned(const QString &id, const QString &owner) const;

    QList<QJsonObject> m_invoices;   // each with "owner" (a login name), not sent
    QList<QJsonObject> m_checkResults;
    int m_nextId = 1000;
};
