#pragma once

#include "RQError.h"
#include "UploadImageResponseData.h"

#include <QImage>

#include <QObject>
#include <functional>

// The request singleton the feature requests hang on; making it makes the HTTP manager. It
// also answers whether the network can be reached.
class RQHTTPRequest : public QObject
{
    Q_OBJECT
public:
    using ReachabilityBlock = std::function<void(bool reachable, const RQError &error)>;

    // The singleton, made once per process (with the HTTP manager).
    static RQHTTPRequest *share();

    // Whether the network can be reached now; "unknown" counts as reachable.
    static bool isReachableNetwork();
    // After `delaySeconds`, isReachableNetworkWithObject.
    static void isReachableNetworkWithDelay(double delaySeconds, const QObject *context, ReachabilityBlock block);
    // Calls the block once, on the GUI thread: (true, no error) when reachable, else (false,
    // "当前网络不可用,请检查网络" with code -1). Not called when the context is gone by then.
    static void isReachableNetworkWithObject(const QObject *context, ReachabilityBlock block);

    using UploadImageBlock = std::function<void(bool success, const UploadImageResponseData &data, const RQError &error)>;
    // Uploads one image as JPEG to the storage address of TVXSingleEntity; the block gets the
    // stored file's code and address. A null image fails at once with "传入参数错误".
    static void requestUpLoadImage(const QImage &image, const QObject *context, UploadImageBlock block);

protected:
    RQHTTPRequest() = default;
    // Hook for setup when the singleton is made; nothing to do here.
    virtual void initlizer() {}
};
