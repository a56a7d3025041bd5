#pragma once

#include "BaseEntityList.h"
#include "RQMessageEntity.h"

#include <functional>
#include <optional>

// A page of messages: "total" and the rows of a list reply.
class RQMessageEntityList : public EntityList<RQMessageEntity>
{
    Q_GADGET
    TVX_RECORD(RQMessageEntityList)
public:
    using ListBlock = std::function<void(bool success, const std::optional<RQMessageEntityList> &list, const RQError &error)>;

    // Removes the first message with the id; the total stays.
    bool removeMyInvoiceEntityById(const QString &ID);

    // A page of the notification centre: type 0 the unread messages (whose total becomes the
    // home page's unread count), 1 the read ones. A reply for a user who is no longer signed in
    // hands over no list and changes no count.
    static void requestMessageListWithType(quint64 type, quint64 pageIndex, quint64 pageSize, const QObject *context,
                                           ListBlock block);
    // A page of the my-messages list.
    static void requestMyMessageListWithpageIndex(quint64 pageIndex, quint64 pageSize, const QObject *context,
                                                  ListBlock block);
};
