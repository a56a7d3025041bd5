#pragma once

#include <QList>
#include <QString>
#include <optional>

// One server environment: the gateway and mobile-service hosts (with their scheme) and ports.
class RequestIPPortData
{
public:
    QString name;
    QString ipGateway;
    QString portGateway;
    QString ipDvmobile;
    QString portDvmobile;
    qint64 imageURLType = 0;
    qint64 type = 0;

    // The entry of the environment table for a type; types outside it give "清空IP" with type 0.
    static RequestIPPortData dataWithType(qint64 type);
    // The entries offered for a quick choice: 10 and 14.
    static QList<RequestIPPortData> defaultIPPortDataArray();
    // "host:port", or the host alone when the port is empty.
    static QString ip(const QString &host, const QString &port);
    // The port a host entry names itself ("http://127.0.0.1:8686" names "8686"), else empty.
    static QString portNamedBy(const QString &host);
    QString ipport() const { return ip(ipGateway, portGateway); }
    // The first quick-choice entry whose gateway host and port both occur in the address.
    static std::optional<RequestIPPortData> searchIPPort(const QString &address);
    // Stores this entry's four addresses as the environment in use.
    void saveIPPortToDataBase() const;

    // The document preview service that opens a bill's files: scheme and host (and port) with
    // no path. The setting kDocumentPreviewAddressKey wins; by default it is plain HTTP on
    // port 8088 of the gateway host in use.
    static QString documentPreviewAddress();
    static inline const QString kDocumentPreviewAddressKey = QStringLiteral("documentPreviewAddress");

    // The environment a fresh installation runs against (entry 14).
    static constexpr qint64 kProductionType = 14;
};
