#pragma once

#include "BaseEntityList.h"
#include "RQError.h"
#include "ResponseData.h"

#include <functional>
#include <optional>

// The reply road of a request for a list of class L (to a block taking the list): the list read from a
// successful reply, none with the request's error otherwise. An empty block is told nothing.
// `take`, when given, finishes the list read and says whether it counts as a success.
class RQListReply
{
public:
    template<class L, class Block>
    static std::function<void(bool, const ResponseData &, const RQError &)> to(Block block, std::function<bool(L &)> take = {})
    {
        return [block = std::move(block), take = std::move(take)](bool success, const ResponseData &response,
                                                                  const RQError &error) {
            if (!block)
                return;
            if (!success) {
                block(false, std::nullopt, error);
                return;
            }
            L list = BaseEntityList::dataWithResponseData<L>(response);
            const bool taken = take ? take(list) : true;
            block(taken, list, error);
        };
    }

    // A `take` for lists that are a failure when empty.
    template<class L>
    static bool notEmpty(L &list)
    {
        return !list.dataList.isEmpty();
    }
};
