#pragma once

#include <QJsonObject>
#include <QString>

class DemoBackend;
class DemoBillLedger;
class DemoFixtures;
class DemoHttpRequest;

// What a desk sees of one request: the decoded post, the signed-in login name (empty when the
// session check is off and the token names no session), the fixtures, the bills kept across
// desks, and the back end itself for its accounts, stored files and addresses.
struct DemoDeskCall
{
    const QString &action;
    const DemoHttpRequest &request;
    QString loginName;
    QString corpId;
    const DemoFixtures &fixtures;
    DemoBillLedger &bills;
    DemoBackend &backend;
};

// One area of the demo back end's own logic. A desk names the actions it answers and answers
// them with a whole reply envelope (DemoEnvelope::success/failure); the back end stamps it.
class DemoDesk
{
public:
    virtual ~DemoDesk() = default;

    virtual bool handles(const QString &action) const = 0;
    // Where two desks answer one action (an attachment of a bill or of the profile), the first
    // that takes this request answers it.
    virtual bool takes(const QString &action, const DemoHttpRequest &request) const { return true; }
    // Actions answered without a signed-in session.
    virtual bool isPublic(const QString &action) const { return false; }
    virtual QJsonObject answer(const DemoDeskCall &call) = 0;
    // Back to the state after start.
    virtual void reset() {}
};
