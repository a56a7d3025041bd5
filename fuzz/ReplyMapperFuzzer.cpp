// A server reply's bytes through everything that reads one: the envelope, the older reply
// check, the upload reply, single records and paged lists, their JSON, archive and equality.
#include "FuzzRecords.h"
#include "ResponseData.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>

#include <cstdint>
#include <cstdlib>

namespace {

void requireReplyInvariant(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    RQError error;
    ResponseData reply = ResponseData::dataWithResponseBody(bytes, &error);

    // A reply read where it lies (its payload kept as text) and the same reply parsed by Qt give
    // the same envelope, the same error and the same records.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject()) {
        RQError parsedError;
        const ResponseData parsed = ResponseData::dataWithResponseJson(QJsonValue(document.object()), &parsedError);
        requireReplyInvariant(parsed.isEqual(reply) && parsedError.localizedDescription() == error.localizedDescription());
        requireReplyInvariant(BaseEntityList::dataWithResponseData<FuzzRowEntityList>(parsed).isEqual(
            BaseEntityList::dataWithResponseData<FuzzRowEntityList>(reply)));
        const auto parsedRow = BaseEntity::dataWithResponseData<FuzzRowEntity>(parsed);
        const auto readRow = BaseEntity::dataWithResponseData<FuzzRowEntity>(reply);
        requireReplyInvariant(parsedRow.has_value() == readRow.has_value() && (!parsedRow || parsedRow->isEqual(*readRow)));
        const auto parsedRecord = parsed.parseDataToClass<FuzzRowEntity>();
        const auto readRecord = reply.parseDataToClass<FuzzRowEntity>();
        requireReplyInvariant(parsedRecord.has_value() == readRecord.has_value()
                              && (!parsedRecord || parsedRecord->isEqual(*readRecord)));
    }

    reply.filterLast();
    (void)reply.description();

    const FuzzRowEntityList list = BaseEntityList::dataWithResponseData<FuzzRowEntityList>(reply);
    const auto row = BaseEntity::dataWithResponseData<FuzzRowEntity>(reply);
    const auto wrapped = BaseEntity::dataWithResponseData_II<FuzzRowEntity>(reply);
    (void)reply.parseDataToClass<FuzzRowEntity>();

    // Rows share the texts they repeat: mapped one by one in the other order, each row is the same.
    const QJsonArray rows = reply.rspData.isArray() ? reply.rspData.toArray()
                                                    : reply.rspData.toObject().value(QLatin1String("data")).toArray();
    qsizetype rowAt = list.dataList.size();
    for (qsizetype i = rows.size() - 1; i >= 0; --i) {
        const auto alone = BaseEntity::dataWithJsonDictonary<FuzzRowEntity>(rows.at(i));
        if (!alone)
            continue;
        requireReplyInvariant(rowAt > 0 && alone->isEqual(list.dataList.at(--rowAt)));
    }
    requireReplyInvariant(rowAt == 0);

    // What is archived comes back equal; a record equals its own copy.
    FuzzRowEntityList restored;
    requireReplyInvariant(restored.unarchiveData(list.archivedData()));
    requireReplyInvariant(restored.isEqual(list));
    requireReplyInvariant(FuzzRowEntityList(list) == list);
    if (row) {
        FuzzRowEntity restoredRow;
        requireReplyInvariant(restoredRow.unarchiveData(row->archivedData()));
        requireReplyInvariant(restoredRow.isEqual(*row));
        // Its JSON form maps again without trouble.
        (void)BaseEntity::dataWithJsonDictonary<FuzzRowEntity>(QJsonValue(row->jsonDictionary()));
        (void)row->safeConvertToClass<FuzzCityEntity>();
        (void)BaseCopyCodingEntity::dataCopyWithNilStringToEmptyString(*row).jsonString();
    }
    if (wrapped)
        (void)wrapped->jsonString();
    (void)list.jsonString();
    (void)BaseEntity::dataWithJsonDictonary<FuzzRowEntityList>(QJsonValue(list.jsonDictionary()));

    // The same bytes as the older reply form and as the image store's reply.
    const QJsonObject object = document.object();
    RQError olderError;
    (void)BaseEntity::isValidJson(object, &olderError);
    (void)BaseEntityList::dataWithJavaJsonDictonary<FuzzRowEntityList>(object, &olderError);
    (void)ResponseData::dataWithResponseUploadImageJson(QJsonValue(object), &error);
    for (const char *key : {"rspTime", "total", "code", "result"})
        (void)RQEntityMapper::convertJsonValue(object.value(QLatin1String(key)), QMetaType::fromType<qint64>());
    return 0;
}
