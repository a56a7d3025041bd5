#pragma once

#include "DemoDesk.h"
#include "DemoTravelStandards.h"

#include <QJsonArray>
#include <QList>
#include <optional>
#include <utility>

// The demo employees' trip plans that the trip desks share: the fixture plans
// (fixtures/trips/trip-plans.json) and the plans the application sends, kept in memory, and the
// plan work every desk of a node kind does on them: finding a plan or node of the signed-in
// owner, giving sent nodes their server ids and first states, following the approval workflow
// through the shared bill ledger (approving a plan books and issues its nodes), versions and
// the reply stamp.
class DemoTripPlans
{
public:
    // A kind of node: where a plan keeps it, how a request sends it, how its states go.
    struct NodeKind {
        const char *list;     // the plan's list
        const char *field;    // the request field carrying nodes of the kind
        const char *known;    // the id-list key of "queryBillRecordIdListApp"
        const char *prefix;   // server ids
        int tripType;
        int firstStatus;      // once sent, before approval
        int bookedStatus;     // after approval
        int cancelledStatus;
    };
    static const QList<NodeKind> &kinds();
    static const NodeKind &kindOfList(const QString &list);

    // Plan index and node index.
    using NodeAt = std::pair<qsizetype, qsizetype>;

    // Loads the plans on first use and brings their states up to their bills in the workflow;
    // false when the fixtures cannot be read.
    bool ready(const DemoDeskCall &call);
    void reset();

    QJsonArray &plans() { return m_plans; }
    const QJsonObject &carCosts() const { return m_carCosts; }
    const QJsonObject &form() const { return m_form; }
    const DemoTravelStandards &standards() const { return m_standards; }

    // The signed-in user's node of a list whose "orderid" matches.
    std::optional<NodeAt> findNode(const QString &loginName, const QString &list, const QString &orderId) const;
    // The same by the node's "id" or "billnum".
    std::optional<NodeAt> findNodeById(const QString &loginName, const QString &list, const QString &id) const;
    QJsonObject node(NodeAt at, const QString &list) const;
    void setNodeField(NodeAt at, const QString &list, const QString &key, const QJsonValue &value);
    std::optional<qsizetype> findPlan(const QString &loginName, const QString &key, const QString &value) const;
    QJsonObject employeeOf(const DemoDeskCall &call) const;
    // The node lists of a submission, each node given its server id and first state.
    QList<std::pair<QString, QJsonObject>> sentNodes(const DemoDeskCall &call, const QString &loginName);
    // Appends the nodes the plan does not hold yet, known by their client record id (and a
    // flight by its leg too: a traveller's legs share one id); answers how many.
    int addNodes(QJsonObject &plan, const QList<std::pair<QString, QJsonObject>> &nodes);
    // The next number of the server's own bill numbers and ids.
    int nextNumber() { return ++m_counter; }
    void bump(qsizetype planIndex);
    QJsonObject stamped(const QJsonObject &plan) const;
    // Cancels the owner's node of `list` named by `id` before it is approved ("...BeforeApp").
    QJsonObject cancelNode(const DemoDeskCall &call, const QString &list, const QString &id);

    // What a node counts towards its plan's amount, in cents, by its kind and state: the amount
    // the plan shows for it, so that the plan, the bill lists and the approval lists agree.
    static qint64 nodeCents(const NodeKind &kind, const QJsonObject &node);
    // The plan's amount: its nodes' amounts, never below 0.
    static qint64 planCents(const QJsonObject &plan);
    static QString money(qint64 cents);

    // Both plans belong to one company (a plan without one goes anywhere): a node moves or a
    // ticket changes only between such plans, as the server keeps its accounts apart.
    static bool sameCompany(const QJsonObject &plan, const QJsonObject &other);
    static QJsonArray arrayField(const DemoDeskCall &call, const QString &name);
    static QString text(const QJsonObject &object, const char *key);
    static bool sameLogin(const QString &a, const QString &b);
    // Day part of a loosely written date ("2026-12-20", "20261220", "2026-12-20 08:00:00").
    static QString dayOf(const QString &date);
    static QString now();
    static QJsonObject planNotFound();
    static QJsonObject orderNotFound();
    static QJsonObject unavailable();

private:
    bool load(const DemoDeskCall &call);
    // The plans' states follow their bills in the approval workflow.
    void followWorkflow(const DemoDeskCall &call);
    // The amounts of the plans' bills follow the plans' nodes.
    void followAmounts(const DemoDeskCall &call);

    bool m_loaded = false;
    QJsonArray m_plans;
    QJsonObject m_carCosts;
    QJsonObject m_form;
    DemoTravelStandards m_standards;
    QJsonArray m_employees;
    int m_counter = 0;
};
