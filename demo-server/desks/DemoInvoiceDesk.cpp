/*
 * Plays the invoice service of the demo from a list held in memory. answer() sends each action to
 * one method, which reads or changes that list and wraps its result with DemoEnvelope. Invoices
 * carry the sign-in name of their owner, and the methods that read or change one look only among
 * the caller's own. An invoice can be added, corrected and authorised until check() matches it
 * with the details on paper, which closes it to changes and deletion. reset() puts the starting
 * invoices back and drops everything done since.
 */
#include "DemoInvoiceDesk.h"

#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"
#include "RQMoney.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

// answer() has to know each name listed here. Its last branch takes whatever the earlier ones did
// not, so a name added only to this list would end up in handleResult().
const QStringList kInvoiceActions = {
    QStringLiteral("qryInvoiceInfoPage"), QStringLiteral("qryInvoiceInfoById"), QStringLiteral("modifyInvoiceInfo"),
    QStringLiteral("deleteInvoiceInfo"),  QStringLiteral("qryInvoiceRefRuleByType"), QStringLiteral("invoiceAuthorization"),
    QStringLiteral("checkInvoiceInfo"),   QStringLiteral("handleInvoiceInfo"),
};

// A key for the desk's own use inside the stored invoices; sent() takes it out of what goes to the
// client.
const QString kOwner = QStringLiteral("owner");

QString cents(qint64 value)
{
    // The remainder is padded to two digits, so 16505 becomes "165.05" and not "165.5". Expects an
    // amount of zero or more.
    return QStringLiteral("%1.%2").arg(value / 100).arg(value % 100, 2, 10, QLatin1Char('0'));
}

// 0 for what is no amount, or one past the cap.
qint64 centsOf(const QString &text)
{
    return RQMoney::fromText(text).value_or(RQMoney()).cents();
}

QJsonObject line(const QString &name, qint64 taxFreeCents, int rate)
{
    // Whole-number arithmetic, with the added 50 rounding halves up to the next cent. For 113208
    // cents at 6 percent the tax is 679298 / 100 = 6792, so the line shows 1132.08 net, 67.92 tax
    // and 1200.00 in all.
    const qint64 tax = (taxFreeCents * rate + 50) / 100;
    return {{QStringLiteral("detail_name"), name},
            {QStringLiteral("tax_free_amount"), cents(taxFreeCents)},
            {QStringLiteral("tax_rate"), QString::number(rate)},
            {QStringLiteral("tax_rate_value"), QString::number(rate)},
            {QStringLiteral("tax_rate_label"), QStringLiteral("%1%").arg(rate)},
            {QStringLiteral("tax_amount"), cents(tax)},
            {QStringLiteral("amount"), cents(taxFreeCents + tax)}};
}

// One starting invoice as plain literals, turned into JSON by invoiceObject(). The flag in edit is
// the text "true" or "false", as the JSON carries it.
struct DemoInvoice
{
    const char *id, *owner, *type, *typeLabel, *code, *number, *date, *check, *seller, *sellerNo, *status, *edit;
    const char *line;
    // The net amount in cents and the rate in whole percent; tax and total are worked out from
    // these and so cannot disagree with them.
    qint64 taxFree;
    int rate;
    // Employee numbers in the form "@(E00003),@(E00006)" and the names in the same order; both are
    // empty when nobody is authorised.
    const char *authorised, *authorisedNames;
};

// Invoices of the demo employees; "demo" is the usual sign-in.
const DemoInvoice kPool[] = {
    {"101", "demo", "IT1", "增值税普通发票", "044031900111", "12345678", "2024-03-15", "12345678901234567890",
     "深圳市南山区海岸城餐饮管理有限公司", "91440300MA5DQ1XR2K", "0", "true", "餐饮服务", 8850, 6, "", ""},
    {"102", "demo", "IT1", "增值税普通发票", "044031900112", "23456789", "2024-03-18", "09876543210987654321",
     "深圳华侨城洲际大酒店有限公司", "914403007703164217", "1", "true", "住宿服务", 113208, 6, "@(E00009)", "姜娜红"},
    {"103", "demo", "IT0", "增值税专用发票", "4403201130", "00812345", "2024-02-27", "",
     "中国东方航空股份有限公司", "913100007416029816", "1", "false", "国内航空旅客运输服务", 146789, 9,
     "@(E00003),@(E00006)", "赵磊,高平"},
    {"104", "demo", "IT1", "增值税普通发票", "011002300211", "67812003", "2024-01-09", "55120398761234509876",
     "北京首都机场出租汽车有限公司", "91110000101123456X", "2", "false", "客运服务", 16505, 3, "", ""},
    {"105", "demo", "IT0", "增值税专用发票", "3100201130", "01237788", "2023-12-20", "",
     "上海虹桥商务区酒店管理有限公司", "91310112MA1GB7L21P", "2", "false", "住宿服务", 259434, 6, "", ""},
    {"106", "demo", "IT1", "增值税普通发票", "032001900104", "87654321", "2024-03-02", "73014562981230456789",
     "南京金陵饭店股份有限公司", "91320000134788553U", "0", "true", "会议服务", 47170, 6, "", ""},
    {"107", "demo", "IT1", "增值税普通发票", "050001900211", "30017766", "2024-02-11", "61230987450912387654",
     "重庆顺风出行科技有限公司", "91500105MA5U7A3P6N", "1", "false", "客运服务", 3883, 3, "", ""},
    {"201", "approver", "IT1", "增值税普通发票", "044031900199", "99887766", "2024-03-01", "11112222333344445555",
     "深圳福田会展中心酒店有限公司", "91440300683788123A", "0", "true", "住宿服务", 66038, 6, "", ""},
};

QJsonObject invoiceObject(const DemoInvoice &row)
{
    // Each starting invoice has a single line, so its amounts serve as the invoice's totals too.
    const QJsonObject detail = line(QString::fromUtf8(row.line), row.taxFree, row.rate);
    // Texts with Chinese characters must be read as UTF-8; the other fields are plain ASCII. Of
    // the check code only the last six characters are kept, "567890" for the first invoice, which
    // is the length the form allows and what check() compares.
    QJsonObject invoice{{QStringLiteral("id"), QString::fromLatin1(row.id)},
                        {kOwner, QString::fromLatin1(row.owner)},
                        {QStringLiteral("invoice_type"), QString::fromLatin1(row.type)},
                        {QStringLiteral("invoice_type_value"), QString::fromLatin1(row.type)},
                        {QStringLiteral("invoice_type_label"), QString::fromUtf8(row.typeLabel)},
                        {QStringLiteral("invoice_name"), QString::fromUtf8(row.seller)},
                        {QStringLiteral("invoice_code"), QString::fromLatin1(row.code)},
                        {QStringLiteral("invoice_num"), QString::fromLatin1(row.number)},
                        {QStringLiteral("invoice_date"), QString::fromLatin1(row.date)},
                        {QStringLiteral("check_code"), QString::fromLatin1(row.check).right(6)},
                        {QStringLiteral("buyer_name"), QStringLiteral("北京拓维科技有限公司")},
                        {QStringLiteral("buyer_payer_num"), QStringLiteral("91110108MA01C2XK3T")},
                        {QStringLiteral("seller_name"), QString::fromUtf8(row.seller)},
                        {QStringLiteral("seller_payer_num"), QString::fromLatin1(row.sellerNo)},
                        {QStringLiteral("status"), QString::fromLatin1(row.status)},
                        {QStringLiteral("is_edit"), QString::fromLatin1(row.edit)},
                        {QStringLiteral("tax_free_amount"), detail.value(QLatin1String("tax_free_amount"))},
                        {QStringLiteral("tax_amount"), detail.value(QLatin1String("tax_amount"))},
                        {QStringLiteral("amount"), detail.value(QLatin1String("amount"))},
                        {QStringLiteral("detailData"), QJsonArray{detail}}};
    // Without an authorisation both keys are absent rather than empty, until authorise() inserts
    // them.
    if (qstrlen(row.authorised) > 0) {
        invoice.insert(QStringLiteral("authorized_person"), QString::fromLatin1(row.authorised));
        invoice.insert(QStringLiteral("authorized_person_name"), QString::fromUtf8(row.authorisedNames));
    }
    return invoice;
}

// Describes one field of the invoice form. area tells the invoice's own fields ("main") from those
// of its lines ("detail"), and the yes-or-no settings are sent as "Y" and "N".
QJsonObject column(const char *area, const char *code, const char *name, const char *type, bool required,
                   bool editable = true, int maxLength = 0)
{
    QJsonObject column{{QStringLiteral("area"), QString::fromLatin1(area)},
                       {QStringLiteral("col_code"), QString::fromLatin1(code)},
                       {QStringLiteral("col_name"), QString::fromUtf8(name)},
                       {QStringLiteral("col_type"), QString::fromLatin1(type)},
                       {QStringLiteral("isEdit"), editable ? QStringLiteral("Y") : QStringLiteral("N")},
                       {QStringLiteral("isRequer"), required ? QStringLiteral("Y") : QStringLiteral("N")},
                       {QStringLiteral("isShow"), QStringLiteral("Y")}};
    // A length of 0 means no limit, and then the key is left out.
    if (maxLength > 0)
        column.insert(QStringLiteral("maxlength"), QString::number(maxLength));
    return column;
}

// Works on a copy, so the stored invoice keeps its owner. page() and byId() pass every invoice
// through here before it leaves the desk.
QJsonObject sent(QJsonObject invoice)
{
    invoice.remove(kOwner);
    return invoice;
}

} // namespace

DemoInvoiceDesk::DemoInvoiceDesk()
{
    // Uses the same path as a later reset, so a new desk and a reset one start out alike.
    reset();
}

void DemoInvoiceDesk::reset()
{
    m_invoices.clear();
    m_checkResults.clear();
    for (const DemoInvoice &row : kPool)
        m_invoices.append(invoiceObject(row));
    // Lies above the ids of the starting invoices, which end at 201, so new ones cannot collide
    // with them. The first invoice added gets 1001, and again 1001 after a reset.
    m_nextId = 1000;
}

bool DemoInvoiceDesk::handles(const QString &action) const
{
    return kInvoiceActions.contains(action);
}

// Decides by the request's content where the name alone is not enough. An authorisation is taken
// only when its id belongs to an invoice held here, whoever owns it; authorise() checks the owner
// afterwards.
bool DemoInvoiceDesk::takes(const QString &action, const DemoHttpRequest &request) const
{
    if (action != QLatin1String("invoiceAuthorization"))
        return true;
    // Accepts exactly one wrapped id: "@(101)" gives "101", while "101" or "@(101),@(102)" does
    // not match and leaves the id empty. authorise() reads the field with the same pattern, and
    // the two must stay alike.
    static const QRegularExpression wrapped(QStringLiteral("^@\\(([^)]*)\\)$"));
    const QString id = wrapped.match(request.field(QStringLiteral("main_id"))).captured(1);
    for (const QJsonObject &invoice : m_invoices) {
        // An empty id must not count as a match, because an invoice without a text id would also
        // read as empty here.
        if (!id.isEmpty() && invoice.value(QLatin1String("id")).toString() == id)
            return true;
    }
    return false;
}

QJsonObject DemoInvoiceDesk::answer(const DemoDeskCall &call)
{
    if (call.action == QLatin1String("qryInvoiceInfoPage"))
        return page(call);
    if (call.action == QLatin1String("qryInvoiceInfoById"))
        return byId(call);
    if (call.action == QLatin1String("modifyInvoiceInfo"))
        return modify(call);
    if (call.action == QLatin1String("deleteInvoiceInfo"))
        return remove(call);
    if (call.action == QLatin1String("qryInvoiceRefRuleByType"))
        return DemoEnvelope::success(invoiceTemplate(call.request.field(QStringLiteral("invoice_type"))));
    if (call.action == QLatin1String("invoiceAuthorization"))
        return authorise(call);
    if (call.action == QLatin1String("checkInvoiceInfo"))
        return check(call);
    // What is left of the listed actions is handleInvoiceInfo.
    return handleResult(call);
}

// Gives -1 both for an unknown id and for an invoice of somebody else, so callers answer the two
// cases alike. The index holds only until the list next changes, as adding and removing invoices
// shifts it.
int DemoInvoiceDesk::indexOfOwned(const QString &id, const QString &owner) const
{
    for (int i = 0; i < m_invoices.size(); ++i) {
        const QJsonObject &invoice = m_invoices.at(i);
        if (invoice.value(QLatin1String("id")).toString() == id && invoice.value(kOwner).toString() == owner)
            return i;
    }
    return -1;
}

QJsonObject DemoInvoiceDesk::page(const DemoDeskCall &call) const
{
    const DemoHttpRequest &request = call.request;
    // "@(0),@(1)": the states wanted.
    QStringList states;
    static const QRegularExpression item(QStringLiteral("@\\(([^)]*)\\)"));
    // Collects every wrapped value: "@(0),@(2)" gives "0" and "2". An empty field gives no states,
    // which below means that any state will do.
    for (auto it = item.globalMatch(request.field(QStringLiteral("status"))); it.hasNext();)
        states << it.next().captured(1);
    const QString name = request.field(QStringLiteral("invoice_name"));
    const QString number = request.field(QStringLiteral("invoice_num"));
    const QString begin = request.field(QStringLiteral("invoice_date_begin"));
    const QString end = request.field(QStringLiteral("invoice_date_end"));
    QJsonArray rows;
    for (const QJsonObject &invoice : m_invoices) {
        if (invoice.value(kOwner).toString() != call.loginName)
            continue;
        const QString date = invoice.value(QLatin1String("invoice_date")).toString();
        // An empty filter lets everything pass. Name and number match on any part of the text.
        // Dates are written year-month-day with leading zeros, so comparing them as text puts them
        // in calendar order, and both end dates are included.
        if ((!states.isEmpty() && !states.contains(invoice.value(QLatin1String("status")).toString()))
            || (!name.isEmpty() && !invoice.value(QLatin1String("invoice_name")).toString().contains(name))
            || (!number.isEmpty() && !invoice.value(QLatin1String("invoice_num")).toString().contains(number))
            || (!begin.isEmpty() && date < begin) || (!end.isEmpty() && date > end))
            continue;
        rows.append(sent(invoice));
    }
    // A missing or unreadable number reads as 0, which becomes page 1 here and a page size of 1
    // below; sizes above 200 are cut to 200.
    const int pageNum = qMax(1, request.field(QStringLiteral("pageNum")).toInt());
    const int pageSize = qBound(1, request.field(QStringLiteral("pageSize")).toInt(), 200);
    QJsonArray pageRows;
    // Page 2 with size 3 covers the indexes 3 to 5. The cast comes before the multiplication, so
    // that on 64-bit builds a huge page number does not overflow int. A page past the end is
    // empty.
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < rows.size() && i < qsizetype(pageNum) * pageSize; ++i)
        pageRows.append(rows.at(i));
    // The total counts all rows that passed the filters, not just those on this page, so the
    // client can work out the number of pages.
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("total"), rows.size()}, {QStringLiteral("data"), pageRows}});
}

QJsonObject DemoInvoiceDesk::byId(const DemoDeskCall &call) const
{
    const int index = indexOfOwned(call.request.field(QStringLiteral("main_id")), call.loginName);
    if (index < 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, NotFound);
    return DemoEnvelope::success(sent(m_invoices.at(index)));
}

// Adds an invoice or replaces one, as the "operation" inside the JSON says. An update puts the new
// object in place of the old one without merging, so the client has to send the whole invoice.
QJsonObject DemoInvoiceDesk::modify(const DemoDeskCall &call)
{
    // Missing, malformed or non-object JSON all yield an empty object, so the one check below
    // catches every case.
    const QJsonObject invoice = QJsonDocument::fromJson(call.request.field(QStringLiteral("invoiceInfo")).toUtf8()).object();
    if (invoice.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("发票信息不能为空"));
    const QString operation = invoice.value(QLatin1String("operation")).toString();
    QJsonObject stored = invoice;
    // The operation is an instruction and not part of the invoice, so it is taken off here and
    // from each line below.
    stored.remove(QStringLiteral("operation"));
    QJsonArray lines;
    for (const QJsonValue &value : invoice.value(QLatin1String("detailData")).toArray()) {
        QJsonObject row = value.toObject();
        row.remove(QStringLiteral("operation"));
        lines.append(row);
    }
    stored.insert(QStringLiteral("detailData"), lines);
    // The owner comes from the sign-in and overwrites any "owner" in the JSON, so nobody can file
    // an invoice under another name.
    stored.insert(kOwner, call.loginName);
    // Falls back to invoice_type when the request has no text under invoice_type_value.
    stored.insert(QStringLiteral("invoice_type_value"), invoice.value(QLatin1String("invoice_type_value")).toString(
                                                            invoice.value(QLatin1String("invoice_type")).toString()));
    // A submitted invoice can still be corrected until it has been checked.
    stored.insert(QStringLiteral("is_edit"), QStringLiteral("true"));
    // page() searches by invoice_name, so an invoice without one takes the seller's name and can
    // still be found.
    if (stored.value(QLatin1String("invoice_name")).toString().isEmpty())
        stored.insert(QStringLiteral("invoice_name"), stored.value(QLatin1String("seller_name")).toString());
    if (operation == QLatin1String("update")) {
        const int index = indexOfOwned(invoice.value(QLatin1String("id")).toString(), call.loginName);
        if (index < 0)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, NotFound);
        // Asks the invoice already in the list, because the new copy has just been marked editable
        // whatever the request said.
        if (m_invoices.at(index).value(QLatin1String("is_edit")).toString() != QLatin1String("true"))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("发票已不能修改"));
        // The id stays the same, since the lookup used the one that came with this very object.
        m_invoices[index] = stored;
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("保存成功"));
    }
    // Any other operation is turned down before the list or the id counter has been touched.
    if (operation != QLatin1String("add"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("参数错误"));
    // Overwrites any id the client sent. The counter goes up first, so no id is given out twice
    // between resets.
    stored.insert(QStringLiteral("id"), QString::number(++m_nextId));
    stored.insert(QStringLiteral("createTime"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    // New invoices go to the front and therefore appear first on page 1.
    m_invoices.prepend(stored);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("保存成功"));
}

QJsonObject DemoInvoiceDesk::remove(const DemoDeskCall &call)
{
    const int index = indexOfOwned(call.request.field(QStringLiteral("main_id")), call.loginName);
    if (index < 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, NotFound);
    // Only state "2", which check() sets, prevents deletion; is_edit has no say here. The starting
    // invoice 103 can thus be deleted although it cannot be modified.
    if (m_invoices.at(index).value(QLatin1String("status")).toString() == QLatin1String("2"))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("已完成的发票不能删除"));
    m_invoices.removeAt(index);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
}

QJsonObject DemoInvoiceDesk::authorise(const DemoDeskCall &call)
{
    static const QRegularExpression wrapped(QStringLiteral("^@\\(([^)]*)\\)$"));
    const QString id = wrapped.match(call.request.field(QStringLiteral("main_id"))).captured(1);
    const int index = indexOfOwned(id, call.loginName);
    if (index < 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, NotFound);
    // A reference into the list, so the inserts change the stored invoice itself. The new persons
    // replace the earlier ones, and empty fields leave nobody authorised.
    QJsonObject &invoice = m_invoices[index];
    invoice.insert(QStringLiteral("authorized_person"), call.request.field(QStringLiteral("authorized_person")));
    invoice.insert(QStringLiteral("authorized_person_name"), call.request.field(QStringLiteral("authorized_person_name")));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("授权成功"));
}

// Compares what the client read from the paper with the stored invoice. Code and number find it
// among the caller's own; the date must then agree, together with either the check code or the net
// amount.
QJsonObject DemoInvoiceDesk::check(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    const QString code = request.field(QStringLiteral("invoice_code"));
    const QString number = request.field(QStringLiteral("invoice_no"));
    const QString date = request.field(QStringLiteral("invoice_date"));
    const QString checkCode = request.field(QStringLiteral("check_code"));
    const QString amount = request.field(QStringLiteral("notax_amount"));
    // The loop takes references because a match is updated in place. The first invoice with this
    // code and number settles the answer, also when its other details differ.
    for (QJsonObject &invoice : m_invoices) {
        if (invoice.value(kOwner).toString() != call.loginName || invoice.value(QLatin1String("invoice_code")).toString() != code
            || invoice.value(QLatin1String("invoice_num")).toString() != number)
            continue;
        // The request writes the date without dashes, so the stored "2024-03-15" is compared as
        // "20240315".
        const bool sameDate = QString(invoice.value(QLatin1String("invoice_date")).toString()).remove(QLatin1Char('-')) == date;
        const bool sameCheck = !checkCode.isEmpty() && invoice.value(QLatin1String("check_code")).toString() == checkCode;
        // Compared in cents instead of as text. An amount left empty never counts as equal, and
        // neither does an empty check code above.
        const bool sameAmount = !amount.isEmpty() && centsOf(invoice.value(QLatin1String("tax_free_amount")).toString()) == centsOf(amount);
        // For invoice 101, the date 20240315 with check code 567890 is enough, even without an
        // amount. A mismatch returns here and leaves the invoice as it was.
        if (!sameDate || !(sameCheck || sameAmount))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("发票信息不一致"));
        // State and flag change together: the state makes remove() refuse the invoice from now on,
        // and the flag makes modify() refuse it.
        invoice.insert(QStringLiteral("status"), QStringLiteral("2"));
        invoice.insert(QStringLiteral("is_edit"), QStringLiteral("false"));
        // Here the text is passed as the data of the reply, while the other methods that change an
        // invoice pass empty data and a separate message.
        return DemoEnvelope::success(QStringLiteral("发票查验成功"));
    }
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, NotFound);
}

// Records the result of a check made elsewhere. The data is kept as the text received, without
// being parsed, and no invoice changes its state.
QJsonObject DemoInvoiceDesk::handleResult(const DemoDeskCall &call)
{
    const QString type = call.request.field(QStringLiteral("invoicetype"));
    const QString data = call.request.field(QStringLiteral("data"));
    // Type and data are both required, but the employee number is stored even when empty.
    if (type.isEmpty() || data.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("查验结果不能为空"));
    m_checkResults.append(QJsonObject{{QStringLiteral("invoicetype"), type},
                                      {QStringLiteral("data"), data},
                                      {QStringLiteral("employeeid"), call.request.field(QStringLiteral("employeeid"))}});
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("发票验证成功"));
}

// Lists the fields of the invoice form for one type. Any type other than IT0, an unknown or empty
// one included, gets the form of an ordinary invoice.
QJsonArray DemoInvoiceDesk::invoiceTemplate(const QString &type)
{
    // A special invoice is checked by its amount; others need their check code.
    const bool special = type == QLatin1String("IT0");
    // For IT0 the seller's tax number is required and the check code is optional; for the others
    // it is the other way round. The totals of the main area cannot be edited. The codes of the
    // amounts appear in both areas, so a field is identified by area and code together.
    return {column("main", "invoice_type", "发票类型", "SELECT", true),
            column("main", "invoice_code", "发票代码", "TEXT", true, true, 12),
            column("main", "invoice_num", "发票号码", "TEXT", true, true, 10),
            column("main", "invoice_date", "开票日期", "DATE", true),
            column("main", "check_code", "校验码", "TEXT", !special, true, 6),
            column("main", "seller_name", "销售方名称", "TEXT", true, true, 100),
            column("main", "seller_payer_num", "销售方纳税人识别号", "TEXT", special, true, 18),
            column("main", "buyer_name", "购买方名称", "TEXT", false, true, 100),
            column("main", "tax_free_amount", "金额合计", "AMOUNT", false, false),
            column("main", "tax_amount", "税额合计", "AMOUNT", false, false),
            column("main", "amount", "价税合计", "AMOUNT", false, false),
            column("detail", "detail_name", "货物或应税劳务名称", "TEXT", true, true, 100),
            column("detail", "tax_free_amount", "金额", "AMOUNT", true, true, 12),
            column("detail", "tax_rate_label", "税率", "SELECT", true),
            column("detail", "tax_amount", "税额", "AMOUNT", false, true, 12),
            column("detail", "amount", "价税合计", "AMOUNT", false, true, 12)};
}
