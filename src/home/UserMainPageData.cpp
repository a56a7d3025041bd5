#include "UserMainPageData.h"

#include <utility>

#include "RQHTTPManager.h"
#include "RQImage.h"
#include "RQImageLoader.h"
#include "RQNotificationCenter.h"
#include "UserInfo.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>

TVX_REGISTER_RECORD(UserMainPageData)

namespace {

QPixmap fittedPixmap(const QPixmap &pixmap, const QSize &size)
{
    if (pixmap.isNull() || size.isEmpty())
        return pixmap;
    return pixmap.scaled(size * pixmap.devicePixelRatio(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QString UserMainPageData::signedInOwner()
{
    return UserInfo::signedInOwner();
}

bool UserMainPageData::stillSignedInAs(const QString &owner)
{
    return UserInfo::stillSignedInAs(owner);
}

UserMainPageData *UserMainPageData::share()
{
    static UserMainPageData *shared = [] {
        auto *record = new UserMainPageData();
        auto *observer = new QObject(QCoreApplication::instance());
        RQNotificationCenter::addObserver(observer, QString::fromLatin1(kNotificationKeyLoginOut),
                                          [](const RQNotification &) { notificationLoginOut(); });
        return record;
    }();
    return shared;
}

qint64 UserMainPageData::integerValue(const QJsonValue &value)
{
    const QVariant converted = RQEntityMapper::convertJsonValue(value, QMetaType::fromType<qint64>());
    return converted.isValid() ? converted.toLongLong() : 0;
}

void UserMainPageData::updateWithMainPageData(const QJsonValue &rspData)
{
    const QJsonObject payload = rspData.toObject();
    missionCount = integerValue(payload.value(QLatin1String("missionCount")));
    noticeCount = integerValue(payload.value(QLatin1String("noticeCount")));
    noticeList.clear();
    for (const QJsonValue &row : payload.value(QLatin1String("noticeList")).toArray()) {
        if (!row.isObject())
            continue;
        UserNoticeData notice;
        notice.mapJsonDictionary(row.toObject());
        noticeList.append(notice);
    }
    tripRemindArray = TripRemindInformation::modelArrayWithJavaJsonArray(payload.value(QLatin1String("travelList")))
                          .value_or(QList<TripRemindInformation>());
}

void UserMainPageData::requestMainPageDataWithCompleteBlock(CompleteBlock block)
{
    share();
    const QString owner = signedInOwner();
    if (owner.isEmpty()) {
        if (block)
            block(nullptr);
        return;
    }
    // Every refresh asks afresh, also while an earlier one is on its way: the later replies win.
    const auto user = UserInfo::userInfo();
    const QString deptid = user && !user->depatementId.isNull() ? user->depatementId : QStringLiteral("");
    RQHTTPManager::postURL(
        QStringLiteral("queryMainPageDataApp"), {{QStringLiteral("deptid"), deptid}}, nullptr,
        [owner, block = std::move(block)](bool success, const ResponseData &response, const RQError &) {
            // A reply for a user who has signed out since is dropped: the logout is not undone.
            if (!success || !stillSignedInAs(owner))
                return;
            share()->updateWithMainPageData(response.rspData);
            RQHTTPManager::postURL(
                QStringLiteral("queryNoReadNoticeMessageCount"), QVariantMap(), nullptr,
                [owner, block](bool success, const ResponseData &response, const RQError &) {
                    if (!stillSignedInAs(owner))
                        return;
                    if (success) {
                        share()->recordsTotal =
                            integerValue(response.rspData.toObject().value(QLatin1String("recordsTotal")));
                        RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewMyMessageStatusRefresh));
                    }
                    if (block)
                        block(share());
                    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationMainPageDataDidUpdate));
                });
        });
}

void UserMainPageData::updateCompanyLogoImageView(QWidget *view)
{
    auto *imageView = qobject_cast<QLabel *>(view);
    if (!imageView)
        return;
    QPointer<QLabel> guard(imageView);
    const auto show = [guard](const QPixmap &pixmap) {
        if (guard)
            guard->setPixmap(fittedPixmap(pixmap, guard->size()));
    };
    const auto user = UserInfo::isLogin() ? UserInfo::userInfo() : std::nullopt;
    if (user && !user->logoURL.isEmpty()) {
        RQImageLoader::setImageURL(imageView, QUrl(user->logoURL), QPixmap(), show);
        return;
    }
    // An empty address also forgets a logo still loading for the previous user.
    RQImageLoader::setImageURL(imageView, QUrl(), RQImage::pixmapNamed(QStringLiteral("home_title_image")), show);
}

void UserMainPageData::updateNoticeCount(qint64 count)
{
    noticeCount = count;
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationMainPageDataDidUpdate));
}

void UserMainPageData::notificationLoginOut()
{
    UserMainPageData *data = share();
    data->missionCount = 0;
    data->noticeCount = 0;
    data->noticeList.clear();
    data->tripRemindArray.clear();
    // The next user (or nobody) must not see this user's unread-message mark on the tile.
    if (data->recordsTotal != 0) {
        data->recordsTotal = 0;
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewMyMessageStatusRefresh));
    }
}

#include "moc_UserMainPageData.cpp"
