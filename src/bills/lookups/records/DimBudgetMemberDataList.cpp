#include "DimBudgetMemberDataList.h"

#include "RQHTTPManager.h"
#include "RQListReply.h"
#include "RQPredicate.h"

TVX_REGISTER_RECORD(DimBudgetMemberDataList)

void DimBudgetMemberDataList::requestDimUsualMemberWithDimBudgetMember(const DimBudgetMember &member,
                                                                       const QObject *context, ListBlock block)
{
    QVariantMap parameters;
    const QString user = member.userid();
    const QString dept = member.deptid();
    if (!user.isEmpty() && !dept.isEmpty()) {
        parameters.insert(QStringLiteral("reqUserId"), user);
        parameters.insert(QStringLiteral("reqDeptId"), dept);
    }
    RQHTTPManager::postURL(QStringLiteral("tripplanBudgetDeptsApp"), parameters, context,
                           RQListReply::to<DimBudgetMemberDataList>(std::move(block)));
}

DimBudgetMemberDataList DimBudgetMemberDataList::filteredArrayUsingString(const QString &text) const
{
    DimBudgetMemberDataList filtered;
    for (const DimBudgetMemberData &entry : dataList) {
        if (entry.name.contains(text))
            filtered.dataList.append(entry);
    }
    return filtered;
}

namespace {

// The text without its accents and other combining marks ("Résumé" reads "Resume"), put together
// again so that a Korean syllable stays one character.
QString withoutMarks(const QString &text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    if (decomposed == text)
        return text;
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (c.category() != QChar::Mark_NonSpacing && c.category() != QChar::Mark_Enclosing)
            plain.append(c);
    }
    return plain.normalized(QString::NormalizationForm_C);
}

} // namespace

DimBudgetMemberDataList DimBudgetMemberDataList::likeFilteredWithText(const QString &text) const
{
    if (text.isEmpty())
        return *this;
    const QString pattern = RQPredicate::predicateLikeIncludeText(withoutMarks(text));
    DimBudgetMemberDataList filtered;
    for (const DimBudgetMemberData &entry : dataList) {
        if (RQPredicate::evaluateLike(withoutMarks(entry.name), pattern, Qt::CaseInsensitive))
            filtered.dataList.append(entry);
    }
    return filtered;
}

#include "moc_DimBudgetMemberDataList.cpp"
