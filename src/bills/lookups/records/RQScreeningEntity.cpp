/*
 * Sets up, resets and corrects the criteria of a list. The list kind picks the state options, and
 * clearing drops what was chosen.
 */
#include "RQScreeningEntity.h"

TVX_REGISTER_RECORD(RQScreeningEntity)

RQScreeningEntity RQScreeningEntity::defaultDataWithType(quint32 type)
{
    RQScreeningEntity screening;
    screening.defaultStateArrayDataWithType(type);
    return screening;
}

void RQScreeningEntity::defaultStateArrayDataWithType(quint32 type)
{
    // An id has meaning only within its list kind: "2" is 审批结束 for bills but 行程执行中 for trip plans.
    static const char *bills[][2] = {{"0", "待处理"}, {"1", "审批中"}, {"2", "审批结束"},
                                     {"6", "付款中"}, {"7", "已付款"}, {"8", "付款失败"}};
    static const char *plans[][2] = {{"1", "审批中"}, {"2", "行程执行中"}, {"3", "待处理"}, {"4", "报销中"},
                                     {"5", "已报销"}, {"6", "零报销"}, {"7", "已终止"}, {"8", "已结束"}};
    // Emptied first, so a repeated call does not double the options; a kind other than 0 or 1 ends
    // with none.
    entity.dataArray.clear();
    if (type == 0) {
        for (const auto &state : bills)
            entity.addOptionsEntity(MultipleOptionsEntity::dataWithName(QString::fromUtf8(state[1]), QString::fromLatin1(state[0])));
    } else if (type == 1) {
        for (const auto &state : plans)
            entity.addOptionsEntity(MultipleOptionsEntity::dataWithName(QString::fromUtf8(state[1]), QString::fromLatin1(state[0])));
    }
}

void RQScreeningEntity::clearData()
{
    // A default QDate is invalid, which stands for "not chosen".
    startDate = QDate();
    endDate = QDate();
    keyWord.clear();
    result = MultipleOptionsResult();
    invoice_name.clear();
    invoice_num.clear();
    entity.clearData();
}

void RQScreeningEntity::checkDateRange()
{
    // Only a complete range is corrected: 2026-03-20 to 2026-03-14 becomes 2026-03-20 for both,
    // while a range with one open end stays.
    if (startDate.isValid() && endDate.isValid() && startDate > endDate)
        endDate = startDate;
}

#include "moc_RQScreeningEntity.cpp"
