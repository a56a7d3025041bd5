/*
 * Converts an image entry to the staging list's JSON object and back. The two directions must keep
 * the same keys, and an upload's reply travels as a nested object.
 */
#include "StoreImage.h"

TVX_REGISTER_RECORD(StoreImage)

QJsonObject StoreImage::stagedDictionary() const
{
    QJsonObject dictionary{
        {QStringLiteral("kNameKey"), imageName},  {QStringLiteral("kURLKey"), imageURL},
        {QStringLiteral("kTypeKey"), type},       {QStringLiteral("kIdKey"), imageId},
        {QStringLiteral("kUploadKey"), isUploaded}, {QStringLiteral("kSizeKey"), imageSize},
        {QStringLiteral("kImageTypeKey"), imageType}, {QStringLiteral("kURL"), url},
    };
    // hasData gets no key of its own: an object under kDataKey stands for it on reading, so even
    // an empty archive is written.
    if (hasData)
        dictionary.insert(QStringLiteral("kDataKey"), QJsonObject::fromVariantMap(data.archive()));
    return dictionary;
}

StoreImage StoreImage::fromStagedDictionary(const QJsonObject &dictionary)
{
    // A key that is missing or holds another type gives empty text, 0 or false, so a partial entry
    // still yields an image.
    StoreImage image;
    image.imageName = dictionary.value(QLatin1String("kNameKey")).toString();
    image.imageURL = dictionary.value(QLatin1String("kURLKey")).toString();
    image.type = dictionary.value(QLatin1String("kTypeKey")).toInteger();
    image.imageId = dictionary.value(QLatin1String("kIdKey")).toString();
    image.isUploaded = dictionary.value(QLatin1String("kUploadKey")).toBool();
    image.imageSize = dictionary.value(QLatin1String("kSizeKey")).toString();
    image.imageType = dictionary.value(QLatin1String("kImageTypeKey")).toString();
    image.url = dictionary.value(QLatin1String("kURL")).toString();
    if (dictionary.value(QLatin1String("kDataKey")).isObject()) {
        image.hasData = true;
        image.data.unarchive(dictionary.value(QLatin1String("kDataKey")).toObject().toVariantMap());
    }
    return image;
}

#include "moc_StoreImage.cpp"
