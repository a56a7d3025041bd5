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

namespace {

// The refresh on its way and who asked meanwhile: a second ask in the same session while the
// first is answered (the home page appearing and the application becoming active, both at
// launch) waits for that answer instead of asking the server again. A failed answer calls nobody.
struct MainPageDataFlight
{
    quint64 id = 0;
    QString session;
    QList<UserMainPageData::CompleteBlock> waiting;
};

MainPageDataFlight &mainPageDataFlight()
{
    static MainPageDataFlight flight;
    return flight;
}

// Ends that flight (not a later one) and hands back who waited for it.
QList<UserMainPageData::CompleteBlock> landMainPageDataFlight(quint64 id)
{
    MainPageDataFlight &flight = mainPageDataFlight();
    if (flight.id != id || flight.session.isEmpty())
        return {};
    flight.session.clear();
    return std::exchange(flight.waiting, {});
}

} // namespace

void UserMainPageData::requestMainPageDataWithCompleteBlock(CompleteBlock block)
{
    share();
    const QString owner = signedInOwner();
    if (owner.isEmpty()) {
        if (block)
            block(nullptr);
        return;
    }
    const auto user = UserInfo::userInfo();
    // The same user signed in again is another session: it asks afresh.
    const QString session = owner + QLatin1Char('\n') + (user ? user->accesstoken : QString());
    MainPageDataFlight &flight = mainPageDataFlight();
    if (flight.session == session) {
        flight.waiting.append(std::move(block));
        return;
    }
    const quint64 id = ++flight.id;
    flight.session = session;
    flight.waiting = {std::move(block)};
    const QString deptid = user && !user->depatementId.isNull() ? user->depatementId : QStringLiteral("");
    RQHTTPManager::postURL(
        QStringLiteral("queryMainPageDataApp"), {{QStringLiteral("deptid"), deptid}}, nullptr,
        [owner, id](bool success, const ResponseData &response, const RQError &) {
            if (!success || !stillSignedInAs(owner)) {
                landMainPageDataFlight(id);
                return;
            }
            share()->updateWithMainPageData(response.rspData);
            RQHTTPManager::postURL(
                QStringLiteral("queryNoReadNoticeMessageCount"), QVariantMap(), nullptr,
                [owner, id](bool success, const ResponseData &response, const RQError &) {
                    const QList<CompleteBlock> blocks = landMainPageDataFlight(id);
                    if (!stillSignedInAs(owner))
                        return;
                    if (success) {
                        share()->recordsTotal =
                            integerValue(response.rspData.toObject().value(QLatin1String("recordsTotal")));
                        RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewMyMessageStatusRefresh));
                    }
                    for (const CompleteBlock &waiting : blocks) {
                        if (waiting)
                            waiting(share());
                    }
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
    // Whatever is on its way belongs to the session that ended.
    MainPageDataFlight &flight = mainPageDataFlight();
    flight.session.clear();
    flight.waiting.clear();
    ++flight.id;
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
