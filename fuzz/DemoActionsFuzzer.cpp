// The demo back end's bill and invoice actions (first byte: which one, the rest: its form
// body) answered by its desks as for the demo employee, and the body's text as the verbose log
// writes it: every answer is an envelope, the log text holds no control character.
#include "DemoBackend.h"
#include "DemoHttpRequest.h"

#include <QCoreApplication>
#include <QStandardPaths>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

DemoBackend *backend = nullptr;

const QStringList &fuzzedActions()
{
    static const QStringList actions = {
        QStringLiteral("saveTaxOutApp"),         QStringLiteral("qryTaxOutTemplateApp"),
        QStringLiteral("saveBillForDraft"),      QStringLiteral("submitBillForApprove"),
        QStringLiteral("oneKeyExpenseBill"),     QStringLiteral("deleteDraftBillByMainId"),
        QStringLiteral("modifyInvoiceInfo"),     QStringLiteral("qryInvoiceInfoPage"),
        QStringLiteral("checkInvoiceInfo"),      QStringLiteral("handleInvoiceInfo"),
        QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"),
    };
    return actions;
}

void requireAction(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication application(*argc, *argv);
    static DemoBackend demo;
    backend = &demo;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    static unsigned runs = 0;
    // What the actions store grows with every run: start again now and then.
    if (++runs % 512 == 0)
        backend->reset();
    const QString action = fuzzedActions().at(data[0] % fuzzedActions().size());
    const QByteArray body(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    const DemoHttpRequest request = DemoHttpRequest::formPost(DemoHttpRequest::decodeForm(body));
    const QJsonObject answer = backend->answerAs(action, request, QStringLiteral("demo"), QString(), nullptr);
    requireAction(answer.value(QLatin1String("rspCode")).isString());

    const QString logged = DemoBackend::loggableText(QString::fromUtf8(body));
    for (const QChar c : logged)
        requireAction(c.unicode() >= 0x20 && c.unicode() != 0x7f && c.unicode() != 0x2028 && c.unicode() != 0x2029);
    return 0;
}
