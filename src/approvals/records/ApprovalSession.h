#pragma once

#include <QString>

// Who a workflow request was sent for. A reply is used only while the same user of the same
// corporation is still signed in, so a list never refills after a logout or a change of user.
class ApprovalSession
{
public:
    // "employee id@corporation" of the signed-in user; empty when nobody is.
    static QString owner();
    static bool stillSignedInAs(const QString &owner);
};
