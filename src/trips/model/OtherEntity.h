#pragma once

#include "BaseTripEntity.h"

// A node entered by hand as a supplement: an amount and a day.
class OtherEntity : public BaseTripEntity
{
    Q_GADGET
    Q_PROPERTY(QString amount MEMBER amount)
    Q_PROPERTY(QString begintime MEMBER begintime)
    Q_PROPERTY(QString otherList MEMBER otherList)
    TVX_RECORD(OtherEntity)
public:
    QString amount;
    QString begintime;
    QString otherList;

    quint32 tripType() const override { return tripTypeValue(TripNodeType::Other); }
    bool canMoveNodeStatus() const override;
    bool isCompelteNodeStatus() const override { return true; }
    bool canCloseNodeStatus() const override;
    bool canCancelNodeStatus() const override { return true; }
    std::optional<RQError> canCompelteNode() const override;
    bool isLaterCurrentDate() const override;
    QString statusNameDescription() const override;
    bool isCancelStatus() const override { return isCancelUseFlagType(); }
    bool isCancelOrFailedStatus() const override { return isCancelUseFlagType(); }
    bool isShareNode() const override { return false; }
    RQDate beginDate() const override;
    RQDate endDate() const override { return beginDate(); }
    double displayMoney() const override;
};
