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

    // The singleton, made once per process (with the HTTP manager) as an instance of the class
    // asked for first: share<Subclass>() before any other call makes it a Subclass. Later calls,
    // for any class, answer the same object.
    template <class T = RQHTTPRequest>
    static RQHTTPRequest *share()
    {
        return shareMaking([]() -> RQHTTPRequest * { return new T; });
    }
    // Tests only: forgets the singleton (not deleting it), so the next share() makes one again;
    // or puts an earlier one back.
    static void setShared(RQHTTPRequest *request);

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
    static RQHTTPRequest *shareMaking(RQHTTPRequest *(*make)());
    // Hook for setup when the singleton is made; nothing to do here.
    virtual void initlizer() {}
};
