#pragma once

#include "ApprovalTimeEntity.h"

#include <QList>

// One approval-time reply: the company's average, the user's own figures and rank, and the
// ranking of approvers in the server's order.
class Approvals : public BaseEntity
{
    Q_GADGET
    Q_CLASSINFO("tvx.ignore", "hasPersonnalData,hasCompanyAvgAgeing")
    Q_PROPERTY(ApprovalTimeEntity companyAvgAgeing MEMBER companyAvgAgeing)
    Q_PROPERTY(ApprovalTimeEntity personnalData MEMBER personnalData)
    Q_PROPERTY(QString place MEMBER place)
    Q_PROPERTY(QList<ApprovalTimeEntity> rankList MEMBER rankList)
    Q_PROPERTY(bool hasPersonnalData MEMBER hasPersonnalData)
    Q_PROPERTY(bool hasCompanyAvgAgeing MEMBER hasCompanyAvgAgeing)
    TVX_RECORD(Approvals)
public:
    ApprovalTimeEntity companyAvgAgeing;
    ApprovalTimeEntity personnalData;
    QString place;
    QList<ApprovalTimeEntity> rankList;
    // Whether the reply carried the user's figures / the company's.
    bool hasPersonnalData = false;
    bool hasCompanyAvgAgeing = false;

    static Approvals fromResponse(const ResponseData &response);
};
