#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

// One HTTP request as the demo back end received it, with its body decoded: form fields from
// a form-urlencoded body or from the plain parts of a multipart body, file parts kept whole.
class DemoHttpRequest
{
public:
    struct Part {
        QString name;
        QString fileName;     // empty for a plain field
        QByteArray contentType;
        QByteArray data;
    };

    QByteArray method;
    QString path;             // percent-decoded, without the query
    QByteArray query;
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    // Decodes the body according to its content type; call once the body is complete.
    void decodeBody();

    QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
    // A parameter of the address's query, decoded; empty when it has none of that name.
    QString queryItem(const QString &name) const;

    // Fields in the order they arrived (a name may repeat) and the last value of each name.
    const QList<QPair<QString, QString>> &fieldList() const { return m_fieldList; }
    QMap<QString, QString> fields() const;
    QString field(const QString &name) const;
    bool hasField(const QString &name) const;

    // The fields with bracketed names ("rows[][id]") gathered into nested objects and arrays.
    QJsonObject structuredFields() const;

    const QList<Part> &parts() const { return m_parts; }
    const Part *part(const QString &name) const;

    // A form post as the application sends it, decoded: a desk asks another desk with it.
    static DemoHttpRequest formPost(const QList<QPair<QString, QString>> &fields);

    // application/x-www-form-urlencoded: '+' is a space, %XX are UTF-8 bytes.
    static QList<QPair<QString, QString>> decodeForm(const QByteArray &body);
    static QString decodeFormComponent(QByteArray text);
    static QList<Part> decodeMultipart(const QByteArray &body, const QByteArray &boundary);
    static QByteArray headerParameter(const QByteArray &headerValue, const QByteArray &name);

private:
    QList<QPair<QString, QString>> m_fieldList;
    QList<Part> m_parts;
};
