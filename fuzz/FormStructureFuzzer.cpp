// A form body as the demo back end reads it, then its bracketed names built into nested values.
#include "DemoFormStructure.h"
#include "DemoHttpRequest.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto fields = DemoHttpRequest::decodeForm(body);
    for (const auto &field : fields) {
        if (DemoFormStructure::segments(field.first).size() > DemoFormStructure::MaxDepth + 1)
            std::abort();
    }
    (void)DemoFormStructure::build(fields);
    return 0;
}
