#include "RQHTTPRequest.h"

#include "RQHTTPManager.h"
#include "RQReachability.h"
#include "TVXSingleEntity.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <mutex>

namespace {
// Made under the lock whichever thread asks first: at launch the update check may post from
// a worker while the GUI thread makes the singleton.
std::mutex g_shareLock;
RQHTTPRequest *g_shared = nullptr;
} // namespace

RQHTTPRequest *RQHTTPRequest::shareMaking(RQHTTPRequest *(*make)())
{
    const std::lock_guard<std::mutex> lock(g_shareLock);
    if (!g_shared) {
        RQHTTPRequest *instance = make();
        RQHTTPManager::shareManager();
        if (QCoreApplication::instance())
            instance->moveToThread(QCoreApplication::instance()->thread());
        instance->initlizer();
        g_shared = instance;
    }
    return g_shared;
}

void RQHTTPRequest::setShared(RQHTTPRequest *request)
{
    const std::lock_guard<std::mutex> lock(g_shareLock);
    g_shared = request;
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
