// Raw bytes of one HTTP request to the demo back end, split into arrivals as the first byte
// says: the reader must reach the same outcome as with the bytes all at once, never hold more
// than its caps, and a complete request's body must decode.
#include "DemoHttpRequestReader.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

namespace {

constexpr qsizetype fuzzBodyCap = 64 * 1024;

void requireRequestInvariant(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype arrivalSize = 1 + data[0] % 97;
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    DemoHttpRequestReader whole(fuzzBodyCap);
    whole.feed(bytes);

    DemoHttpRequestReader split(fuzzBodyCap);
    for (qsizetype at = 0; at < bytes.size(); at += arrivalSize)
        split.feed(bytes.mid(at, arrivalSize));

    requireRequestInvariant(whole.state() == split.state());
    switch (whole.state()) {
    case DemoHttpRequestReader::State::Failed:
        requireRequestInvariant(whole.failureStatus() == split.failureStatus());
        requireRequestInvariant(whole.failureStatus() == 400 || whole.failureStatus() == 431 || whole.failureStatus() == 501);
        break;
    case DemoHttpRequestReader::State::Complete: {
        requireRequestInvariant(whole.request().body == split.request().body);
        requireRequestInvariant(whole.request().body.size() <= fuzzBodyCap);
        DemoHttpRequest request = whole.takeRequest();
        request.decodeBody();
        (void)request.fields();
        (void)request.structuredFields();
        break;
    }
    case DemoHttpRequestReader::State::Reading:
        break;
    }
    return 0;
}
