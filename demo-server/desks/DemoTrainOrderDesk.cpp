/*
 * Turns the ticket nodes inside an employee's trip plans into a flat, paged list of orders. A
 * request first passes through seed(), which files a plan of demo tickets through the backend the
 * way a client would, and then through pageOfOrders(), which asks the backend for the employee's
 * plans and merges the plan header with each node. Orders are built anew for each request; the
 * state kept between calls is the set of logins already seeded. pageOfOrders() is static and does
 * no seeding, so that it can also serve another node list.
 */
#include "DemoTrainOrderDesk.h"

#include "DemoBackend.h"
#include "DemoBillLedger.h"
#include "DemoEnvelope.h"
#include "DemoHttpRequest.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QString kListPlans = QStringLiteral("queryTripPlanListApp");
const QString kCreatePlan = QStringLiteral("creatTripPlanApp");
// pageOfOrders() strips these lists from the plan header before merging; a list missing here would
// be copied whole into each order of the plan.
const QStringList kNodeLists = {QStringLiteral("flightinfoList"), QStringLiteral("hotelinfoList"), QStringLiteral("carinfoList"),
                                QStringLiteral("trainList"), QStringLiteral("otherList")};

QString dayText(int fromToday)
{
    return QDate::currentDate().addDays(fromToday).toString(QStringLiteral("yyyy-MM-dd"));
}

// The seat name is Chinese text and has to be decoded as UTF-8, while the other strings are plain
// Latin-1.
struct SeedTicket {
    const char *trainNumber;
    int day;
    const char *begin;
    const char *end;
    double price;
    const char *orderType;
    const char *seat;
    const char *seatCode;
};

} // namespace

// Narrower than handles(), which looks at the action alone: an order query with another querytype
// is turned down here.
bool DemoTrainOrderDesk::takes(const QString &action, const DemoHttpRequest &request) const
{
    return action == OrderListAction && request.field(QStringLiteral("querytype")) == TrainQueryType;
}

void DemoTrainOrderDesk::seed(const DemoDeskCall &call)
{
    if (call.loginName.isEmpty() || m_seeded.contains(call.loginName))
        return;
    // Noted before the filing, so that a login is seeded at most once until reset(), whatever the
    // filing answers.
    m_seeded.insert(call.loginName);
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    // A login without an account or a corporation gives an empty object, and the fields read from
    // it below become empty text.
    const QJsonObject user = account && !account->corporations.isEmpty() ? account->corporations.first().userInfo : QJsonObject();
    // section() keeps what follows the scheme separator, so the link begins with the host; each
    // ticket later appends its train number.
    const QString rules = call.backend.baseUrl().section(QStringLiteral("://"), 1) + QStringLiteral("/train-rules.html?trainnumber=");
    const SeedTicket tickets[] = {
        {"G101", 3, "07:00", "11:28", 553, "", "二等座", "edz"},
        {"G1", 4, "09:00", "13:28", 933, "G", "一等座", "ydz"},
        {"G103", -1, "07:20", "12:53", 553, "", "二等座", "edz"},
    };
    QJsonArray nodes;
    int seat = 0;
    for (const SeedTicket &ticket : tickets) {
        // Counted from 1, this gives each ticket its own coach, seat and ticket number: the first
        // gets coach 04, seat 4F and a ticket number ending in 001, the second coach 05, seat 8F
        // and 002.
        ++seat;
        const QString number = QString::fromLatin1(ticket.trainNumber);
        const QString day = dayText(ticket.day);
        // The day without dashes goes whole into the order id, while mid(2) cuts the century off
        // for the ticket number.
        const QString compact = QString(day).remove(QLatin1Char('-'));
        nodes.append(QJsonObject{
            {QStringLiteral("itemrecordid"), QStringLiteral("SEED-TRAIN-%1-%2").arg(call.loginName, number)},
            {QStringLiteral("trainnumber"), number},
            {QStringLiteral("trainleveltype"), QStringLiteral("G")},
            {QStringLiteral("fromcityname"), QStringLiteral("北京")},
            {QStringLiteral("tocityname"), QStringLiteral("上海")},
            {QStringLiteral("fromstationname"), QStringLiteral("北京南")},
            {QStringLiteral("tostationname"), QStringLiteral("上海虹桥")},
            {QStringLiteral("fromcitycode"), QStringLiteral("BJP")},
            {QStringLiteral("fromstationcode"), QStringLiteral("VNP")},
            {QStringLiteral("tocitycode"), QStringLiteral("SHH")},
            {QStringLiteral("tostationcode"), QStringLiteral("AOH")},
            {QStringLiteral("trainstartdate"), day},
            {QStringLiteral("begintime"), QString::fromLatin1(ticket.begin)},
            {QStringLiteral("endtime"), QString::fromLatin1(ticket.end)},
            {QStringLiteral("arrivedays"), QStringLiteral("0")},
            {QStringLiteral("runtime"), QStringLiteral("4:28")},
            {QStringLiteral("price"), ticket.price},
            {QStringLiteral("orderfee"), QStringLiteral("5")},
            {QStringLiteral("zwname"), QString::fromUtf8(ticket.seat)},
            {QStringLiteral("zwcode"), QString::fromLatin1(ticket.seatCode)},
            {QStringLiteral("traintype"), QString::fromUtf8(ticket.seat) == QStringLiteral("一等座") ? QStringLiteral("4") : QStringLiteral("5")},
            {QStringLiteral("cxin"), QStringLiteral("0%1车%2F号").arg(seat + 3).arg(seat * 4)},
            {QStringLiteral("ordertype"), QString::fromLatin1(ticket.orderType)},
            {QStringLiteral("orderstatus"), 4},
            {QStringLiteral("orderid"), QStringLiteral("TR%1%2").arg(compact, number)},
            {QStringLiteral("ticketno"), QStringLiteral("E%1%2").arg(compact.mid(2)).arg(seat, 3, 10, QLatin1Char('0'))},
            {QStringLiteral("rflag"), QStringLiteral("N")},
            {QStringLiteral("passengername"), user.value(QLatin1String("name")).toString()},
            {QStringLiteral("personloginname"), call.loginName},
            // The traveller's identity card, as the ticket was issued on it.
            {QStringLiteral("idcard"), user.value(QLatin1String("empIdCardNo")).toString()},
            {QStringLiteral("passporttypeseid"), QStringLiteral("6")},
            {QStringLiteral("orderpersonmobile"), user.value(QLatin1String("empMobileNo")).toString()},
            {QStringLiteral("rule"), rules + number},
        });
    }
    // Shaped like a client's create request, with the nodes as JSON text in traininfo. The plan
    // runs from yesterday to six days ahead and so encloses the tickets at -1, 3 and 4 days. No
    // reqUserId or rankid is sent, so the create action's checks against the employee record do
    // not apply. The billrecordid is fixed per login, which lets that action recognise a plan it
    // already holds instead of filing a second one.
    const DemoHttpRequest filing = DemoHttpRequest::formPost({
        {QStringLiteral("memo"), QStringLiteral("北京—上海 项目启动会")},
        {QStringLiteral("tbegindate"), dayText(-1)},
        {QStringLiteral("tenddate"), dayText(6)},
        {QStringLiteral("reqUser"), user.value(QLatin1String("name")).toString()},
        {QStringLiteral("deptid"), user.value(QLatin1String("depatementId")).toString()},
        {QStringLiteral("deptname"), user.value(QLatin1String("depatementName")).toString()},
        {QStringLiteral("corpid"), call.corpId},
        {QStringLiteral("corpname"), user.value(QLatin1String("orgName")).toString()},
        {QStringLiteral("billrecordid"), QStringLiteral("SEED-TRAIN-PLAN-%1").arg(call.loginName)},
        {QStringLiteral("traininfo"), QString::fromUtf8(QJsonDocument(nodes).toJson(QJsonDocument::Compact))},
    });
    const QJsonObject filed = call.backend.answerAs(kCreatePlan, filing, call.loginName, call.corpId, this);
    // Approved at once: the tickets were issued before the employee looks at them.
    const QString mainId = filed.value(QLatin1String("rspData")).toObject().value(QLatin1String("billmainid")).toString();
    // The billmainid is the id the ledger gave the bill when the create action stored it. Approval
    // is set on that bill and not on the plan.
    if (DemoBillLedger::Bill *bill = call.bills.find(mainId))
        bill->status = QStringLiteral("approved");
}

QJsonObject DemoTrainOrderDesk::answer(const DemoDeskCall &call)
{
    seed(call);
    return pageOfOrders(call, QStringLiteral("trainList"), this);
}

// Paging is done on the finished orders and not on the plans, since one plan can give several
// orders or none. The plans are therefore fetched and flattened before the page is cut out.
QJsonObject DemoTrainOrderDesk::pageOfOrders(const DemoDeskCall &call, const QString &nodeList, const DemoDesk *asking)
{
    // Missing or unreadable numbers become 0 and are raised to 1, so a request without a pageSize
    // gets one order per page.
    const int pageNum = std::max(1, call.request.field(QStringLiteral("pageNum")).toInt());
    const int pageSize = std::max(1, call.request.field(QStringLiteral("pageSize")).toInt());
    // Query type 0 without a bill number selects the employee's plans whatever their state. The
    // large page size brings them in one reply; without it the list action would stop at 15.
    const DemoHttpRequest ask = DemoHttpRequest::formPost({{QStringLiteral("querytype"), QStringLiteral("0")},
                                                           {QStringLiteral("pageNo"), QStringLiteral("1")},
                                                           {QStringLiteral("pageSize"), QStringLiteral("100000")}});
    const QJsonObject listed = call.backend.answerAs(kListPlans, ask, call.loginName, call.corpId, asking);
    // A reply of another type is a failure and goes back to the client unchanged.
    if (listed.value(QLatin1String("msgType")).toString() != QLatin1String("N"))
        return listed;
    const QJsonArray plans = listed.value(QLatin1String("rspData")).toObject().value(QLatin1String("data")).toArray();
    QJsonArray orders;
    // New plans are appended at the end of the list, so walking backwards puts the newest first;
    // the nodes inside one plan keep their order.
    for (qsizetype p = plans.size() - 1; p >= 0; --p) {
        QJsonObject header = plans.at(p).toObject();
        // Has to be read before the loop below removes this same list from the header.
        const QJsonArray nodes = header.value(nodeList).toArray();
        for (const QString &list : kNodeLists)
            header.remove(list);
        for (const QJsonValue &value : nodes) {
            const QJsonObject node = value.toObject();
            // Items recorded as booked elsewhere are no orders.
            if (node.value(QLatin1String("rflag")).toString() == QLatin1String("Y"))
                continue;
            QJsonObject order = header;
            for (auto it = node.begin(); it != node.end(); ++it) {
                // The plan's reason stays the order's reason, and a header value the node
                // leaves empty (its "billnumber" as the app sent it) stays the plan's.
                if (it.key() == QLatin1String("memo"))
                    continue;
                if (it.value().toVariant().toString().isEmpty() && !header.value(it.key()).toVariant().toString().isEmpty())
                    continue;
                order.insert(it.key(), it.value());
            }
            orders.append(order);
        }
    }
    QJsonArray page;
    // The cast comes before the multiplication so that a huge page number cannot overflow int.
    // Page 2 of size 10 starts at index 10, and a page past the end is an empty success.
    for (qsizetype i = qsizetype(pageNum - 1) * pageSize; i < orders.size() && page.size() < pageSize; ++i)
        page.append(orders.at(i));
    return DemoEnvelope::success(page);
}
