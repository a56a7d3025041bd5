#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

// Which rows a store operation touches: attribute = value terms joined by AND. Values are
// always bound as parameters, never written into SQL text; attribute names are checked
// against the entity's declared attributes. A condition without terms matches every row.
class CoreDataCondition
{
public:
    struct Term
    {
        QString attribute;
        QVariant value; // a null value matches rows where the attribute has no value
    };

    CoreDataCondition() = default;
    CoreDataCondition(std::initializer_list<std::pair<QString, QVariant>> terms);

    static CoreDataCondition where(const QString &attribute, const QVariant &value);
    CoreDataCondition &andWhere(const QString &attribute, const QVariant &value);

    const QList<Term> &terms() const { return m_terms; }
    bool isEmpty() const { return m_terms.isEmpty(); }

private:
    QList<Term> m_terms;
};
