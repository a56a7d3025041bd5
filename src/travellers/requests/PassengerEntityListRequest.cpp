/*
 * Posts the requests that list, save and delete contact persons, employees and international
 * travellers. The methods choose an action, build its parameters and mostly go through two
 * helpers: one parses a successful reply into a passenger list, the other hands the reply on
 * untouched. The two methods that save a single new person post directly, because their blocks
 * receive a text made from the reply. Parameter names differ between actions in spelling and
 * letter case, so they cannot be shared or evened out.
 */
#include "PassengerEntityListRequest.h"

#include "RQHTTPManager.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Replaces a null text with an empty, non-null one, so a parameter made from an unset field still
// carries a string.
QString orEmptyText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// Page numbers and sizes are sent as decimal text, not as numbers: 20 becomes "20".
QString pageText(quint64 number)
{
    return QString::number(number);
}

// Shared path of the list queries. The reply is parsed only on success; on failure the block gets
// an empty list together with the error, so it can use the list argument either way.
void postForList(const QString &action, const QVariantMap &parameters, const QObject *context,
                 PassengerEntityListRequest::ListBlock block)
{
    RQHTTPManager::postURL(action, parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (success)
                                   block(true, BaseEntityList::dataWithResponseData<PassengerEntityList>(response), error);
                               else
                                   block(false, PassengerEntityList(), error);
                           });
}

// Shared path for actions whose caller reads the raw reply. The block is tested only when the
// answer arrives, so the request is sent even without one.
void postForReply(const QString &action, const QVariantMap &parameters, const QObject *context,
                  PassengerEntityListRequest::ReplyBlock block)
{
    RQHTTPManager::postURL(action, parameters, context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, response, error);
                           });
}

} // namespace

void PassengerEntityListRequest::queryContactPersonKeyword(const QString &keyword, quint64 pageIndex,
                                                           quint64 pageSize, qint64 type, const QObject *context,
                                                           ListBlock block)
{
    // Type 5 is answered by the employee query, which has its own action and no contact type.
    if (type == 5) {
        queryOftenDelegatePerson(pageIndex, pageSize, keyword, context, std::move(block));
        return;
    }
    // Type 4 is sent as "1" and type 6 as "0"; other types send an empty text. The key is present
    // in each case.
    QString contactType = QStringLiteral("");
    if (type == 4)
        contactType = QStringLiteral("1");
    else if (type == 6)
        contactType = QStringLiteral("0");
    postForList(QStringLiteral("queryFlightPersonsInfoApp"),
                {{QStringLiteral("name"), orEmptyText(keyword)},
                 {QStringLiteral("pageNum"), pageText(pageIndex)},
                 {QStringLiteral("pageSize"), pageText(pageSize)},
                 {QStringLiteral("contacttype"), contactType}},
                context, std::move(block));
}

// Serves both as a query of its own and as the type 5 branch of the two contact queries. Its
// argument order differs from the keyword query: the page values come first and the name after
// them.
void PassengerEntityListRequest::queryOftenDelegatePerson(quint64 pageIndex, quint64 pageSize, const QString &name,
                                                          const QObject *context, ListBlock block)
{
    postForList(QStringLiteral("qryAllEmployees"),
                {{QStringLiteral("pageNum"), pageText(pageIndex)},
                 {QStringLiteral("pageSize"), pageText(pageSize)},
                 {QStringLiteral("name"), orEmptyText(name)}},
                context, std::move(block));
}

void PassengerEntityListRequest::queryOftenContactPerson(quint64 pageIndex, quint64 pageSize, qint64 type,
                                                         const QObject *context, ListBlock block)
{
    // This query has no keyword, so the null name passed on is sent as an empty one.
    if (type == 5) {
        queryOftenDelegatePerson(pageIndex, pageSize, QString(), context, std::move(block));
        return;
    }
    // The paging keys are all lower case for this action, unlike "pageNum" and "pageSize"
    // elsewhere. Only type 6 is told apart here; type 4 sends an empty contact type, not the "1"
    // of the keyword query. The bill type is a number, while the other values are text.
    postForList(QStringLiteral("queryFlightPersonsInfoByLoginnameApp"),
                {{QStringLiteral("pagenum"), pageText(pageIndex)},
                 {QStringLiteral("pagesize"), pageText(pageSize)},
                 {QStringLiteral("contacttype"), type == 6 ? QStringLiteral("0") : QStringLiteral("")},
                 {QStringLiteral("billsendtype"), 2}},
                context, std::move(block));
}

// Sends no parameters, so there is no paging or filter to set from here.
void PassengerEntityListRequest::queryUserOftenPersonsCommentInfo(const QObject *context, ListBlock block)
{
    postForList(QStringLiteral("selectEndorseContactApp"), QVariantMap(), context, std::move(block));
}

// Gives the people as one compact JSON array in list order, with an empty list giving "[]".
QString PassengerEntityListRequest::contactPersonsJsonText(const QList<PassengerEntity> &people)
{
    QVariantList rows;
    for (const PassengerEntity &person : people)
        rows.append(person.jsonDictionary().toVariantMap());
    // Runs on the converted rows and before they become text, so the people passed in keep their
    // own fields.
    BaseEntity::removeAllObjectIDList(rows);
    return QString::fromUtf8(QJsonDocument(QJsonArray::fromVariantList(rows)).toJson(QJsonDocument::Compact));
}

// Changes the caller's list: each person's contact type is set to "0" and stays so even if the
// request fails.
void PassengerEntityListRequest::saveToContactPersons(QList<PassengerEntity> &people, const QObject *context,
                                                      ReplyBlock block)
{
    // Has to come before the text is built, since the JSON is taken from the records as they are
    // at that moment.
    for (PassengerEntity &person : people)
        person.setContacttype(QStringLiteral("0"));
    postForReply(QStringLiteral("saveCommentFlightPersonsInfoApp"),
                 {{QStringLiteral("personstring"), contactPersonsJsonText(people)}}, context, std::move(block));
}

// Saves one person through the same action and parameter as the list version, but with contact
// type "1" and without needing a passenger record.
void PassengerEntityListRequest::saveNewContactPerson(const QString &passengerName, const QString &idType,
                                                      const QString &idNumber, const QString &phoneNumber,
                                                      const QObject *context, TextBlock block)
{
    const QJsonObject person{{QStringLiteral("passengername"), orEmptyText(passengerName)},
                             {QStringLiteral("idtype"), orEmptyText(idType)},
                             {QStringLiteral("idnumber"), orEmptyText(idNumber)},
                             {QStringLiteral("phonenumber"), orEmptyText(phoneNumber)},
                             {QStringLiteral("contacttype"), QStringLiteral("1")}};
    // The action takes an array, so the single person is wrapped in one.
    const QString text = QString::fromUtf8(QJsonDocument(QJsonArray{person}).toJson(QJsonDocument::Compact));
    RQHTTPManager::postURL(QStringLiteral("saveCommentFlightPersonsInfoApp"), {{QStringLiteral("personstring"), text}},
                           context, [block](bool success, const ResponseData &, const RQError &error) {
                               // The block gets a text for the user in both cases: a fixed one on
                               // success, the error's domain on failure.
                               if (block)
                                   block(success, success ? QStringLiteral("添加成功") : error.domain(), error);
                           });
}

// The identifier is not checked here: an empty or null one is still posted, as an empty text.
void PassengerEntityListRequest::deleteContactPerson(const QString &ID, const QObject *context, ReplyBlock block)
{
    postForReply(QStringLiteral("deleteCommentFlightPersonsInfoApp"), {{QStringLiteral("id"), orEmptyText(ID)}},
                 context, std::move(block));
}

// The page key is "pageNo" for this action, not "pageNum".
void PassengerEntityListRequest::queryInternationalFlightPerson(quint64 pageIndex, quint64 pageSize,
                                                                const QObject *context, ListBlock block)
{
    postForList(QStringLiteral("queryInternationalFlightPersonApp"),
                {{QStringLiteral("pageNo"), pageText(pageIndex)}, {QStringLiteral("pageSize"), pageText(pageSize)}},
                context, std::move(block));
}

// Sends the same request as the keyword query does for type 4, with the contact type fixed to "1".
void PassengerEntityListRequest::queryInternationalFlightPersonWithKeyWord(const QString &keyword, quint64 pageIndex,
                                                                           quint64 pageSize, const QObject *context,
                                                                           ListBlock block)
{
    postForList(QStringLiteral("queryFlightPersonsInfoApp"),
                {{QStringLiteral("name"), orEmptyText(keyword)},
                 {QStringLiteral("pageNum"), pageText(pageIndex)},
                 {QStringLiteral("pageSize"), pageText(pageSize)},
                 {QStringLiteral("contacttype"), QStringLiteral("1")}},
                context, std::move(block));
}

// Builds one of two forms. A person inside the company is described by the contact type and three
// identifiers alone, four keys in all; an outside person adds eight personal fields, making
// twelve.
QVariantMap PassengerEntityListRequest::internationalPersonParameters(const PassengerEntity &passenger,
                                                                      bool isOutCompany)
{
    QVariantMap form{{QStringLiteral("contactType"), isOutCompany ? QStringLiteral("1") : QStringLiteral("0")},
                     {QStringLiteral("empId"), orEmptyText(passenger.empid)},
                     {QStringLiteral("deptId"), orEmptyText(passenger.deptid)},
                     {QStringLiteral("postId"), orEmptyText(passenger.postid)}};
    // The personal fields of an inside person are not sent, even when the record has them filled.
    if (!isOutCompany)
        return form;
    // The comparison is exact and minds letter case. 女, "F" and "FEMALE" are sent as "F"; other
    // values, an empty one included, are sent as "M".
    const QString gender = passenger.gender;
    const bool female = gender == QStringLiteral("女") || gender == QLatin1String("F") || gender == QLatin1String("FEMALE");
    form.insert(QStringLiteral("chineseName"), orEmptyText(passenger.chineseName));
    form.insert(QStringLiteral("phoneNumber"), orEmptyText(passenger.mobilenumber()));
    form.insert(QStringLiteral("familyName"), orEmptyText(passenger.familyName));
    form.insert(QStringLiteral("englishName"), orEmptyText(passenger.englishName));
    form.insert(QStringLiteral("nationality"), orEmptyText(passenger.nationality));
    form.insert(QStringLiteral("nationalityKey"), orEmptyText(passenger.nationalityKey));
    form.insert(QStringLiteral("gender"), female ? QStringLiteral("F") : QStringLiteral("M"));
    form.insert(QStringLiteral("birthday"), orEmptyText(passenger.birthday));
    return form;
}

// The block's text is the new contact's identifier, not a message as in the other single save; on
// failure it is empty and the error tells why.
void PassengerEntityListRequest::saveNewInternationalPerson(const PassengerEntity &passenger, bool isOutCompany,
                                                            const QObject *context, TextBlock block)
{
    RQHTTPManager::postURL(QStringLiteral("addInternationalFlightPersonApp"),
                           internationalPersonParameters(passenger, isOutCompany), context,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               // Going through a variant accepts the identifier as a number or as
                               // a string, so 123 and "123" both give "123". If the key is absent
                               // the text is empty although success is true.
                               const QString id = success
                                   ? response.rspData.toObject().value(QLatin1String("interContactId")).toVariant().toString()
                                   : QString();
                               block(success, id, error);
                           });
}

// Takes the identifier of an international contact and has its own action, separate from the one
// that deletes ordinary contact persons. The raw reply goes to the block.
void PassengerEntityListRequest::deleteInternationalFlightPerson(const QString &ID, const QObject *context,
                                                                 ReplyBlock block)
{
    postForReply(QStringLiteral("deleteInternationalFlightPersonApp"), {{QStringLiteral("id"), orEmptyText(ID)}},
                 context, std::move(block));
}
