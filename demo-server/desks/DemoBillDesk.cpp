#include "DemoBillDesk.h"

#include "DemoAccountBook.h"
#include "DemoBackend.h"
#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoFieldFormDesk.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"
#include "RQMoney.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QStringList>
#include <functional>
#include <optional>

namespace {

const QStringList kBillDeskActions = {
    QStringLiteral("qryBillTemplateByBillInfoIdAndBillId"), QStringLiteral("saveBillForDraft"),
    QStringLiteral("submitBillForApprove"), QStringLiteral("saveAttachmentInfoApp"),
    QStringLiteral("deleteAttachmentInfoApp"), QStringLiteral("deleteDraftBillByMainId"),
    QStringLiteral("terminateWorkFlow"), QStringLiteral("queryBillSend"),
    QStringLiteral("getOneKeyRefExpenseList"), QStringLiteral("oneKeyExpenseBill"),
    QStringLiteral("qryTaxOutTemplateApp"), QStringLiteral("saveTaxOutApp"),
    // The option lists the demo bill forms name for their departments and expense types, and
    // the loans a payment writes off.
    QStringLiteral("qryDeptListApp"), QStringLiteral("qryExpenseTypeApp"), QStringLiteral("qryLoanBillListApp"),
};

// Every row of a bill's data, the main row and each line, passed through `change`.
QJsonObject billDeskEachRow(const QJsonObject &data, const std::function<QJsonObject(QJsonObject)> &change)
{
    QJsonObject result = data;
    for (auto it = result.begin(); it != result.end(); ++it) {
        if (it.value().isObject()) {
            it.value() = change(it.value().toObject());
        } else if (it.value().isArray()) {
            QJsonArray rows = it.value().toArray();
            for (qsizetype i = 0; i < rows.size(); ++i) {
                if (rows.at(i).isObject())
                    rows.replace(i, change(rows.at(i).toObject()));
            }
            it.value() = rows;
        }
    }
    return result;
}

// A saved bill's chosen options go back as the server sends them: the name with the id, for
// the columns whose option list this desk serves.
QJsonObject billDeskNamedChoices(const QJsonObject &data, const QJsonArray &areas, const QJsonObject &options)
{
    QHash<QString, QJsonArray> listOfColumn;
    for (const QJsonValue &area : areas) {
        for (const QJsonValue &column : area.toObject().value(QLatin1String("AREA_COLUMNS")).toArray()) {
            QString action = column.toObject().value(QLatin1String("COL_SELECT_URL")).toString();
            action.remove(QStringLiteral(".ajax"));
            if (options.contains(action))
                listOfColumn.insert(column.toObject().value(QLatin1String("COL_CODE")).toString(), options.value(action).toArray());
        }
    }
    auto named = [&listOfColumn](QJsonObject row) {
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (!it.value().isString() || !listOfColumn.contains(it.key()))
                continue;
            for (const QJsonValue &option : listOfColumn.value(it.key())) {
                if (option.toObject().value(QLatin1String("value")).toString() == it.value().toString()) {
                    it.value() = QJsonObject{{QStringLiteral("LABEL"), option.toObject().value(QLatin1String("label"))},
                                             {QStringLiteral("VALUE"), it.value().toString()}};
                    break;
                }
            }
        }
        return row;
    };
    return billDeskEachRow(data, named);
}

QJsonObject billDeskButton(const QString &label, const QString &value)
{
    return QJsonObject{{QStringLiteral("LABEL"), label}, {QStringLiteral("VALUE"), value}};
}

// The colleagues' bills of the workflow fixture, which messages and lists name.
const QString kBillDeskWorkflowFixture = QStringLiteral("approvals/workflow-bills.json");

// A bill the caller may not change: no area and no column is editable, as the server sends the
// rights of a bill in approval, of a finished one and of a colleague's.
QJsonObject billDeskReadOnly(QJsonObject reply)
{
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        area.insert(QStringLiteral("AREA_ISEDIT"), false);
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QJsonObject column = columns.at(c).toObject();
            column.insert(QStringLiteral("COL_ISEDIT"), false);
            columns.replace(c, column);
        }
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    return reply;
}

// The status column of a bill: its code and name (the client shows the name with its icon).
QJsonObject billDeskStatus(const QString &status)
{
    QString code = QStringLiteral("1");
    QString name = QStringLiteral("审批中");
    if (status == QLatin1String("draft")) {
        code = QStringLiteral("0");
        name = QStringLiteral("待处理");
    } else if (status == QLatin1String("approved") || status == QLatin1String("finished")) {
        code = QStringLiteral("2");
        name = QStringLiteral("审批结束");
    } else if (status == QLatin1String("terminated")) {
        code = QStringLiteral("3");
        name = QStringLiteral("已终止");
    }
    return QJsonObject{{QStringLiteral("LABEL"), name}, {QStringLiteral("VALUE"), code}};
}

// Cents of an amount (a number or its text); none when it is no amount or lies past the cap.
std::optional<qint64> billDeskCents(const QJsonValue &value)
{
    const std::optional<RQMoney> amount = RQMoney::fromJson(value);
    return amount ? std::optional<qint64>(amount->cents()) : std::nullopt;
}

QJsonArray billDeskRows(const QJsonValue &value)
{
    if (value.isObject())
        return QJsonArray{value};
    return value.toArray();
}

QString billDeskText(const QJsonValue &value)
{
    return value.isDouble() ? QString::number(value.toDouble(), 'g', 17) : value.toString();
}

// A stored bill's rows as the template reply hands them back: plain values as they were sent.
QJsonObject billDeskMainRow(const QJsonObject &data)
{
    const QJsonArray mains = billDeskRows(data.value(QLatin1String("main")));
    return mains.isEmpty() ? QJsonObject() : mains.first().toObject();
}

// The area of the form that holds the column; empty when none does.
QString billDeskAreaOfColumn(const QJsonArray &areas, const QString &code)
{
    for (const QJsonValue &area : areas) {
        for (const QJsonValue &column : area.toObject().value(QLatin1String("AREA_COLUMNS")).toArray()) {
            if (column.toObject().value(QLatin1String("COL_CODE")).toString() == code)
                return area.toObject().value(QLatin1String("AREA_CODE")).toString();
        }
    }
    return QString();
}

// The bill's summary ("main_remark"), wherever its form keeps it: the main row or the remark row.
QString billDeskSummary(const QJsonObject &data)
{
    for (const char *area : {"main", "remark"}) {
        const QJsonArray rows = billDeskRows(data.value(QLatin1String(area)));
        const QString summary = rows.isEmpty() ? QString() : billDeskText(rows.first().toObject().value(QLatin1String("main_remark")));
        if (!summary.isEmpty())
            return summary;
    }
    return QString();
}

// The bills the workflow desk seeds carry a list entry's summary instead of form values: turn it
// into the form's values (main row, one line per expense) so that the bill opens filled in.
QJsonObject billDeskSeededData(const QJsonObject &summary, const QJsonArray &areas)
{
    auto choice = [](const QJsonValue &label, const QJsonValue &value) {
        return QJsonObject{{QStringLiteral("LABEL"), label}, {QStringLiteral("VALUE"), value}};
    };
    QJsonObject main{
        {QStringLiteral("main_reqUser"), choice(summary.value(QLatin1String("reqUser")), summary.value(QLatin1String("reqUserId")))},
        {QStringLiteral("main_reqDept"), choice(summary.value(QLatin1String("deptName")), summary.value(QLatin1String("reqDept")))},
        {QStringLiteral("main_billDate"), billDeskText(summary.value(QLatin1String("createTime"))).left(10)},
        {QStringLiteral("main_remark"), summary.value(QLatin1String("memo"))},
        {QStringLiteral("main_originalCurrencySum"), summary.value(QLatin1String("amount"))},
    };
    // Lines go to the form's detail area, or to its loan area on a loan form.
    QString lineArea = QStringLiteral("lend");
    for (const QJsonValue &area : areas) {
        if (area.toObject().value(QLatin1String("AREA_CODE")).toString() == QLatin1String("detail"))
            lineArea = QStringLiteral("detail");
    }
    const bool detail = lineArea == QLatin1String("detail");
    QJsonArray lines;
    const QJsonArray expenses = summary.value(QLatin1String("detail")).toArray();
    for (qsizetype i = 0; i < expenses.size(); ++i) {
        const QJsonObject expense = expenses.at(i).toObject();
        const QJsonValue subject = expense.value(QLatin1String("subject"));
        QJsonObject line{{lineArea + QStringLiteral("_no"), QString::number(i + 1)},
                         {lineArea + QStringLiteral("_originalCurrencySum"), expense.value(QLatin1String("originalCurrencySum"))}};
        if (detail)
            line.insert(QStringLiteral("detail_expenseType"), choice(subject, subject));
        else
            line.insert(QStringLiteral("lend_purpose"), subject);
        lines.append(line);
    }
    QJsonObject data{{QStringLiteral("main"), main}, {lineArea, lines}};
    // A form that keeps the summary in its remark row gets it there.
    const QString summaryArea = billDeskAreaOfColumn(areas, QStringLiteral("main_remark"));
    if (!summaryArea.isEmpty() && summaryArea != QLatin1String("main")) {
        main.remove(QStringLiteral("main_remark"));
        data.insert(QStringLiteral("main"), main);
        data.insert(summaryArea, QJsonObject{{QStringLiteral("main_remark"), summary.value(QLatin1String("memo"))}});
    }
    // A form that pays pays the applicant the whole amount, so that its amounts agree.
    for (const QJsonValue &area : areas) {
        if (area.toObject().value(QLatin1String("AREA_CODE")).toString() == QLatin1String("payment"))
            data.insert(QStringLiteral("payment"),
                        QJsonArray{QJsonObject{{QStringLiteral("payment_no"), QStringLiteral("1")},
                                               {QStringLiteral("payment_receiveName"), main.value(QLatin1String("main_reqUser"))},
                                               {QStringLiteral("payment_originalCurrencySum"), summary.value(QLatin1String("amount"))}}});
    }
    return data;
}

// The names of the options a bill's rows show, by column code and value: what a client sends
// back as the bare value is named again when the bill is served next.
QJsonObject billDeskChoiceNames(const QJsonObject &data, QJsonObject names = QJsonObject())
{
    for (auto area = data.begin(); area != data.end(); ++area) {
        for (const QJsonValue &row : billDeskRows(area.value())) {
            const QJsonObject columns = row.toObject();
            for (auto it = columns.begin(); it != columns.end(); ++it) {
                const QJsonObject choice = it.value().toObject();
                const QString value = billDeskText(choice.value(QLatin1String("VALUE")));
                const QString label = billDeskText(choice.value(QLatin1String("LABEL")));
                if (value.isEmpty() || label.isEmpty())
                    continue;
                QJsonObject known = names.value(it.key()).toObject();
                known.insert(value, label);
                names.insert(it.key(), known);
            }
        }
    }
    return names;
}

QJsonObject billDeskWithNames(const QJsonObject &data, const QJsonObject &names)
{
    auto named = [&names](QJsonObject row) {
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (!it.value().isString())
                continue;
            const QJsonValue label = names.value(it.key()).toObject().value(it.value().toString());
            if (label.isString())
                it.value() = QJsonObject{{QStringLiteral("LABEL"), label}, {QStringLiteral("VALUE"), it.value().toString()}};
        }
        return row;
    };
    return billDeskEachRow(data, named);
}

// The documents a seeded bill counts among its attachments: files a colleague added on a
// computer, which the phone lists and previews.
QJsonArray billDeskSeededDocuments(const QJsonObject &summary, const QString &baseUrl)
{
    static const struct {
        const char *name;
        const char *type;
    } kDocuments[] = {{"行程单.pdf", "application/pdf"}, {"会议议程.docx", "application/msword"}, {"合同扫描件.zip", "application/zip"}};
    QJsonArray documents;
    const int count = summary.value(QLatin1String("attachmentCount")).toInt();
    for (int i = 0; i < count; ++i) {
        const auto &document = kDocuments[i % 3];
        const QString name = QString::fromUtf8(document.name);
        documents.append(QJsonObject{{QStringLiteral("name"), name},
                                     {QStringLiteral("fileType"), QString::fromLatin1(document.type)},
                                     {QStringLiteral("code"), name.section(QLatin1Char('.'), -1)},
                                     {QStringLiteral("url"), baseUrl + QStringLiteral("/documents/") + name}});
    }
    return documents;
}

// The colleagues' finished applications the related-bill lookup lists: the server keeps them
// with the corporation's bills, so they open (read-only) from the lookup like any other bill.
const QString kBillDeskRelatedBills = QStringLiteral("lookups/related-bills.json");

std::optional<DemoBillLedger::Bill> billDeskRelatedBill(const DemoDeskCall &call, const QString &billId)
{
    for (const QJsonValue &value : call.fixtures.object(kBillDeskRelatedBills).value(QLatin1String("bills")).toArray()) {
        const QJsonObject related = value.toObject();
        if (related.value(QLatin1String("billId")).toString() != billId)
            continue;
        QJsonArray lines;
        QString firstDay;
        QString remark;
        for (const QJsonValue &line : related.value(QLatin1String("detailInfo")).toArray()) {
            const QJsonObject source = line.toObject().value(QLatin1String("sourceInfo")).toObject();
            lines.append(QJsonObject{{QStringLiteral("subject"), source.value(QLatin1String("detail_costType_label"))},
                                     {QStringLiteral("originalCurrencySum"), source.value(QLatin1String("detail_originalCurrencySum"))}});
            if (firstDay.isEmpty())
                firstDay = source.value(QLatin1String("detail_billingtime")).toString();
            if (remark.isEmpty())
                remark = source.value(QLatin1String("detail_remark")).toString();
        }
        DemoBillLedger::Bill bill;
        bill.mainId = billId;
        bill.billNo = related.value(QLatin1String("billNo")).toString();
        bill.billInfoId = QStringLiteral("SQ001");
        bill.corpId = call.corpId;
        bill.status = QStringLiteral("finished");
        // A list entry's summary, which the template reply turns into the form's values.
        bill.data = QJsonObject{{QStringLiteral("billName"), QStringLiteral("出差申请单")},
                                {QStringLiteral("amount"), related.value(QLatin1String("originalCurrencySum"))},
                                {QStringLiteral("memo"), remark},
                                {QStringLiteral("reqUser"), related.value(QLatin1String("requserId"))},
                                {QStringLiteral("reqUserId"), related.value(QLatin1String("requserId"))},
                                {QStringLiteral("deptName"), related.value(QLatin1String("reqDept"))},
                                {QStringLiteral("reqDept"), related.value(QLatin1String("reqDept"))},
                                {QStringLiteral("createTime"), firstDay},
                                {QStringLiteral("detail"), lines}};
        return bill;
    }
    return std::nullopt;
}

} // namespace

bool DemoBillDesk::handles(const QString &action) const
{
    return kBillDeskActions.contains(action);
}

void DemoBillDesk::reset()
{
    m_attachments = QJsonArray();
    m_attachmentCounter = 0;
}

QString DemoBillDesk::templateFixture(const QString &billInfoId)
{
    // The bill-type grid's reimbursement, loan and application types share these forms.
    // The seeded bills of the workflow desk (types "BT-…") open on the closest of them.
    // The daily reimbursement keeps each line's invoice code, number and date on the line itself.
    if (billInfoId == QLatin1String("BI005"))
        return QStringLiteral("bills/daily-reimbursement.json");
    if (billInfoId == QLatin1String("BX001") || billInfoId == QLatin1String("BI006")
        || billInfoId.startsWith(QLatin1String("BT-3")))
        return QStringLiteral("bills/travel-reimbursement.json");
    if (billInfoId == QLatin1String("JK001") || billInfoId == QLatin1String("BI008") || billInfoId.startsWith(QLatin1String("BT-4"))
        || billInfoId.startsWith(QLatin1String("BT-5")))
        return QStringLiteral("bills/loan.json");
    if (billInfoId == QLatin1String("SQ001") || billInfoId == QLatin1String("BI001") || billInfoId == QLatin1String("BI002")
        || billInfoId.startsWith(QLatin1String("BT-1")))
        return QStringLiteral("bills/application.json");
    return QString();
}

QJsonObject DemoBillDesk::answer(const DemoDeskCall &call)
{
    if (call.action == QLatin1String("qryBillTemplateByBillInfoIdAndBillId"))
        return billTemplate(call);
    if (call.action == QLatin1String("saveBillForDraft"))
        return saveOrSubmit(call, false);
    if (call.action == QLatin1String("submitBillForApprove"))
        return saveOrSubmit(call, true);
    if (call.action == QLatin1String("saveAttachmentInfoApp"))
        return saveAttachmentInfo(call);
    if (call.action == QLatin1String("deleteAttachmentInfoApp"))
        return deleteAttachmentInfo(call);
    return billAction(call);
}

// The name an account goes by in a corporation; empty for an unknown one.
static QString billDeskUserName(const DemoDeskCall &call, const QString &loginName, const QString &corpId)
{
    const DemoAccountBook::Account *account = call.backend.accounts().account(loginName);
    const DemoAccountBook::Corporation *corporation = account ? account->corporation(corpId) : nullptr;
    return corporation ? corporation->userInfo.value(QLatin1String("name")).toString() : QString();
}

// The reply with a new default for the form's column of that code.
static QJsonObject billDeskWithDefault(QJsonObject reply, const QString &code, const QString &label, const QString &value)
{
    QJsonArray areas = reply.value(QLatin1String("TEMPLATE")).toArray();
    for (qsizetype a = 0; a < areas.size(); ++a) {
        QJsonObject area = areas.at(a).toObject();
        QJsonArray columns = area.value(QLatin1String("AREA_COLUMNS")).toArray();
        for (qsizetype c = 0; c < columns.size(); ++c) {
            QJsonObject column = columns.at(c).toObject();
            if (column.value(QLatin1String("COL_CODE")).toString() != code)
                continue;
            column.insert(QStringLiteral("COL_DEFVALUE"), QJsonObject{{QStringLiteral("LABEL"), label}, {QStringLiteral("VALUE"), value}});
            columns.replace(c, column);
        }
        area.insert(QStringLiteral("AREA_COLUMNS"), columns);
        areas.replace(a, area);
    }
    reply.insert(QStringLiteral("TEMPLATE"), areas);
    return reply;
}

// A new bill names the signed-in user as its applicant, as the server does, and its hidden kind
// column the kind it was asked for, so that its save files it as that kind.
static QJsonObject billDeskNewBill(QJsonObject reply, const DemoDeskCall &call, const QString &billInfoId)
{
    reply = billDeskWithDefault(reply, QStringLiteral("main_typeId"), reply.value(QLatin1String("BILLNAME")).toString(), billInfoId);
    const QString name = billDeskUserName(call, call.loginName, call.corpId);
    return name.isEmpty() ? reply : billDeskWithDefault(reply, QStringLiteral("main_reqUser"), name, call.loginName);
}

// A bill filed on a field list shows on the template of its kind.
QString DemoBillDesk::fixtureOf(const DemoBillLedger::Bill &bill)
{
    const QString fixture = templateFixture(bill.billInfoId);
    if (!fixture.isEmpty() || !bill.data.value(QLatin1String("fieldForm")).toBool())
        return fixture;
    static const QHash<QString, QString> kTemplateOfKind = {{QStringLiteral("1"), QStringLiteral("BI001")},
                                                            {QStringLiteral("3"), QStringLiteral("BI005")},
                                                            {QStringLiteral("4"), QStringLiteral("BI008")},
                                                            {QStringLiteral("5"), QStringLiteral("BI008")},
                                                            {QStringLiteral("10"), QStringLiteral("BI006")}};
    return templateFixture(kTemplateOfKind.value(billDeskText(bill.data.value(QLatin1String("billType")))));
}

// A bill that no template save has filed yet: its values come from its summary.
bool DemoBillDesk::isSeeded(const DemoBillLedger::Bill &bill)
{
    return bill.data.value(QLatin1String("fieldForm")).toBool()
        || (!bill.data.contains(QLatin1String("DATA")) && bill.data.contains(QLatin1String("billName")));
}

QJsonObject DemoBillDesk::billTemplate(const DemoDeskCall &call)
{
    call.bills.seed(call.fixtures.object(kBillDeskWorkflowFixture));
    const QString billId = call.request.field(QStringLiteral("billId"));
    QString billInfoId = call.request.field(QStringLiteral("billInfoId"));
    const DemoBillLedger::Bill *bill = nullptr;
    std::optional<DemoBillLedger::Bill> related;
    if (!billId.isEmpty()) {
        bill = call.bills.find(billId);
        if (!bill && (related = billDeskRelatedBill(call, billId)))
            bill = &*related;
        if (!bill || bill->corpId != call.corpId)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
        billInfoId = bill->billInfoId;
    }
    const bool fieldForm = bill && bill->data.value(QLatin1String("fieldForm")).toBool();
    const QString fixture = bill ? fixtureOf(*bill) : templateFixture(billInfoId);
    if (fixture.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择单据类型"));
    QString error;
    QJsonObject reply = call.fixtures.object(fixture, &error);
    if (!error.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::ServerException, error);
    if (!bill)
        return DemoEnvelope::success(billDeskNewBill(reply, call, billInfoId), QString());
    // The bill goes by the name of its own kind, which the form it shares may not bear.
    const QString ownName = billDeskText(bill->data.value(QLatin1String("billName")));
    if (!ownName.isEmpty())
        reply.insert(QStringLiteral("BILLNAME"), ownName);

    const bool seeded = isSeeded(*bill);
    const QJsonArray templateAreas = reply.value(QLatin1String("TEMPLATE")).toArray();
    QJsonObject data = seeded ? billDeskSeededData(fieldForm ? DemoFieldFormDesk::summaryOf(*bill) : bill->data, templateAreas)
                              : bill->data.value(QLatin1String("DATA")).toObject();
    // A bill filed on a field list comes back with its own rows, not the summary's.
    if (fieldForm)
        data = DemoFieldFormDesk::withOwnRows(*bill, templateAreas, data);
    QJsonArray files;
    for (const QJsonValue &value : data.value(QLatin1String("file")).toArray()) {
        QJsonObject file = value.toObject();
        const QString address = billDeskText(file.value(QLatin1String("fileUrl")));
        // Photos travel by their stored code; the reply hands back their address.
        if (!address.contains(QLatin1Char('/'))) {
            file.insert(QStringLiteral("id"), address);
            file.insert(QStringLiteral("fileUrl"), call.backend.baseUrl() + DemoBackend::StorageFilesPath + address);
            file.insert(QStringLiteral("url"), file.value(QLatin1String("fileUrl")));
        }
        files.append(file);
    }
    if (seeded) {
        for (const QJsonValue &document : billDeskSeededDocuments(bill->data, call.backend.baseUrl()))
            files.append(document);
    }
    // Pictures linked to the bill afterwards (a re-upload) join the ones its save carried.
    for (const QJsonValue &value : std::as_const(m_attachments)) {
        QJsonObject attachment = value.toObject();
        const QString busId = attachment.value(QLatin1String("busId")).toString();
        if (busId != bill->mainId && busId != bill->billNo)
            continue;
        attachment.insert(QStringLiteral("url"), attachment.value(QLatin1String("fileUrl")));
        files.append(attachment);
    }
    data.remove(QStringLiteral("file"));
    QJsonObject main = billDeskMainRow(data);
    // The applicant travels by login name; the reply names them.
    const QString applicant = billDeskUserName(call, bill->loginName, bill->corpId);
    if (!applicant.isEmpty() && main.value(QLatin1String("main_reqUser")).toString() == bill->loginName)
        main.insert(QStringLiteral("main_reqUser"), QJsonObject{{QStringLiteral("LABEL"), applicant}, {QStringLiteral("VALUE"), bill->loginName}});
    main.insert(QStringLiteral("main_id"), bill->mainId);
    main.insert(QStringLiteral("main_typeId"), bill->billInfoId);
    main.insert(QStringLiteral("main_billNo"), bill->billNo);
    main.insert(QStringLiteral("main_billStatus"), billDeskStatus(bill->status));
    data.insert(QStringLiteral("main"), QJsonArray{main});
    QJsonObject options = call.fixtures.object(QStringLiteral("bills/bill-options.json"));
    // A chosen payee is kept by its id; it goes back named, as the payee list names it.
    QJsonArray payees;
    QJsonArray colleagues;
    const QJsonObject payeeBook = call.fixtures.object(QStringLiteral("lookups/payees.json"));
    for (const char *kind : {"employees", "suppliers"}) {
        for (const QJsonValue &value : payeeBook.value(QLatin1String(kind)).toArray()) {
            const QJsonObject named{{QStringLiteral("label"), value.toObject().value(QLatin1String("name"))},
                                    {QStringLiteral("value"), value.toObject().value(QLatin1String("id"))}};
            payees.append(named);
            if (qstrcmp(kind, "employees") == 0)
                colleagues.append(named);
        }
    }
    options.insert(QStringLiteral("qryPayeeListApp"), payees);
    // So is a colleague chosen as businessman, from the colleagues' list.
    options.insert(QStringLiteral("qryReqUserSelection"), colleagues);
    // What the bill showed named before its last save keeps that name.
    reply.insert(QStringLiteral("DATA"), billDeskWithNames(billDeskNamedChoices(data, reply.value(QLatin1String("TEMPLATE")).toArray(), options),
                                                           bill->data.value(QLatin1String("chosenNames")).toObject()));
    // The actions the caller may take at the bill's node: the applicant's own draft can be saved,
    // submitted, deleted or copied, a bill in approval withdrawn or urged; the approver it waits
    // for agrees, returns it or asks a colleague to sign too. Nobody else has any.
    const bool owner = DemoBillLedger::sameLogin(bill->loginName, call.loginName);
    QJsonArray buttons;
    if (owner && DemoBillLedger::isOpenForChanges(*bill))
        buttons = QJsonArray{billDeskButton(QStringLiteral("保存"), QStringLiteral("billSave")),
                             billDeskButton(QStringLiteral("提交"), QStringLiteral("billSubmit")),
                             billDeskButton(QStringLiteral("删除"), QStringLiteral("billDelete")),
                             billDeskButton(QStringLiteral("抄送"), QStringLiteral("sendInfo"))};
    else if (DemoBillLedger::isAwaiting(*bill, call.loginName))
        buttons = QJsonArray{billDeskButton(QStringLiteral("同意"), QStringLiteral("wfAgree")),
                             billDeskButton(QStringLiteral("退回"), QStringLiteral("backFlow")),
                             billDeskButton(QStringLiteral("加签"), QStringLiteral("addEndorse"))};
    else if (owner && bill->status == QLatin1String("approving"))
        buttons = QJsonArray{billDeskButton(QStringLiteral("撤回"), QStringLiteral("backOutFlow")),
                             billDeskButton(QStringLiteral("催办"), QStringLiteral("flowReminders"))};
    reply.insert(QStringLiteral("BUTTON"), buttons);
    // Only the applicant changes a bill, and only outside the workflow.
    if (!owner || !DemoBillLedger::isOpenForChanges(*bill))
        reply = billDeskReadOnly(reply);
    reply.insert(QStringLiteral("FILE"), files);
    // A bill that opened has nothing to say: the client keeps what it showed before.
    return DemoEnvelope::success(reply, QString());
}

QJsonObject DemoBillDesk::saveOrSubmit(const DemoDeskCall &call, bool submit)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(call.request.field(QStringLiteral("billData")).toUtf8(), &parseError);
    if (!document.isObject())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据数据格式不正确"));
    const QJsonObject billData = document.object();
    for (const char *key : {"TEMPLATE", "CHECK_SETTING", "BUTTON"}) {
        if (billData.contains(QLatin1String(key)))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据数据不应包含%1").arg(QLatin1String(key)));
    }
    const QJsonObject data = billData.value(QLatin1String("DATA")).toObject();
    if (!data.value(QLatin1String("file")).isArray())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据数据不完整"));
    const QJsonObject main = billDeskMainRow(data);
    if (main.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据缺少主表信息"));

    // The form names the bill by its hidden columns: its id once saved, its kind from the start.
    const QString mainId = billDeskText(main.value(QLatin1String("main_id")));
    DemoBillLedger::Bill bill;
    bill.billInfoId = billDeskText(main.value(QLatin1String("main_typeId")));
    if (mainId.isEmpty() && templateFixture(bill.billInfoId).isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据数据不完整"));
    if (!mainId.isEmpty()) {
        call.bills.seed(call.fixtures.object(kBillDeskWorkflowFixture));
        DemoBillLedger::Bill *existing = call.bills.find(mainId);
        if (!existing || existing->corpId != call.corpId)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
        // The approver's agree inside the bill arrives as a submit of the bill it was shown.
        if (DemoBillLedger::isAwaiting(*existing, call.loginName))
            return submit ? agree(call, *existing)
                          : DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("审批中的单据不能保存"));
        if (!DemoBillLedger::sameLogin(existing->loginName, call.loginName))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter,
                                         submit ? QStringLiteral("只有申请人可以提交此单据") : QStringLiteral("只有申请人可以保存此单据"));
        if (!DemoBillLedger::isOpenForChanges(*existing))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据已提交，不能修改"));
        bill = *existing;
    }

    if (submit) {
        const std::optional<qint64> amount = billDeskCents(main.value(QLatin1String("main_originalCurrencySum")));
        if (!amount || *amount <= 0)
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据金额必须大于0"));
        if (data.contains(QLatin1String("detail"))) {
            RQMoney details;
            for (const QJsonValue &row : billDeskRows(data.value(QLatin1String("detail")))) {
                const qint64 cents = billDeskCents(row.toObject().value(QLatin1String("detail_originalCurrencySum"))).value_or(0);
                details = details.clampedPlus(RQMoney::fromCents(cents));
            }
            if (details.cents() != *amount)
                return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("主表金额与明细金额合计不一致"));
        }
        if (*amount > kWarningCents && call.request.field(QStringLiteral("isPassWarn")) != QLatin1String("Y")) {
            QJsonObject refused = DemoEnvelope::failure(QStringLiteral("AP2001"), QStringLiteral("单据存在预警信息"));
            refused.insert(QStringLiteral("warnList"),
                           QJsonArray{QJsonObject{{QStringLiteral("message"),
                                                   QStringLiteral("单据金额超过5000.00元，超出差旅标准，是否继续提交？")},
                                                  {QStringLiteral("type"), QStringLiteral("standardAlertFlag")}}});
            return refused;
        }
    }

    bill.loginName = call.loginName;
    bill.corpId = call.corpId;
    bill.status = submit ? QStringLiteral("approving") : QStringLiteral("draft");
    QJsonObject stored = billData;
    stored.insert(QStringLiteral("startNodeAddition"), call.request.field(QStringLiteral("startNodeAddition")));
    // The form sends a chosen option by its value alone: keep the names the bill showed, so
    // that the next load names them again.
    if (!mainId.isEmpty()) {
        QJsonObject names = bill.data.value(QLatin1String("chosenNames")).toObject();
        if (isSeeded(bill)) {
            const QJsonObject form = call.fixtures.object(fixtureOf(bill));
            const bool fieldForm = bill.data.value(QLatin1String("fieldForm")).toBool();
            names = billDeskChoiceNames(billDeskSeededData(fieldForm ? DemoFieldFormDesk::summaryOf(bill) : bill.data,
                                                           form.value(QLatin1String("TEMPLATE")).toArray()),
                                        names);
        }
        stored.insert(QStringLiteral("chosenNames"), names);
    }
    // The lists show the summary as the bill's memo, also when the form keeps it in its remark row.
    stored.insert(QStringLiteral("memo"), billDeskSummary(data));
    bill.data = stored;
    const QString id = call.bills.store(bill);
    QJsonObject reply = DemoEnvelope::success(QJsonObject{{QStringLiteral("main_id"), id},
                                                          {QStringLiteral("billNo"), call.bills.find(id)->billNo}},
                                              submit ? QStringLiteral("提交成功") : QStringLiteral("保存成功"));
    reply.insert(QStringLiteral("main_id"), id);
    return reply;
}

QJsonObject DemoBillDesk::agree(const DemoDeskCall &call, DemoBillLedger::Bill &bill)
{
    const QString name = billDeskUserName(call, call.loginName, call.corpId);
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    const DemoAccountBook::Corporation *corporation = account ? account->corporation(call.corpId) : nullptr;
    const QString employeeId = corporation ? corporation->userInfo.value(QLatin1String("employeeId")).toString() : QString();
    const QString created = bill.data.value(QLatin1String("createTime")).toString();
    DemoBillLedger::addStep(bill, DemoBillLedger::stepOf(name, employeeId, QStringLiteral("complete"), QStringLiteral("财务经理审批"),
                                                         QStringLiteral("同意"),
                                                         created.isEmpty() ? bill.workflow.value(QLatin1String("createTime")).toString()
                                                                           : created,
                                                         QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    DemoBillLedger::finishTask(bill, call.loginName, QStringLiteral("approved"));
    QJsonObject reply = DemoEnvelope::success(QJsonObject{{QStringLiteral("main_id"), bill.mainId},
                                                          {QStringLiteral("billNo"), bill.billNo}},
                                              QStringLiteral("审批成功"));
    reply.insert(QStringLiteral("main_id"), bill.mainId);
    return reply;
}

QJsonObject DemoBillDesk::saveAttachmentInfo(const DemoDeskCall &call)
{
    const QString code = call.request.field(QStringLiteral("fileCode"));
    const QString busId = call.request.field(QStringLiteral("busId"));
    bool stored = false;
    for (const DemoBackend::StoredFile &file : call.backend.storedFiles())
        stored = stored || file.code == code;
    if (!stored)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("文件不存在"));
    if (busId.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("缺少业务编号"));
    const QString id = QStringLiteral("ATT%1").arg(++m_attachmentCounter, 6, 10, QLatin1Char('0'));
    QJsonObject attachment{
        {QStringLiteral("id"), id},
        {QStringLiteral("fileCode"), code},
        {QStringLiteral("busId"), busId},
        {QStringLiteral("busType"), call.request.field(QStringLiteral("busType"))},
        {QStringLiteral("fileType"), call.request.field(QStringLiteral("fileType"))},
        {QStringLiteral("fileSize"), call.request.field(QStringLiteral("fileSize"))},
        {QStringLiteral("fileIndex"), call.request.field(QStringLiteral("fileIndex"))},
        {QStringLiteral("name"), call.request.field(QStringLiteral("name"))},
        {QStringLiteral("loginName"), call.loginName},
        {QStringLiteral("fileUrl"), call.backend.baseUrl() + DemoBackend::StorageFilesPath + code},
    };
    m_attachments.append(attachment);
    // A field-list bill serves its pictures with its form: they are kept on the bill itself.
    for (DemoBillLedger::Bill *bill : call.bills.billsOf(call.loginName)) {
        if ((bill->billNo == busId || bill->mainId == busId) && bill->data.value(QLatin1String("fieldForm")).toBool()) {
            QJsonArray images = bill->data.value(QLatin1String("images")).toArray();
            QJsonObject image = attachment;
            image.insert(QStringLiteral("url"), attachment.value(QLatin1String("fileUrl")));
            images.append(image);
            bill->data.insert(QStringLiteral("images"), images);
        }
    }
    return DemoEnvelope::success(attachment, QStringLiteral("保存成功"));
}

QJsonObject DemoBillDesk::deleteAttachmentInfo(const DemoDeskCall &call)
{
    const QStringList codes = call.request.field(QStringLiteral("fileCode")).split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (codes.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("缺少附件编号"));
    const QString busId = call.request.field(QStringLiteral("busId"));
    QJsonArray kept;
    int removed = 0;
    for (const QJsonValue &value : std::as_const(m_attachments)) {
        const QJsonObject attachment = value.toObject();
        const bool match = (codes.contains(attachment.value(QLatin1String("id")).toString())
                            || codes.contains(attachment.value(QLatin1String("fileCode")).toString()))
            && attachment.value(QLatin1String("busId")).toString() == busId
            && attachment.value(QLatin1String("loginName")).toString() == call.loginName;
        if (match)
            ++removed;
        else
            kept.append(attachment);
    }
    m_attachments = kept;
    // A field-list bill's pictures are kept on the bill: they go from there as well.
    for (DemoBillLedger::Bill *bill : call.bills.billsOf(call.loginName)) {
        if ((bill->billNo != busId && bill->mainId != busId) || !bill->data.value(QLatin1String("fieldForm")).toBool())
            continue;
        QJsonArray images;
        for (const QJsonValue &value : bill->data.value(QLatin1String("images")).toArray()) {
            const QJsonObject image = value.toObject();
            if (codes.contains(image.value(QLatin1String("id")).toString())
                || codes.contains(image.value(QLatin1String("fileCode")).toString()))
                continue;
            images.append(image);
        }
        bill->data.insert(QStringLiteral("images"), images);
    }
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("deleted"), removed}}, QStringLiteral("删除成功"));
}

// The input-tax transfer form of a detail line. A form whose column names the bill and the
// line ("main_id", "detail_no") works on that line of a saved bill: its tax is the line's tax,
// and a save writes the amount into the line's "detail_taxOut". A column that names neither
// gets a sample form.
QJsonObject DemoBillDesk::taxOut(const DemoDeskCall &call)
{
    const bool save = call.action == QLatin1String("saveTaxOutApp");
    auto column = [](const char *code, const char *name, bool edit) {
        return QJsonObject{{QStringLiteral("COL_CODE"), QLatin1String(code)}, {QStringLiteral("COL_NAME"), QString::fromUtf8(name)},
                           {QStringLiteral("COL_TYPE"), QStringLiteral("AMOUNT")}, {QStringLiteral("COL_ISEDIT"), edit}};
    };
    const QJsonArray fields{column("taxAmount", "税额", false), column("taxOutAmount", "转出金额", true)};
    const std::optional<qint64> out = billDeskCents(call.request.field(QStringLiteral("taxOutAmount")));
    if (!call.request.hasField(QStringLiteral("main_id"))) {
        if (save)
            return !out || *out < 0 ? DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请填写转出金额"))
                                    : DemoEnvelope::success(QJsonValue(), QStringLiteral("保存成功"));
        return DemoEnvelope::success(
            QJsonObject{{QStringLiteral("SAVEURL"), QStringLiteral("saveTaxOutApp.ajax?detailId=%1").arg(call.request.field(QStringLiteral("detail_id")))},
                        {QStringLiteral("DATA"), QJsonObject{{QStringLiteral("taxAmount"), QStringLiteral("6.00")},
                                                              {QStringLiteral("taxMoney"), QStringLiteral("6.00")}}},
                        {QStringLiteral("TEMPLATE"), fields}},
            QStringLiteral("查询成功"));
    }
    const QString mainId = call.request.field(QStringLiteral("main_id"));
    const QString lineNo = call.request.field(QStringLiteral("detail_no"));
    if (mainId.isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请先保存单据"));
    DemoBillLedger::Bill *bill = call.bills.find(mainId);
    if (!bill || bill->corpId != call.corpId || !DemoBillLedger::sameLogin(bill->loginName, call.loginName))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    // Only lines this desk filed from a template save are known by their number.
    QJsonObject data = bill->data.value(QLatin1String("DATA")).toObject();
    QJsonArray lines = billDeskRows(data.value(QLatin1String("detail")));
    qsizetype index = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (billDeskText(lines.at(i).toObject().value(QLatin1String("detail_no"))) == lineNo)
            index = i;
    }
    if (index < 0 || bill->data.value(QLatin1String("fieldForm")).toBool())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请先保存单据"));
    QJsonObject line = lines.at(index).toObject();
    const QString tax = RQMoney::fromCents(billDeskCents(line.value(QLatin1String("detail_taxmoney"))).value_or(0)).toText();
    if (!save) {
        return DemoEnvelope::success(
            QJsonObject{{QStringLiteral("SAVEURL"), QStringLiteral("saveTaxOutApp.ajax?main_id=%1&detail_no=%2")
                                                        .arg(mainId, lineNo)},
                        {QStringLiteral("DATA"), QJsonObject{{QStringLiteral("taxAmount"), tax},
                                                              {QStringLiteral("taxMoney"), tax},
                                                              {QStringLiteral("taxOutAmount"), billDeskText(line.value(QLatin1String("detail_taxOut")))}}},
                        {QStringLiteral("TEMPLATE"), fields}},
            QStringLiteral("查询成功"));
    }
    if (!out || *out < 0)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请填写转出金额"));
    if (*out > billDeskCents(line.value(QLatin1String("detail_taxmoney"))).value_or(0))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("金额必须小于等于税额"));
    if (!DemoBillLedger::isOpenForChanges(*bill))
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据已提交，不能修改"));
    line.insert(QStringLiteral("detail_taxOut"), RQMoney::fromCents(*out).toText());
    lines.replace(index, line);
    data.insert(QStringLiteral("detail"), lines);
    bill->data.insert(QStringLiteral("DATA"), data);
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("保存成功"));
}

QJsonObject DemoBillDesk::billAction(const DemoDeskCall &call)
{
    if (call.action == QLatin1String("queryBillSend")) {
        if (call.request.field(QStringLiteral("ids")).isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择抄送人"));
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("抄送成功"));
    }
    if (call.action == QLatin1String("qryDeptListApp") || call.action == QLatin1String("qryExpenseTypeApp")
        || call.action == QLatin1String("qryLoanBillListApp")) {
        QString error;
        const QJsonObject options = call.fixtures.object(QStringLiteral("bills/bill-options.json"), &error);
        if (!error.isEmpty())
            return DemoEnvelope::failure(DemoEnvelope::ServerException, error);
        return DemoEnvelope::success(options.value(call.action), QStringLiteral("查询成功"));
    }
    if (call.action == QLatin1String("qryTaxOutTemplateApp") || call.action == QLatin1String("saveTaxOutApp"))
        return taxOut(call);
    if (call.action == QLatin1String("getOneKeyRefExpenseList")) {
        return DemoEnvelope::success(QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("BX001")},
                                                            {QStringLiteral("billname"), QStringLiteral("差旅费报销单")},
                                                            {QStringLiteral("billtype"), QStringLiteral("3")},
                                                            {QStringLiteral("bills"), QStringLiteral("BX")}}},
                                     QStringLiteral("查询成功"));
    }
    const QString mainId = call.request.field(call.action == QLatin1String("oneKeyExpenseBill") ? QStringLiteral("billId")
                                                                                                 : QStringLiteral("main_id"));
    DemoBillLedger::Bill *bill = call.bills.find(mainId);
    if (!bill || bill->loginName != call.loginName || bill->corpId != call.corpId)
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("单据不存在"));
    if (call.action == QLatin1String("deleteDraftBillByMainId")) {
        if (bill->status != QLatin1String("draft"))
            return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("只能删除草稿"));
        call.bills.remove(mainId);
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    }
    if (call.action == QLatin1String("terminateWorkFlow")) {
        bill->status = QStringLiteral("finished");
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("终止成功"));
    }
    // One-key expense: a new reimbursement draft that starts from this bill.
    DemoBillLedger::Bill fresh;
    fresh.billInfoId = call.request.field(QStringLiteral("billtypeid"));
    if (templateFixture(fresh.billInfoId).isEmpty())
        return DemoEnvelope::failure(DemoEnvelope::BadParameter, QStringLiteral("请选择单据类型"));
    fresh.loginName = call.loginName;
    fresh.corpId = call.corpId;
    fresh.status = QStringLiteral("draft");
    fresh.data = QJsonObject{{QStringLiteral("DATA"), QJsonObject{{QStringLiteral("main"), QJsonArray{QJsonObject()}}}}};
    return DemoEnvelope::success(call.bills.store(fresh), QStringLiteral("生成成功"));
}
