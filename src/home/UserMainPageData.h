#pragma once

#include "BaseCopyCodingEntity.h"
#include "TripRemindInformation.h"
#include "UserNoticeData.h"

#include <QJsonValue>
#include <QList>
#include <functional>

class QWidget;

// Posted after every unread-message count reply (after the caller's block) and whenever the
// unread notice count is set; the personal centre listens.
inline constexpr char kNotificationMainPageDataDidUpdate[] = "kNotificationMainPageDataDidUpdate";

// The counts and lists the server computes for the signed-in user's home page, one shared
// record for the process: pending tasks (bottom-bar badge), unread notices (icon badge), the
// latest notices, the coming trips and whether unread messages exist. Cleared at logout.
class UserMainPageData : public BaseCopyCodingEntity
{
    Q_GADGET
    Q_PROPERTY(qint64 missionCount MEMBER missionCount)
    Q_PROPERTY(qint64 noticeCount MEMBER noticeCount)
    Q_PROPERTY(QList<UserNoticeData> noticeList MEMBER noticeList)
    Q_PROPERTY(QList<TripRemindInformation> tripRemindArray MEMBER tripRemindArray)
    Q_PROPERTY(qint64 recordsTotal MEMBER recordsTotal)
    TVX_RECORD(UserMainPageData)
public:
    // The shared record, or none when nobody is signed in.
    using CompleteBlock = std::function<void(const UserMainPageData *data)>;

    qint64 missionCount = 0;
    qint64 noticeCount = 0;
    QList<UserNoticeData> noticeList;
    QList<TripRemindInformation> tripRemindArray;
    qint64 recordsTotal = 0;

    // Who data is fetched for (user, login name, corporation; empty when signed out). A reply is
    // kept only while the same user is still signed in, so a logout in between is never undone.
    static QString signedInOwner();
    static bool stillSignedInAs(const QString &owner);

    // Made on first use; from then on it is cleared at every "kNotificationKeyLoginOut".
    static UserMainPageData *share();

    // Signed out: the block at once with none, nothing sent. Signed in: "queryMainPageDataApp",
    // then "queryNoReadNoticeMessageCount", then the block with the shared record. A failed
    // first action calls nobody. Replies that arrive for a user who is no longer the signed-in
    // one are dropped, so a logout in between is never undone.
    static void requestMainPageDataWithCompleteBlock(CompleteBlock block);

    // The corporation logo of the signed-in user in an image view (a QLabel), else the
    // application's own title image; any other view is left alone.
    static void updateCompanyLogoImageView(QWidget *view);

    // The unread notice total of a message list the message requests fetched.
    void updateNoticeCount(qint64 count);

    // Clears the counts and lists at logout; recordsTotal keeps its value.
    static void notificationLoginOut();

    // Reads the payload of "queryMainPageDataApp" into this record; absent numbers give 0 and
    // absent lists no list.
    void updateWithMainPageData(const QJsonValue &rspData);

    // A whole number from a reply value that may arrive as number or text; 0 otherwise.
    static qint64 integerValue(const QJsonValue &value);
};
