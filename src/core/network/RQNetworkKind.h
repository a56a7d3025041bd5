#pragma once

#include <functional>

// What kind of network the device is on before photos are uploaded: Wi-Fi and unknown upload at
// once, a cellular network asks first. Read from the system's network information where it has
// a backend, through the same backend as RQReachability; a test stands in its own answer.
class RQNetworkKind
{
public:
    enum Kind { Unknown = 0, Cellular = 1, WiFi = 2, NotReachable = 3 };
    using Source = std::function<Kind()>;

    static Kind currentKind();
    // An empty source gives the system's answer back.
    static void setSource(Source source);
};
