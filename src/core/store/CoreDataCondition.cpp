#include "CoreDataCondition.h"

CoreDataCondition::CoreDataCondition(std::initializer_list<std::pair<QString, QVariant>> terms)
{
    for (const auto &[attribute, value] : terms)
        m_terms.append({attribute, value});
}

CoreDataCondition CoreDataCondition::where(const QString &attribute, const QVariant &value)
{
    CoreDataCondition condition;
    condition.andWhere(attribute, value);
    return condition;
}

CoreDataCondition &CoreDataCondition::andWhere(const QString &attribute, const QVariant &value)
{
    m_terms.append({attribute, value});
    return *this;
}
