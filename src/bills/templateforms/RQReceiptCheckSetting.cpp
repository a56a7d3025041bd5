#include "RQReceiptCheckSetting.h"

#include "RQDetailAreaEntity.h"
#include "RQHUDPrompt.h"
#include "RQReceiptManager.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

using CheckRule = bool (*)(RQReceiptManager &);

bool checkFail(const QString &message)
{
    RQHUDPrompt::showText(message);
    return false;
}

bool checkFailOwn(const char *rule)
{
    return checkFail(RQReceiptCheckSetting::ownName(QLatin1String(rule)));
}

RQMoney checkTotal(const RQAreasRef &list)
{
    return list ? list->totalCurrency : RQMoney();
}

// A row's amount as the number its text holds, unrounded (its leading number; 0 for none).
double checkRawAmount(const BaseAreaRef &row)
{
    if (!row)
        return 0;
    if (row->type() == BaseAreaEntity::AreaBudget)
        return row->amount().toDouble();
    static const QRegularExpression leading(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)"));
    const QRegularExpressionMatch match = leading.match(row->labelOf(row->keyOriginalCurrency()));
    return match.hasMatch() ? match.captured(0).trimmed().toDouble() : 0;
}

// An area's total as plain floating-point addition of its rows' unrounded amounts.
double checkRawTotal(const RQAreasRef &list)
{
    double total = 0;
    if (list) {
        for (const BaseAreaRef &row : std::as_const(list->areas))
            total += checkRawAmount(row);
    }
    return total;
}

double checkRawMainAmount(RQReceiptManager &manager)
{
    return checkRawAmount(manager.mainEntity());
}

// The amount comparison of the rules: both sides rounded to two places first.
RQMoney checkRounded(double amount)
{
    return RQMoney::fromDouble(amount);
}

QString checkName(const RQAreasRef &list)
{
    return list ? list->areasName() : QString();
}

RQMoney checkMainAmount(RQReceiptManager &manager)
{
    const BaseAreaRef main = manager.mainEntity();
    return main ? main->amount() : RQMoney();
}

QList<BaseAreaRef> checkRows(const RQAreasRef &list)
{
    return list ? list->areas : QList<BaseAreaRef>();
}

bool rulePasses(RQReceiptManager &) { return true; }

bool logicValid2(RQReceiptManager &m)
{
    if (!m.detailsEntity())
        return true;
    return checkTotal(m.detailsEntity()) == checkTotal(m.paymentsEntity()) || checkFailOwn("_logic_valid2");
}

bool logicValid3(RQReceiptManager &m)
{
    if (!m.reversEntity())
        return true;
    // A plain sum of the totals, then the two-place comparison.
    return checkRounded(checkRawTotal(m.paymentsEntity()) + checkRawTotal(m.reversEntity())) == checkTotal(m.detailsEntity())
        || checkFailOwn("_logic_valid3");
}

bool logicValid5(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.detailsEntity())) {
        if (row->amount().isNegative())
            return checkFailOwn("_logic_valid5");
    }
    return true;
}

bool logicValid6(RQReceiptManager &m)
{
    return checkTotal(m.detailsEntity()) == checkMainAmount(m) || checkFailOwn("_logic_valid6");
}

bool logicValid7(RQReceiptManager &m)
{
    const RQAreasRef details = m.detailsEntity();
    QStringList ids = details ? details->allDetail_dzBillDetailIds() : QStringList();
    if (ids.isEmpty())
        return true;
    // Each source line's open amount once (decimal sum), then the write-offs added plainly.
    RQMoney open;
    for (const BaseAreaRef &row : checkRows(details)) {
        const std::optional<QString> id = row->dzBillDetailId();
        if (id && ids.removeOne(*id))
            open = open.clampedPlus(BaseAreaEntity::moneyOf(row->surplusAmount().value_or(QString())));
    }
    const RQMoney limit = checkRounded(open.toDouble() + checkRawTotal(m.reversEntity()));
    return checkTotal(details) <= limit || checkFailOwn("_logic_valid7");
}

bool logicValid8(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.detailsEntity())) {
        auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get());
        if (!detail || !detail->shareEntity)
            continue;
        detail->shareEntity->calculateTotalOriginalCurrency();
        if (detail->amount() != detail->shareEntity->totalCurrency)
            return checkFail(QStringLiteral("%1金额必须等于对应分摊行金额汇总").arg(checkName(m.detailsEntity())));
    }
    return true;
}

bool logicValid9(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.detailsEntity())) {
        const std::optional<QString> open = row->surplusAmount();
        if (open && row->amount() > BaseAreaEntity::moneyOf(*open))
            return checkFailOwn("_logic_valid9");
    }
    return true;
}

bool logicValid10(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.reversEntity())) {
        const QString open = row->surplusAmount().value_or(QString());
        if (!open.isEmpty() && row->amount() > BaseAreaEntity::moneyOf(open))
            return checkFailOwn("_logic_valid10");
    }
    return true;
}

bool logicValid11(RQReceiptManager &m)
{
    const RQAreasRef details = m.detailsEntity();
    const QStringList ids = details ? details->allDetail_dzBillDetailIds() : QStringList();
    for (const QString &id : ids) {
        // A decimal sum: one past the amount cap still compares above any open amount.
        RQMoney sum;
        std::optional<RQMoney> open;
        for (const BaseAreaRef &row : checkRows(details)) {
            if (row->dzBillDetailId() != id)
                continue;
            sum = sum.clampedPlus(row->amount());
            const QString surplus = row->surplusAmount().value_or(QString());
            if (!open && !surplus.isEmpty())
                open = BaseAreaEntity::moneyOf(surplus);
        }
        if (open && sum > *open)
            return checkFailOwn("_logic_valid11");
    }
    return true;
}

bool logicValid12(RQReceiptManager &m)
{
    const QList<BaseAreaRef> rows = checkRows(m.reversEntity());
    for (const BaseAreaRef &row : rows) {
        const QString id = row->dzBillDetailId().value_or(QString());
        if (id.isEmpty())
            continue;
        double sum = 0;
        for (const BaseAreaRef &other : rows) {
            if (other->dzBillDetailId().value_or(QString()) == id)
                sum += checkRawAmount(other);
        }
        if (checkRounded(sum) > BaseAreaEntity::moneyOf(row->surplusAmount().value_or(QString())))
            return checkFailOwn("_logic_valid12");
    }
    return true;
}

bool logicValid13(RQReceiptManager &m)
{
    const QList<BaseAreaRef> details = checkRows(m.detailsEntity());
    for (const BaseAreaRef &row : checkRows(m.reversEntity())) {
        const QString id = row->dzBillDetailId().value_or(QString());
        if (id.isEmpty())
            continue;
        const bool matched = std::any_of(details.begin(), details.end(), [&id](const BaseAreaRef &detail) {
            return detail->dzBillDetailId().value_or(QString()) == id;
        });
        if (!matched)
            return checkFailOwn("_logic_valid13");
    }
    return true;
}

bool logicValid16(RQReceiptManager &m)
{
    return checkTotal(m.repaysEntity()) == checkTotal(m.reversEntity())
        || checkFail(QStringLiteral("%1金额必须等于冲销区金额").arg(checkName(m.repaysEntity())));
}

bool logicValid17(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.detailsEntity())) {
        auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get());
        if (!detail || detail->invoiceType != 2 || !detail->invoiceEntity)
            continue;
        for (const RQColumnEntity &column : std::as_const(detail->invoiceEntity->columns)) {
            if (const auto error = column.checkNoEmpty())
                return checkFail(error->domain());
        }
    }
    return true;
}

bool logicValid19(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.reversEntity())) {
        if (row->amount() <= RQMoney())
            return checkFailOwn("_logic_valid19");
    }
    return true;
}

bool logicValid21(RQReceiptManager &m)
{
    const RQMoney detail = checkTotal(m.detailsEntity());
    if (checkRounded(checkRawTotal(m.paymentsEntity()) + checkRawTotal(m.reversEntity())) != detail || checkMainAmount(m) != detail)
        return checkFailOwn("_logic_valid21");
    return true;
}

bool logicValid22(RQReceiptManager &m)
{
    return checkRounded(checkRawTotal(m.paymentsEntity()) + checkRawTotal(m.reversEntity())) == checkMainAmount(m)
        || checkFailOwn("_logic_valid22");
}

bool logicValid23(RQReceiptManager &m)
{
    return checkTotal(m.paymentsEntity()) == checkMainAmount(m)
        || checkFail(QStringLiteral("主表区金额必须等于%1实付金额汇总").arg(checkName(m.paymentsEntity())));
}

bool logicValidInvoiceType(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.detailsEntity())) {
        auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get());
        if (!detail || !detail->invoiceEntity)
            continue;
        for (const RQColumnEntity &column : std::as_const(detail->invoiceEntity->columns)) {
            const qsizetype length = column.displayValue().size();
            if (length == 0)
                continue;
            if (column.COL_CODE == QLatin1String("detail_invoicecode") && length != 10 && length != 12)
                return checkFail(QStringLiteral("单据%1只能为10位或12位").arg(column.displayName()));
            if (column.COL_CODE == QLatin1String("detail_invoicenum") && length != 8)
                return checkFail(QStringLiteral("单据%1只能为8位").arg(column.displayName()));
            if (column.COL_CODE == QLatin1String("detail_sellerflagcode") && length > 30)
                return checkFail(QStringLiteral("%1不能超过30个字符").arg(column.displayName()));
        }
    }
    return true;
}

bool firstRowShown(const RQAreasRef &list)
{
    return list && list->firstArea() && list->firstArea()->isShow;
}

bool apply01(RQReceiptManager &m)
{
    if (!m.paymentsEntity() || !firstRowShown(m.lendsEntity()))
        return true;
    return checkTotal(m.lendsEntity()) == checkTotal(m.paymentsEntity())
        || checkFail(QStringLiteral("%1金额必须等于付款区实付金额").arg(checkName(m.lendsEntity())));
}

bool apply02(RQReceiptManager &m)
{
    if (!firstRowShown(m.lendsEntity()))
        return true;
    return checkTotal(m.lendsEntity()) <= checkMainAmount(m)
        || checkFail(QStringLiteral("%1金额必须小于等于主表区金额").arg(checkName(m.lendsEntity())));
}

bool apply03(RQReceiptManager &m)
{
    // A raw test: only a total of exactly 0 fails.
    return checkRawTotal(m.detailsEntity()) != 0 || checkFail(QStringLiteral("申请金额必须大于0"));
}

bool expense11(RQReceiptManager &m)
{
    if (!m.detailsEntity() || !m.sandardEntity())
        return true;
    return checkTotal(m.detailsEntity()) == checkTotal(m.sandardEntity())
        || checkFail(QStringLiteral("%1金额和%2金额之和不相等，请检查！")
                         .arg(checkName(m.sandardEntity()), checkName(m.detailsEntity())));
}

bool expense01(RQReceiptManager &m)
{
    if (!m.paymentsEntity())
        return true;
    return checkTotal(m.mainsEntity()) == m.paymentsEntity()->totalPayableAmount
        || checkFail(QStringLiteral("主表区金额和%1应付金额必须相等").arg(checkName(m.paymentsEntity())));
}

bool expense02(RQReceiptManager &m)
{
    return !m.detailsEntity() || logicValid8(m);
}

bool expense03(RQReceiptManager &m)
{
    if (!m.paymentsEntity())
        return true;
    // A raw test: any total below 0 fails, also one the two places would call 0.
    return checkRawTotal(m.paymentsEntity()) >= 0
        || checkFail(QStringLiteral("%1实付金额必须大于等于0").arg(checkName(m.paymentsEntity())));
}

bool expense09(RQReceiptManager &m)
{
    for (const BaseAreaRef &row : checkRows(m.detailsEntity())) {
        auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get());
        if (detail && !detail->shareEntity)
            return checkFail(QStringLiteral("%1必须进行分摊，请检查！").arg(detail->areaName));
    }
    return true;
}

bool loan01(RQReceiptManager &m)
{
    return !m.paymentsEntity() || logicValid23(m);
}

bool adjust01(RQReceiptManager &m)
{
    // A raw test: any amount but exactly 0 fails.
    return checkRawMainAmount(m) == 0 || checkFail(QStringLiteral("单据金额不为零，请检查！"));
}

const QList<QPair<QString, CheckRule>> &checkRuleTable()
{
    static const QList<QPair<QString, CheckRule>> table = {
        {QStringLiteral("_logic_valid1"), rulePasses},    {QStringLiteral("_logic_valid2"), logicValid2},
        {QStringLiteral("_logic_valid3"), logicValid3},   {QStringLiteral("_logic_valid5"), logicValid5},
        {QStringLiteral("_logic_valid6"), logicValid6},   {QStringLiteral("_logic_valid7"), logicValid7},
        {QStringLiteral("_logic_valid8"), logicValid8},   {QStringLiteral("_logic_valid9"), logicValid9},
        {QStringLiteral("_logic_valid10"), logicValid10}, {QStringLiteral("_logic_valid11"), logicValid11},
        {QStringLiteral("_logic_valid12"), logicValid12}, {QStringLiteral("_logic_valid13"), logicValid13},
        {QStringLiteral("_logic_valid14"), rulePasses},   {QStringLiteral("_logic_valid15"), rulePasses},
        {QStringLiteral("_logic_valid16"), logicValid16}, {QStringLiteral("_logic_valid17"), logicValid17},
        {QStringLiteral("_logic_valid18"), logicValid8},  {QStringLiteral("_logic_valid19"), logicValid19},
        {QStringLiteral("_logic_valid20"), rulePasses},   {QStringLiteral("_logic_valid21"), logicValid21},
        {QStringLiteral("_logic_valid22"), logicValid22}, {QStringLiteral("_logic_valid23"), logicValid23},
        {QStringLiteral("_logic_validate_ctt1"), rulePasses}, {QStringLiteral("_logic_validate_ctt2"), rulePasses},
        {QStringLiteral("_logic_valid_invoiceType"), logicValidInvoiceType},
        {QStringLiteral("apply01"), apply01},   {QStringLiteral("apply02"), apply02},
        {QStringLiteral("apply03"), apply03},   {QStringLiteral("apply05"), expense11},
        {QStringLiteral("apply06"), rulePasses},
        {QStringLiteral("expense01"), expense01}, {QStringLiteral("expense02"), expense02},
        {QStringLiteral("expense03"), expense03}, {QStringLiteral("expense09"), expense09},
        {QStringLiteral("expense10"), rulePasses}, {QStringLiteral("expense11"), expense11},
        {QStringLiteral("expense12"), rulePasses}, {QStringLiteral("expense14"), rulePasses},
        {QStringLiteral("loan01"), loan01}, {QStringLiteral("loan03"), rulePasses}, {QStringLiteral("loan06"), rulePasses},
        {QStringLiteral("repayment01"), logicValid16}, {QStringLiteral("adjust01"), adjust01},
        {QStringLiteral("errorAlert001:"), rulePasses},
    };
    return table;
}

} // namespace

QString RQReceiptCheckSetting::ownName(const QString &rule)
{
    return QStringLiteral("-[RQReceiptManager(Check) %1]").arg(rule);
}

QStringList RQReceiptCheckSetting::ruleNames()
{
    QStringList names;
    for (const auto &entry : checkRuleTable())
        names.append(entry.first);
    return names;
}

std::optional<bool> RQReceiptCheckSetting::run(const QString &name, RQReceiptManager &manager)
{
    for (const auto &entry : checkRuleTable()) {
        if (entry.first == name)
            return entry.second(manager);
    }
    return std::nullopt;
}
