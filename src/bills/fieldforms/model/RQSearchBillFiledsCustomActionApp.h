#pragma once

#include "BaseEntity.h"
#include "RQBillFormEntity.h"

#include <QObject>
#include <functional>
#include <optional>

// Loads the form of a field-list bill: a new one by its bill type (also a one-key
// reimbursement of a trip plan), a saved one by its number.
class RQSearchBillFiledsCustomActionApp : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString orgId MEMBER orgId)
    Q_PROPERTY(QString detail_dzno MEMBER detail_dzno)
    Q_PROPERTY(QString businessKey MEMBER businessKey)
    TVX_RECORD(RQSearchBillFiledsCustomActionApp)
public:
    QString corpId;
    QString billId;
    QString orgId;
    QString detail_dzno;
    QString businessKey;

    // The parameters that have a value.
    QVariantMap parameters() const;

    using FormBlock = std::function<void(bool success, const std::optional<RQBillFormEntity> &form, const RQError &error)>;
    // isFill: a new form ("searchBillFiledsCustomActionApp", billNo then names the trip plan of a
    // one-key reimbursement); otherwise the saved bill billNo ("editAndShowBillFormActionApp").
    static void requestLookOverReceiptWithBillId(const QString &billId, const QString &billNo, const QString &orgId,
                                                 bool isFill, const QObject *context, FormBlock block);
};
