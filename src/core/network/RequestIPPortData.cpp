#include "RequestIPPortData.h"

#include "RQUserDefaults.h"

#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>

namespace {

// Deployment addresses. Entry 14 is what a fresh installation uses: the local demo back end, its
// port part of the host, so that the entry's own port stays empty.
const QString kTestHost = QStringLiteral("http://test.torvex.example");
const QString kDemoHost = QStringLiteral("http://demo.torvex.example");
const QString kProductionHost = QStringLiteral("http://127.0.0.1:8686");
const QString kDocumentPreviewPort = QStringLiteral("8088");

RequestIPPortData baseEntry(qint64 type)
{
    RequestIPPortData data;
    data.type = type;
    switch (type) {
    case 9:
    case 10:
        data.name = QStringLiteral("Halvoreng-测试");
        data.ipGateway = kTestHost;
        data.portGateway = QStringLiteral("9001");
        data.imageURLType = 0;
        break;
    case 11:
    case 12:
    case 13:
        data.name = QStringLiteral("演示环境");
        data.ipGateway = kDemoHost;
        data.portGateway = QString("");
        data.imageURLType = 15;
        break;
    case 14:
        data.name = QStringLiteral("外网生产环境(小心使用)");
        data.ipGateway = kProductionHost;
        data.portGateway = QString("");
        data.imageURLType = 16;
        break;
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        const RequestIPPortData previous = RequestIPPortData::dataWithType(type - 1);
        const RequestIPPortData mobile = RequestIPPortData::dataWithType(10);
        data.name = previous.name + QStringLiteral("(商旅IP:测试环境)");
        data.ipGateway = previous.ipGateway;
        data.portGateway = previous.portGateway;
        data.ipDvmobile = mobile.ipDvmobile;
        data.portDvmobile = mobile.portDvmobile;
        data.imageURLType = 0;
        break;
    }
    default:
        data.name = QStringLiteral("清空IP");
        data.type = 0;
        break;
    }
    return data;
}

const QRegularExpression &hostPortPattern()
{
    // [scheme://]host:port[/path]; a bracketed IPv6 host keeps its own colons.
    static const QRegularExpression pattern(
        QStringLiteral("^((?:[A-Za-z][A-Za-z0-9+.-]*://)?(?:\\[[^\\]]*\\]|[^/:\\[\\]]+)):(\\d+)(?:[/?#].*)?$"));
    return pattern;
}

} // namespace

RequestIPPortData RequestIPPortData::dataWithType(qint64 type)
{
    RequestIPPortData data = baseEntry(type);
    // The mobile service lives on the gateway's host and port unless the table says otherwise.
    if (data.ipDvmobile.isEmpty() || data.portDvmobile.isEmpty()) {
        data.ipDvmobile = data.ipGateway;
        data.portDvmobile = data.portGateway;
    }
    return data;
}

QList<RequestIPPortData> RequestIPPortData::defaultIPPortDataArray()
{
    return {dataWithType(10), dataWithType(kProductionType)};
}

QString RequestIPPortData::ip(const QString &host, const QString &port)
{
    if (port.isEmpty())
        return host;
    // The default entry's host names its port; a port entry set beside such a host takes that
    // port's place, said once, rather than making an address of two ports.
    const QString hostPort = portNamedBy(host);
    if (!hostPort.isEmpty()) {
        static QMutex warnedMutex;
        static QSet<QString> warned;
        const QString key = host + QLatin1Char('\n') + port;
        {
            QMutexLocker locker(&warnedMutex);
            if (!warned.contains(key)) {
                warned.insert(key);
                qWarning().noquote() << QStringLiteral("服务器地址 %1 已带端口 %2，改用单独设置的端口 %3")
                                            .arg(host, hostPort, port);
            }
        }
        QString address = host;
        const QRegularExpressionMatch match = hostPortPattern().match(host);
        return address.replace(match.capturedStart(2), match.capturedLength(2), port);
    }
    return host + QLatin1Char(':') + port;
}

QString RequestIPPortData::portNamedBy(const QString &host)
{
    const QRegularExpressionMatch match = hostPortPattern().match(host);
    return match.hasMatch() ? match.captured(2) : QString();
}

std::optional<RequestIPPortData> RequestIPPortData::searchIPPort(const QString &address)
{
    if (address.isEmpty())
        return std::nullopt;
    for (const RequestIPPortData &data : defaultIPPortDataArray()) {
        if (address.contains(data.ipGateway) && address.contains(data.portGateway))
            return data;
    }
    return std::nullopt;
}

void RequestIPPortData::saveIPPortToDataBase() const
{
    RQUserDefaults::setGatewayIPAddress(ipGateway);
    RQUserDefaults::setGatewayIPPort(portGateway);
    RQUserDefaults::setDvmobileIPAddress(ipDvmobile);
    RQUserDefaults::setDvmobileIPPort(portDvmobile);
}

QString RequestIPPortData::documentPreviewAddress()
{
    const QString configured = RQUserDefaults::objectForKey(kDocumentPreviewAddressKey).toString().trimmed();
    if (!configured.isEmpty())
        return configured.endsWith(QLatin1Char('/')) ? configured.chopped(1) : configured;
    QString host = QUrl(RQUserDefaults::gatewayIPAddress()).host();
    if (host.isEmpty())
        host = QUrl(kProductionHost).host();
    return QStringLiteral("http://") + host + QLatin1Char(':') + kDocumentPreviewPort;
}
