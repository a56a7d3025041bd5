#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMetaObject>
#include <QString>
#include <QVariantMap>
#include <memory>

#include "RQEntityMapper.h"

// Declares the per-class hooks every record needs; put right after Q_GADGET. Pair it with
// TVX_REGISTER_RECORD(Class) in the record's .cpp file.
#define TVX_RECORD(Class)                                              \
public:                                                                \
    const QMetaObject *recordMetaObject() const override;             \
    Class *clone() const override;                                     \
                                                                       \
private:

#undef TVX_REGISTER_RECORD
#define TVX_REGISTER_RECORD(Class)                                                           \
    const QMetaObject *Class::recordMetaObject() const { return &Class::staticMetaObject; } \
    Class *Class::clone() const { return new Class(*this); }                                \
    static const bool tvx_registered_##Class = RQEntityMapper::registerRecord<Class>();

// Root of all records. Records are values: copying one copies every field (texts and lists
// are implicitly shared, so a copy never aliases the original). Each record's fields are its
// Q_PROPERTY declarations; JSON form, archive form and conversions all come from them.
class BaseCopyCodingEntity
{
    Q_GADGET
public:
    BaseCopyCodingEntity() = default;
    BaseCopyCodingEntity(const BaseCopyCodingEntity &) = default;
    BaseCopyCodingEntity &operator=(const BaseCopyCodingEntity &) = default;
    virtual ~BaseCopyCodingEntity();

    virtual const QMetaObject *recordMetaObject() const { return &staticMetaObject; }
    // A new record of the same class holding the same values.
    virtual BaseCopyCodingEntity *clone() const { return new BaseCopyCodingEntity(*this); }

    QJsonObject jsonDictionary() const;
    QString jsonString() const;
    // The JSON form with secrets (tokens, passwords, identity and bank numbers) masked; safe
    // for logs.
    QString description() const;

    // Every declared property under its property name (ignored ones too).
    QVariantMap archive() const;
    void unarchive(const QVariantMap &archive);
    QByteArray archivedData() const;
    bool unarchiveData(const QByteArray &data);

    // A new record of class T built from this record's JSON form.
    template<class T>
    T safeConvertToClass() const
    {
        T converted;
        converted.mapJsonDictionary(jsonDictionary());
        return converted;
    }

    // Fills every null text field with the empty text.
    void convertNilStringToEmptyString();
    template<class T>
    static T dataCopyWithNilStringToEmptyString(const T &record)
    {
        T copy(record);
        copy.convertNilStringToEmptyString();
        return copy;
    }

    // Reads the JSON object into this record's fields (lenient, see RQEntityMapper).
    void mapJsonDictionary(const QJsonObject &object);
    // The same from an object still in a reply's text (checked by RQJsonScanner); returns where
    // the object ends, or -1.
    qsizetype mapJsonText(QByteArrayView text, const RQJsonScanner::Value &object);

    // Records are equal when they are of one class and all their fields are equal.
    bool isEqual(const BaseCopyCodingEntity &other) const;
    bool operator==(const BaseCopyCodingEntity &other) const { return isEqual(other); }

    // Keys whose values description() masks.
    static bool isSecretKey(const QString &key);
};
