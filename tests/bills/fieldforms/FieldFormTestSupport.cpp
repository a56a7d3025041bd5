#include "FieldFormTestSupport.h"

#include "RQHUDPrompt.h"

namespace fieldformtest {

RQColumnInfoRef field(const QString &column, const QString &label, const QString &value)
{
    auto info = std::make_shared<RQColumnInfo>();
    info->dbColumn = column;
    info->fieldName = label.isEmpty() ? column : label;
    info->isShow = info->isEdit = info->isNotNull = QStringLiteral("000");
    info->isHaveEditCompetence = true;
    info->updateShowTypeWithIsServerData(true);
    info->updateFillContentLength();
    if (!value.isEmpty())
        info->upDateRightDataWithObj(value, true);
    return info;
}

RQBillSingleAreaRef row(const QString &areaCode, const QList<RQColumnInfoRef> &fields)
{
    RQAreaRightInfo rights;
    rights.areaCode = areaCode;
    rights.area = areaCode;
    RQBillSingleAreaRef made = RQBillSingleArea::initWithInfo(rights);
    made->isShow = made->isEdit = QStringLiteral("000");
    made->isHaveEditCompetence = true;
    made->addColumnInfosFromArray(fields);
    return made;
}

RQBillSingleAreaRef invoiceDetailRow()
{
    QList<RQColumnInfoRef> fields{field(QStringLiteral("detail_invoicetype"), QStringLiteral("发票类型")),
                                  field(QStringLiteral("detail_originalCurrencySum"), QStringLiteral("金额"))};
    for (const QString &key : RQBillSingleArea::localInvoiceFields())
        fields.append(field(key));
    RQBillSingleAreaRef made = row(QStringLiteral("detail"), fields);
    made->isContainInvoice = true;
    return made;
}

QString valueOf(const RQBillSingleArea &row, const QString &column)
{
    const RQColumnInfoRef found = row.searchColumnInfoWithKey(column);
    return found ? found->rightData.name : QStringLiteral("<none>");
}

HudTexts::HudTexts()
{
    RQHUDPrompt::Handlers handlers;
    handlers.showText = [this](const QString &text) { texts.append(text); };
    handlers.showLoading = [](const QString &) {};
    handlers.dismiss = [] {};
    RQHUDPrompt::install(handlers);
}

HudTexts::~HudTexts()
{
    RQHUDPrompt::install({});
}

} // namespace fieldformtest
