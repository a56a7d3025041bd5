#pragma once

#include "BaseEntity.h"
#include "RQError.h"
#include "RQQueryBillTypeInfoList.h"

#include <QObject>
#include <functional>
#include <optional>

// The body of "queryBillTypeApp": the bill types of one classification for the signed-in user.
class RQQueryBillTypeApp : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString corpId MEMBER corpId)
    Q_PROPERTY(QString accountId MEMBER accountId)
    Q_PROPERTY(QString billClassify MEMBER billClassify)
    TVX_RECORD(RQQueryBillTypeApp)
public:
    QString corpId;
    QString accountId;
    QString billClassify;

    using ListBlock = std::function<void(bool success, const std::optional<RQQueryBillTypeInfoList> &list, const RQError &error)>;

    // Classification 1 application bills, 2 reimbursement bills. Without a signed-in user id
    // nothing is sent and the block hears a failure at once.
    static void requestQueryBillTypeAppWithBillType(quint32 billClassify, const QObject *context, ListBlock block);
    // 1 when the text holds "1", else 2 when it holds "2", else 3.
    static quint32 typeWithBillClassify(const QString &billClassify);
};
