#include "RQQtSqlQuery.h"

#include <QSqlError>
#include <QSqlRecord>

RQQtSqlQuery::RQQtSqlQuery(const QSqlDatabase &database) : m_query(database) {}

bool RQQtSqlQuery::prepare(const QString &sql)
{
    return m_query.prepare(sql);
}

void RQQtSqlQuery::addBindValue(const QVariant &value)
{
    m_query.addBindValue(value);
}

bool RQQtSqlQuery::exec()
{
    m_columnsRead = false;
    return m_query.exec();
}

bool RQQtSqlQuery::exec(const QString &sql)
{
    m_columnsRead = false;
    return m_query.exec(sql);
}

bool RQQtSqlQuery::next()
{
    return m_query.next();
}

QVariant RQQtSqlQuery::value(int column) const
{
    return m_query.value(column);
}

QVariant RQQtSqlQuery::value(const QString &column) const
{
    if (!m_columnsRead) {
        m_columnsRead = true;
        m_columns.clear();
        const QSqlRecord record = m_query.record();
        for (int i = 0; i < record.count(); ++i)
            m_columns.insert(record.fieldName(i), i);
    }
    const auto found = m_columns.constFind(column);
    return found == m_columns.cend() ? QVariant() : m_query.value(found.value());
}

QVariant RQQtSqlQuery::lastInsertId() const
{
    return m_query.lastInsertId();
}

QString RQQtSqlQuery::lastError() const
{
    return m_query.lastError().text();
}

void RQQtSqlQuery::finish()
{
    m_query.finish();
}
