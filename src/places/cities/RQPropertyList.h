#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <optional>

// XML property lists, the stored form of the city-list file: dictionaries, arrays, strings,
// integers, reals and booleans map to their JSON counterparts (dates and data are kept as
// their text).
class RQPropertyList
{
public:
    // The top dictionary of the document; none when the text is no property list whose top
    // element is a dictionary.
    static std::optional<QJsonObject> dictionaryWithData(const QByteArray &data);
    static QByteArray dataWithDictionary(const QJsonObject &dictionary);
};
