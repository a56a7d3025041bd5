// A template bill reply (its rspData) as the bill document reads it: the model built from it,
// its amounts followed through, its checks and the body a submit would send.
#include "RQHUDPrompt.h"
#include "RQReceiptEntity.h"
#include "RQReceiptManager.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    QStandardPaths::setTestModeEnabled(true);
    static QCoreApplication application(*argc, *argv);
    RQHUDPrompt::Handlers quiet;
    quiet.showText = [](const QString &) {};
    quiet.showLoading = [](const QString &) {};
    quiet.dismiss = [] {};
    RQHUDPrompt::install(quiet);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!document.isObject())
        return 0;
    QJsonObject reply = document.object();
    // Server images would be staged on disk: the file list is not what is fuzzed here.
    reply.remove(QStringLiteral("FILE"));
    RQReceiptManager manager;
    manager.setReceiptEntity(RQReceiptEntity::fromReplyData(reply));
    for (const qint64 type : {1, 2, 3, 4, 5, 6, 8})
        manager.autofillMainAmountWithAreaType(type);
    const bool overLimit = manager.amountLimitError().has_value();
    (void)manager.submitParameter();
    if (!overLimit)
        (void)manager.canSubmitReceipt();
    return 0;
}
