#include "RQHTTPRequest.h"

#include "RQHTTPManager.h"
#include "RQReachability.h"
#include "TVXSingleEntity.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <mutex>

RQHTTPRequest *RQHTTPRequest::share()
{
    static RQHTTPRequest *instance = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        instance = new RQHTTPRequest;
        RQHTTPManager::shareManager();
        if (QCoreApplication::instance())
            instance->moveToThread(QCoreApplication::instance()->thread());
        instance->initlizer();
    });
    return instance;
}

bool RQHTTPRequest::isReachableNetwork()
{
    return RQReachability::isReachable();
}

void RQHTTPRequest::isReachableNetworkWithDelay(double delaySeconds, const QObject *context, ReachabilityBlock block)
{
    QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    QTimer::singleShot(qMax(0, int(delaySeconds * 1000)), share(), [guard, hasContext, block = std::move(block)]() mutable {
        if (hasContext && !guard)
            return;
        isReachableNetworkWithObject(guard.data(), std::move(block));
    });
}

void RQHTTPRequest::isReachableNetworkWithObject(const QObject *context, ReachabilityBlock block)
{
    QPointer<const QObject> guard(context);
    const bool hasContext = context != nullptr;
    QMetaObject::invokeMethod(
        share(),
        [guard, hasContext, block = std::move(block)] {
            if ((hasContext && !guard) || !block)
                return;
            if (RQReachability::isReachable())
                block(true, RQError());
            else
                block(false, RQError::errorWithErrorInf(QStringLiteral("当前网络不可用,请检查网络")));
        },
        Qt::QueuedConnection);
}

void RQHTTPRequest::requestUpLoadImage(const QImage &image, const QObject *context, UploadImageBlock block)
{
    if (image.isNull()) {
        if (block)
            block(false, UploadImageResponseData(), RQError::errorWithErrorInf(QStringLiteral("传入参数错误")));
        return;
    }
    RQHTTPManager::postAbsoluteURL(TVXSingleEntity::share().storageUrlString(), image, context,
                                   [block](bool success, const ResponseData &response, const RQError &error) {
                                       if (!block)
                                           return;
                                       const UploadImageResponseData data =
                                           response.parseDataToClass<UploadImageResponseData>().value_or(UploadImageResponseData());
                                       block(success, data, error);
                                   });
}

#include "moc_RQHTTPRequest.cpp"
