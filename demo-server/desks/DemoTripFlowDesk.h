#pragma once

#include "DemoDesk.h"

#include <QStringList>

// Trip plans seen by others than their applicant. The trip desk files a submitted plan in the
// shared ledger (kind "TRIP"), where the workflow desk lists it for the approver and carries out
// agree, return, reject, add signer and copy-to. This desk lets the approver (and whoever
// handled the plan) read it, lets a colleague the applicant delegated booking to read it and
// act on it as the applicant, and refuses everyone else. It also files a colleague's plan booked
// by the demo employee for them (the colleague's plan waiting for the approver is a fixture).
class DemoTripFlowDesk : public DemoDesk
{
public:
    static inline const QString TripKind = QStringLiteral("TRIP");

    bool handles(const QString &action) const override;
    QJsonObject answer(const DemoDeskCall &call) override;
    void reset() override;

private:
    void seed(const DemoDeskCall &call);
    // The workflow task of a plan: the ledger's, else one that follows the plan's state.
    QJsonObject task(const DemoDeskCall &call);
    // The caller's trip list with the plans colleagues delegated to the caller.
    QJsonObject listWithDelegated(const DemoDeskCall &call);

    bool m_seeded = false;
    // Bill numbers of plans booked for their applicant by the delegate named.
    QMap<QString, QString> m_delegates;
};
