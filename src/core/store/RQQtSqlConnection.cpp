#include "RQQtSqlConnection.h"

#include "RQQtSqlQuery.h"

#include <QSqlError>

RQQtSqlConnection::RQQtSqlConnection(const QString &connectionName) : m_connectionName(connectionName)
{
    QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
}

RQQtSqlConnection::~RQQtSqlConnection()
{
    {
        QSqlDatabase db = database();
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool RQQtSqlConnection::open(const QString &filePath, bool readOnly, QString *failure)
{
    QSqlDatabase db = database();
    if (!db.isValid()) {
        *failure = QStringLiteral("the SQLite driver of Qt Sql is not installed");
        return false;
    }
    db.setDatabaseName(filePath);
    if (readOnly)
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
    if (db.open())
        return true;
    *failure = db.lastError().text();
    return false;
}

QSqlDatabase RQQtSqlConnection::database() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool RQQtSqlConnection::transaction()
{
    return database().transaction();
}

bool RQQtSqlConnection::commit()
{
    return database().commit();
}

bool RQQtSqlConnection::rollback()
{
    return database().rollback();
}

QString RQQtSqlConnection::lastError() const
{
    return database().lastError().text();
}

std::unique_ptr<RQSqlQuery> RQQtSqlConnection::query()
{
    return std::make_unique<RQQtSqlQuery>(database());
}
