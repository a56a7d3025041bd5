#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "RQHTTPManager.h"

#include <QString>
#include <optional>

// Who a workflow request was sent for. A reply is used only while the same user of the same
// corporation is still signed in, so a list never refills after a logout or a change of user.
class ApprovalSession
{
public:
    // "employee id@corporation" of the signed-in user; empty when nobody is.
    static QString owner();
    static bool stillSignedInAs(const QString &owner);
    // Why a reply to a request sent for owner may not be used: -999 once that user is gone, else
    // the request's own error when it failed; nothing when the reply may be read.
    static std::optional<RQError> replyRefusal(const QString &owner, bool success, const RQError &error);

    // The reply road of a list request sent now: the list read from the reply, or none with the
    // refusal above.
    template<class List>
    static RQHTTPManager::ResponseBlock listReply(typename List::ListBlock block)
    {
        return [owner = owner(), block = std::move(block)](bool success, const ResponseData &response,
                                                           const RQError &error) {
            if (!block)
                return;
            if (const auto refusal = replyRefusal(owner, success, error)) {
                block(false, std::nullopt, *refusal);
                return;
            }
            block(true, BaseEntityList::dataWithResponseData<List>(response), error);
        };
    }
};
