#pragma once

#include "RQSqlQuery.h"

#include <QHash>
#include <QSqlQuery>

// A statement on Qt Sql (the SQL module).
class RQQtSqlQuery : public RQSqlQuery
{
public:
    explicit RQQtSqlQuery(const QSqlDatabase &database);

    bool prepare(const QString &sql) override;
    void addBindValue(const QVariant &value) override;
    bool exec() override;
    bool exec(const QString &sql) override;
    bool next() override;
    QVariant value(int column) const override;
    QVariant value(const QString &column) const override;
    QVariant lastInsertId() const override;
    QString lastError() const override;
    void finish() override;

private:
    QSqlQuery m_query;
    // The columns of the statement last run, by name, read once per statement.
    mutable QHash<QString, int> m_columns;
    mutable bool m_columnsRead = false;
};
