#include "DemoPeopleDesk.h"

#include "DemoAccountBook.h"
#include "DemoBackend.h"
#include "DemoEnvelope.h"
#include "DemoFixtures.h"
#include "DemoHttpRequest.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>

namespace {

const QSet<QString> &peopleDeskActions()
{
    static const QSet<QString> actions = {
        QStringLiteral("queryFlightPersonsInfoApp"), QStringLiteral("queryFlightPersonsInfoByLoginnameApp"),
        QStringLiteral("selectEndorseContactApp"), QStringLiteral("qryAllEmployees"),
        QStringLiteral("saveCommentFlightPersonsInfoApp"), QStringLiteral("deleteCommentFlightPersonsInfoApp"),
        QStringLiteral("passengerCheckApp"), QStringLiteral("switchDepatementApp"),
        QStringLiteral("setDefaultDepatementApp"), QStringLiteral("queryEmpOtherCertApp"),
        QStringLiteral("queryCertificateinfoListApp"), QStringLiteral("addCertificateinfoApp"),
        QStringLiteral("addCertificateApp"), QStringLiteral("deleteCertificateinfoByIdApp"),
        QStringLiteral("getNationalitiesApp"), QStringLiteral("queryInternationalFlightPersonApp"),
        QStringLiteral("addInternationalFlightPersonApp"), QStringLiteral("deleteInternationalFlightPersonApp"),
    };
    return actions;
}

QJsonObject peoplePage(const QJsonArray &rows, int pageNum, int pageSize)
{
    pageNum = std::max(1, pageNum);
    pageSize = std::clamp(pageSize, 1, 1000);
    QJsonArray page;
    const qsizetype start = qsizetype(pageNum - 1) * pageSize;
    for (qsizetype i = start; i < rows.size() && i < start + pageSize; ++i)
        page.append(rows.at(i));
    return QJsonObject{{QStringLiteral("total"), rows.size()}, {QStringLiteral("data"), page}};
}

bool peopleMatches(const QJsonObject &row, const QString &keyword)
{
    if (keyword.isEmpty())
        return true;
    for (const char *key : {"name", "passengername", "chineseName", "no", "loginname", "englishName", "familyName"}) {
        if (row.value(QLatin1String(key)).toString().contains(keyword, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

int removeById(QJsonArray &rows, const QString &id)
{
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (rows.at(i).toObject().value(QLatin1String("id")).toString() == id) {
            rows.removeAt(i);
            return 1;
        }
    }
    return 0;
}

QJsonArray jsonArrayField(const DemoHttpRequest &request, const QString &name, bool *ok)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.field(name).toUtf8());
    *ok = document.isArray();
    return document.array();
}

bool validMobile(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^1[3-9]\\d{9}$"));
    return pattern.match(text).hasMatch();
}

QJsonObject badParameter(const QString &message)
{
    return DemoEnvelope::failure(DemoEnvelope::BadParameter, message);
}

} // namespace

bool DemoPeopleDesk::handles(const QString &action) const
{
    return peopleDeskActions().contains(action);
}

void DemoPeopleDesk::reset()
{
    m_books.clear();
}

const QJsonArray &DemoPeopleDesk::employees(const DemoDeskCall &call)
{
    if (m_employees.isEmpty()) {
        const QJsonObject file = call.fixtures.object(QStringLiteral("people/employees.json"));
        m_employees = file.value(QLatin1String("employees")).toArray();
        m_corpName = file.value(QLatin1String("corpname")).toString();
    }
    return m_employees;
}

QJsonObject DemoPeopleDesk::employeeRow(const QJsonObject &employee) const
{
    QJsonObject row = employee;
    row.insert(QStringLiteral("id"), employee.value(QLatin1String("empid")));
    row.insert(QStringLiteral("passengername"), employee.value(QLatin1String("name")));
    row.insert(QStringLiteral("personname"), employee.value(QLatin1String("name")));
    row.insert(QStringLiteral("dept_name"), employee.value(QLatin1String("deptname")));
    row.insert(QStringLiteral("post_name"), employee.value(QLatin1String("postname")));
    row.insert(QStringLiteral("org_name"), m_corpName);
    row.insert(QStringLiteral("corpid"), QStringLiteral("TVX-C001"));
    row.insert(QStringLiteral("corpname"), m_corpName);
    return row;
}

DemoPeopleDesk::Book &DemoPeopleDesk::bookOf(const DemoDeskCall &call)
{
    Book &book = m_books[call.loginName.toLower()];
    if (!book.seeded) {
        book.seeded = true;
        const QJsonObject seed = call.fixtures.object(QStringLiteral("people/international-contacts.json"));
        book.intlContacts = seed.value(QLatin1String("contacts")).toArray();
        book.certificates = seed.value(QLatin1String("ownCertificates")).toArray();
        // Colleagues the user added by hand: found by a contact-type "1" search, as the
        // colleague search for a co-signer asks.
        const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
        const QString self = account && !account->corporations.isEmpty()
                                 ? account->corporations.first().userInfo.value(QLatin1String("employeeId")).toString()
                                 : QString();
        const QJsonObject byHand = call.fixtures.object(QStringLiteral("people/contacts-by-hand.json"));
        for (const QJsonValue &id : byHand.value(QLatin1String("contacts")).toArray()) {
            for (const QJsonValue &value : employees(call)) {
                if (id.toString() == self || value[QLatin1String("empid")].toString() != id.toString())
                    continue;
                QJsonObject row = employeeRow(value.toObject());
                row.insert(QStringLiteral("contacttype"), QStringLiteral("1"));
                book.contacts.append(row);
            }
        }
    }
    return book;
}

QJsonObject DemoPeopleDesk::answer(const DemoDeskCall &call)
{
    const QString &action = call.action;
    if (action == QLatin1String("queryFlightPersonsInfoApp"))
        return queryFrequent(call);
    if (action == QLatin1String("qryAllEmployees"))
        return queryEmployees(call);
    if (action == QLatin1String("queryFlightPersonsInfoByLoginnameApp"))
        return DemoEnvelope::success(peoplePage(bookOf(call).contacts, 1, 1000));
    if (action == QLatin1String("selectEndorseContactApp"))
        return frequentSigners(call);
    if (action == QLatin1String("saveCommentFlightPersonsInfoApp"))
        return saveContacts(call);
    if (action == QLatin1String("deleteCommentFlightPersonsInfoApp"))
        return deleteContact(call);
    if (action == QLatin1String("passengerCheckApp"))
        return checkPassengers(call);
    if (action == QLatin1String("switchDepatementApp"))
        return switchDepartment(call);
    if (action == QLatin1String("setDefaultDepatementApp"))
        return setDefaultDepartment(call);
    if (action == QLatin1String("queryEmpOtherCertApp"))
        return queryOwnCertificates(call);
    if (action == QLatin1String("queryCertificateinfoListApp"))
        return queryContactCertificates(call);
    if (action == QLatin1String("addCertificateinfoApp"))
        return addCertificate(call, true);
    if (action == QLatin1String("addCertificateApp"))
        return addCertificate(call, false);
    if (action == QLatin1String("deleteCertificateinfoByIdApp"))
        return deleteCertificate(call);
    if (action == QLatin1String("getNationalitiesApp")) {
        const QJsonObject file = call.fixtures.object(QStringLiteral("people/nationalities.json"));
        return DemoEnvelope::success(file.value(QLatin1String("nationalities")).toArray());
    }
    if (action == QLatin1String("queryInternationalFlightPersonApp"))
        return queryIntlContacts(call);
    if (action == QLatin1String("addInternationalFlightPersonApp"))
        return addIntlContact(call);
    if (action == QLatin1String("deleteInternationalFlightPersonApp"))
        return deleteIntlContact(call);
    return DemoEnvelope::failure(DemoEnvelope::UnknownAction, QStringLiteral("演示服务器不支持接口 %1").arg(action));
}

// Frequent travellers: what the user added by hand, then the colleagues of the company. Contact
// type "0" is colleagues only, "1" what was added by hand and the international contacts; a
// colleague added by hand is listed among the company's colleagues when they are listed.
QJsonObject DemoPeopleDesk::queryFrequent(const DemoDeskCall &call)
{
    const QString keyword = call.request.field(QStringLiteral("name")).trimmed();
    const QString type = call.request.field(QStringLiteral("contacttype"));
    Book &book = bookOf(call);
    QJsonArray rows;
    if (type != QLatin1String("0")) {
        for (const QJsonValue &value : book.contacts) {
            const bool colleague = !value[QLatin1String("empid")].toString().isEmpty();
            if (peopleMatches(value.toObject(), keyword) && (type == QLatin1String("1") || !colleague))
                rows.append(value);
        }
    }
    if (type == QLatin1String("1")) {
        for (const QJsonValue &value : book.intlContacts) {
            QJsonObject contact = value.toObject();
            contact.remove(QStringLiteral("certificates"));
            // Listed as every contact row is: by the name a colleague knows them by.
            contact.insert(QStringLiteral("passengername"), contact.value(QLatin1String("chineseName")));
            if (peopleMatches(contact, keyword))
                rows.append(contact);
        }
    } else {
        for (const QJsonValue &value : employees(call)) {
            const QJsonObject row = employeeRow(value.toObject());
            if (peopleMatches(row, keyword))
                rows.append(row);
        }
    }
    return DemoEnvelope::success(peoplePage(rows, call.request.field(QStringLiteral("pageNum")).toInt(),
                                            call.request.field(QStringLiteral("pageSize")).toInt()));
}

// The approver's frequent signers: the colleagues of people/frequent-signers.json, without the
// approver.
QJsonObject DemoPeopleDesk::frequentSigners(const DemoDeskCall &call)
{
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    const QString self = account && !account->corporations.isEmpty()
                             ? account->corporations.first().userInfo.value(QLatin1String("employeeId")).toString()
                             : QString();
    QJsonArray rows;
    const QJsonObject file = call.fixtures.object(QStringLiteral("people/frequent-signers.json"));
    for (const QJsonValue &id : file.value(QLatin1String("signers")).toArray()) {
        if (id.toString() == self)
            continue;
        for (const QJsonValue &value : employees(call)) {
            if (value[QLatin1String("empid")].toString() == id.toString()) {
                rows.append(employeeRow(value.toObject()));
                break;
            }
        }
    }
    return DemoEnvelope::success(peoplePage(rows, 1, 1000));
}

QJsonObject DemoPeopleDesk::queryEmployees(const DemoDeskCall &call)
{
    const QString keyword = call.request.field(QStringLiteral("name")).trimmed();
    QJsonArray rows;
    for (const QJsonValue &value : employees(call)) {
        const QJsonObject row = employeeRow(value.toObject());
        if (peopleMatches(row, keyword))
            rows.append(row);
    }
    return DemoEnvelope::success(peoplePage(rows, call.request.field(QStringLiteral("pageNum")).toInt(),
                                            call.request.field(QStringLiteral("pageSize")).toInt()));
}

QJsonObject DemoPeopleDesk::saveContacts(const DemoDeskCall &call)
{
    bool ok = false;
    const QJsonArray people = jsonArrayField(call.request, QStringLiteral("personstring"), &ok);
    if (!ok)
        return badParameter(QStringLiteral("联系人数据格式不正确"));
    Book &book = bookOf(call);
    for (const QJsonValue &value : people) {
        QJsonObject person = value.toObject();
        const QString name = person.value(QLatin1String("passengername")).toString();
        const QString number = person.value(QLatin1String("idnumber")).toString();
        const bool byHand = person.value(QLatin1String("contacttype")).toString() == QLatin1String("1");
        if (byHand) {
            if (name.trimmed().isEmpty() || number.trimmed().isEmpty())
                return badParameter(QStringLiteral("姓名和证件号码不能为空"));
            if (!validMobile(person.value(QLatin1String("phonenumber")).toString()))
                return badParameter(QStringLiteral("手机号码不正确"));
            person.insert(QStringLiteral("name"), name);
            person.insert(QStringLiteral("personname"), name);
            person.insert(QStringLiteral("idcard"), number);
            person.insert(QStringLiteral("id"), QStringLiteral("FC-%1").arg(book.nextId++, 4, 10, QLatin1Char('0')));
        }
        // A colleague chosen again is already among the company's rows: nothing to keep.
        if (!byHand)
            continue;
        for (qsizetype i = 0; i < book.contacts.size(); ++i) {
            if (book.contacts.at(i).toObject().value(QLatin1String("idnumber")).toString() == number) {
                book.contacts.removeAt(i);
                break;
            }
        }
        book.contacts.prepend(person);
    }
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("保存成功"));
}

QJsonObject DemoPeopleDesk::deleteContact(const DemoDeskCall &call)
{
    if (!removeById(bookOf(call).contacts, call.request.field(QStringLiteral("id"))))
        return badParameter(QStringLiteral("联系人不存在"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
}

// A traveller is verified when name and number agree with a colleague, a saved contact or an
// international contact's document; a traveller the server does not know is not.
QJsonObject DemoPeopleDesk::checkPassengers(const DemoDeskCall &call)
{
    bool ok = false;
    const QJsonArray people = jsonArrayField(call.request, QStringLiteral("passagerjson"), &ok);
    if (!ok)
        return badParameter(QStringLiteral("旅客数据格式不正确"));
    QSet<QString> known;
    auto remember = [&known](const QString &name, const QString &number) {
        if (!name.isEmpty() && !number.isEmpty())
            known.insert(name + QLatin1Char('|') + number.toUpper());
    };
    for (const QJsonValue &value : employees(call))
        remember(value[QLatin1String("name")].toString(), value[QLatin1String("idcard")].toString());
    const Book &book = bookOf(call);
    for (const QJsonValue &value : book.contacts)
        remember(value[QLatin1String("passengername")].toString(), value[QLatin1String("idnumber")].toString());
    for (const QJsonValue &value : book.intlContacts) {
        for (const QJsonValue &certificate : value[QLatin1String("certificates")].toArray())
            remember(value[QLatin1String("chineseName")].toString(), certificate[QLatin1String("idNumber")].toString());
    }
    QJsonArray rows;
    for (const QJsonValue &value : people) {
        QJsonObject row = value.toObject();
        const bool verified = known.contains(row.value(QLatin1String("passengername")).toString() + QLatin1Char('|')
                                             + row.value(QLatin1String("passengeridno")).toString().toUpper());
        row.insert(QStringLiteral("verificationstatus"), verified ? QStringLiteral("1") : QStringLiteral("0"));
        row.insert(QStringLiteral("verificationstatusname"), verified ? QStringLiteral("已通过") : QStringLiteral("待核验"));
        rows.append(row);
    }
    return DemoEnvelope::success(rows);
}

// Only a department the employee belongs to can be switched to; the post, rank and permissions
// of the answer are the server's own.
QJsonObject DemoPeopleDesk::switchDepartment(const DemoDeskCall &call)
{
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    const DemoAccountBook::Corporation *corporation = account ? account->corporation(call.corpId) : nullptr;
    if (!corporation && account && !account->corporations.isEmpty())
        corporation = &account->corporations.first();
    if (!corporation)
        return badParameter(QStringLiteral("用户不存在"));
    const QString wanted = call.request.field(QStringLiteral("deptid")).isEmpty() ? call.request.field(QStringLiteral("id"))
                                                                                     : call.request.field(QStringLiteral("deptid"));
    for (const QJsonValue &value : corporation->userInfo.value(QLatin1String("userDepatement")).toArray()) {
        QJsonObject department = value.toObject();
        const QString id = department.value(QLatin1String("deptid")).toString(department.value(QLatin1String("id")).toString());
        if (id != wanted)
            continue;
        department.insert(QStringLiteral("permissiondata"), corporation->businessInfo.value(QLatin1String("permissiondata")));
        return DemoEnvelope::success(department, QStringLiteral("切换成功"));
    }
    return badParameter(QStringLiteral("您不属于该部门"));
}

QJsonObject DemoPeopleDesk::setDefaultDepartment(const DemoDeskCall &call)
{
    const DemoAccountBook::Account *account = call.backend.accounts().account(call.loginName);
    const QString wanted = call.request.field(QStringLiteral("id"));
    if (account) {
        for (const DemoAccountBook::Corporation &corporation : account->corporations) {
            for (const QJsonValue &value : corporation.userInfo.value(QLatin1String("userDepatement")).toArray()) {
                if (value[QLatin1String("id")].toString() == wanted || value[QLatin1String("deptid")].toString() == wanted) {
                    bookOf(call).defaultDeptId = wanted;
                    return DemoEnvelope::success(QJsonValue(), QStringLiteral("设置成功"));
                }
            }
        }
    }
    return badParameter(QStringLiteral("您不属于该部门"));
}

QJsonObject DemoPeopleDesk::queryOwnCertificates(const DemoDeskCall &call)
{
    return DemoEnvelope::success(peoplePage(bookOf(call).certificates, 1, 1000));
}

// An international contact's documents by its id; a colleague's (by account id) are the
// identity card of the company's records and a passport made from it.
QJsonObject DemoPeopleDesk::queryContactCertificates(const DemoDeskCall &call)
{
    const QString id = call.request.field(QStringLiteral("interContactId"));
    for (const QJsonValue &value : bookOf(call).intlContacts) {
        if (value[QLatin1String("id")].toString() == id)
            return DemoEnvelope::success(peoplePage(value[QLatin1String("certificates")].toArray(), 1, 999));
    }
    for (const QJsonValue &value : employees(call)) {
        if (value[QLatin1String("accountId")].toString() != id)
            continue;
        const QString card = value[QLatin1String("idcard")].toString();
        const QJsonArray documents = {
            QJsonObject{{QStringLiteral("id"), id + QStringLiteral("-6")}, {QStringLiteral("type"), QStringLiteral("6")},
                        {QStringLiteral("idNumber"), card}, {QStringLiteral("validityDate"), QStringLiteral("2036-01-01")},
                        {QStringLiteral("nationality"), QStringLiteral("中国")}, {QStringLiteral("nationalityKey"), QStringLiteral("CN")}},
            QJsonObject{{QStringLiteral("id"), id + QStringLiteral("-1")}, {QStringLiteral("type"), QStringLiteral("1")},
                        {QStringLiteral("idNumber"), QStringLiteral("E") + card.mid(6, 8)},
                        {QStringLiteral("validityDate"), QStringLiteral("2032-06-30")},
                        {QStringLiteral("nationality"), QStringLiteral("中国")}, {QStringLiteral("nationalityKey"), QStringLiteral("CN")}},
        };
        return DemoEnvelope::success(peoplePage(documents, 1, 999));
    }
    return DemoEnvelope::success(peoplePage(QJsonArray(), 1, 999));
}

QJsonObject DemoPeopleDesk::addCertificate(const DemoDeskCall &call, bool forContact)
{
    const DemoHttpRequest &request = call.request;
    const QString type = request.field(QStringLiteral("type"));
    const QString number = request.field(QStringLiteral("idNumber")).trimmed();
    if (type.toInt() < 1 || type.toInt() > 6 || number.isEmpty() || number.size() > 20)
        return badParameter(QStringLiteral("证件信息不完整"));
    Book &book = bookOf(call);
    QJsonObject certificate{{QStringLiteral("id"), QStringLiteral("CT-%1").arg(100 + book.nextId++)},
                            {QStringLiteral("type"), type},
                            {QStringLiteral("idNumber"), number},
                            {QStringLiteral("validityDate"), request.field(QStringLiteral("validityDate"))},
                            {QStringLiteral("nationality"), request.field(QStringLiteral("nationality"))},
                            {QStringLiteral("nationalityKey"), request.field(QStringLiteral("nationalityKey"))}};
    if (!forContact) {
        book.certificates.append(certificate);
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("添加成功"));
    }
    const QString owner = request.field(QStringLiteral("interContactId"));
    for (qsizetype i = 0; i < book.intlContacts.size(); ++i) {
        QJsonObject contact = book.intlContacts.at(i).toObject();
        if (contact.value(QLatin1String("id")).toString() != owner)
            continue;
        certificate.insert(QStringLiteral("interContactId"), owner);
        QJsonArray documents = contact.value(QLatin1String("certificates")).toArray();
        documents.append(certificate);
        contact.insert(QStringLiteral("certificates"), documents);
        book.intlContacts.replace(i, contact);
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("添加成功"));
    }
    return badParameter(QStringLiteral("联系人不存在"));
}

QJsonObject DemoPeopleDesk::deleteCertificate(const DemoDeskCall &call)
{
    const QString id = call.request.field(QStringLiteral("id"));
    Book &book = bookOf(call);
    if (removeById(book.certificates, id))
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    for (qsizetype i = 0; i < book.intlContacts.size(); ++i) {
        QJsonObject contact = book.intlContacts.at(i).toObject();
        QJsonArray documents = contact.value(QLatin1String("certificates")).toArray();
        if (!removeById(documents, id))
            continue;
        contact.insert(QStringLiteral("certificates"), documents);
        book.intlContacts.replace(i, contact);
        return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
    }
    return badParameter(QStringLiteral("证件不存在"));
}

QJsonObject DemoPeopleDesk::queryIntlContacts(const DemoDeskCall &call)
{
    QJsonArray rows;
    for (const QJsonValue &value : bookOf(call).intlContacts) {
        QJsonObject contact = value.toObject();
        contact.remove(QStringLiteral("certificates"));
        rows.append(contact);
    }
    return DemoEnvelope::success(peoplePage(rows, call.request.field(QStringLiteral("pageNo")).toInt(),
                                            call.request.field(QStringLiteral("pageSize")).toInt()));
}

QJsonObject DemoPeopleDesk::addIntlContact(const DemoDeskCall &call)
{
    const DemoHttpRequest &request = call.request;
    Book &book = bookOf(call);
    if (request.field(QStringLiteral("contactType")) == QLatin1String("0")) {
        // A colleague becomes an international contact once, under the company's record.
        const QString empId = request.field(QStringLiteral("empId"));
        for (const QJsonValue &value : book.intlContacts) {
            if (value[QLatin1String("empid")].toString() == empId)
                return DemoEnvelope::success(QJsonObject{{QStringLiteral("interContactId"), value[QLatin1String("id")]}});
        }
        for (const QJsonValue &value : employees(call)) {
            if (value[QLatin1String("empid")].toString() != empId)
                continue;
            QJsonObject contact = employeeRow(value.toObject());
            contact.insert(QStringLiteral("chineseName"), value[QLatin1String("name")]);
            book.intlContacts.append(contact);
            return DemoEnvelope::success(QJsonObject{{QStringLiteral("interContactId"), contact.value(QLatin1String("id"))}});
        }
        return badParameter(QStringLiteral("员工不存在"));
    }
    const QString chineseName = request.field(QStringLiteral("chineseName")).trimmed();
    if (chineseName.isEmpty())
        return badParameter(QStringLiteral("请填写中文姓名"));
    const QString phone = request.field(QStringLiteral("phoneNumber"));
    if (!phone.isEmpty() && !validMobile(phone))
        return badParameter(QStringLiteral("手机号码不正确"));
    const QString id = QStringLiteral("IC-%1").arg(100 + book.nextId++);
    QJsonObject contact{{QStringLiteral("id"), id}, {QStringLiteral("contacttype"), QStringLiteral("1")}};
    for (const char *key : {"chineseName", "familyName", "englishName", "nationality", "nationalityKey", "gender", "birthday", "phoneNumber"})
        contact.insert(QLatin1String(key), request.field(QLatin1String(key)));
    contact.insert(QStringLiteral("certificates"), QJsonArray());
    book.intlContacts.prepend(contact);
    return DemoEnvelope::success(QJsonObject{{QStringLiteral("interContactId"), id}}, QStringLiteral("添加成功"));
}

QJsonObject DemoPeopleDesk::deleteIntlContact(const DemoDeskCall &call)
{
    if (!removeById(bookOf(call).intlContacts, call.request.field(QStringLiteral("id"))))
        return badParameter(QStringLiteral("联系人不存在"));
    return DemoEnvelope::success(QJsonValue(), QStringLiteral("删除成功"));
}
