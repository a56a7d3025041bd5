#pragma once

#include "BaseEntity.h"

#include <QJsonObject>

// One file attachment of a bill as the server lists it, with its file kind and icon.
class RQAttachment : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QString code READ code WRITE setCode)
    Q_PROPERTY(QString ID MEMBER ID)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString fileCode MEMBER fileCode)
    Q_PROPERTY(QString previewUrl MEMBER previewUrl)
    TVX_RECORD(RQAttachment)
public:
    QString ID;
    QString name;
    QString url;
    QString fileCode;
    QString previewUrl;
    // File kind: 1 doc, 2 ppt, 3 pdf, 4 txt, 5 xls, 6 rar, 7 zip, 8 other; 0 until a code is set.
    quint32 attachType = 0;
    // The dictionary the record was made from.
    QJsonObject dict;

    QString code() const { return m_code; }
    void setCode(const QString &code);
    QString imageNameAttachment() const;
    // The address to open, the file's name in it percent-encoded; empty without an address.
    QString urlUTF8StringEncoding() const;

    static RQAttachment fromDictionary(const QJsonObject &dictionary);

private:
    QString m_code;
};
