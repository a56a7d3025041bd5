#include "RQQtSqlEngine.h"

#include "RQQtSqlConnection.h"

#include <atomic>

namespace {
std::atomic<quint64> s_connectionCounter{0};
}

std::unique_ptr<RQSqlConnection> RQQtSqlEngine::open(const QString &filePath, bool readOnly, QString *failure)
{
    auto connection = std::make_unique<RQQtSqlConnection>(QStringLiteral("tvx-store-%1").arg(++s_connectionCounter));
    if (!connection->open(filePath, readOnly, failure))
        return nullptr;
    return connection;
}

#include "moc_RQQtSqlEngine.cpp"
