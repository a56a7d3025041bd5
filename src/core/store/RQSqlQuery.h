#pragma once

#include <QString>
#include <QVariant>

// One statement on a connection of the SQL module (RQSqlConnection), as Qt's query reads it:
// prepared with "?" marks and bound values, or run as it stands; rows are read with next().
class RQSqlQuery
{
public:
    virtual ~RQSqlQuery() = default;

    virtual bool prepare(const QString &sql) = 0;
    virtual void addBindValue(const QVariant &value) = 0;
    // Runs the prepared statement.
    virtual bool exec() = 0;
    // Runs the statement as it stands.
    virtual bool exec(const QString &sql) = 0;
    virtual bool next() = 0;
    virtual QVariant value(int column) const = 0;
    // The current row's value of the named column; invalid when the row has no such column.
    virtual QVariant value(const QString &column) const = 0;
    virtual QVariant lastInsertId() const = 0;
    virtual QString lastError() const = 0;
    // Ends reading the rows, so the connection may run the next statement.
    virtual void finish() = 0;
};
