/*
 * Turns one form reply into fields and rows ready for a screen. formWithJson reads the reply;
 * allSingleAreaArray then runs mergeCompetence, which settles the form-wide edit right, copies it
 * into every field together with the column rights, drops the fields that are not shown and makes
 * the main fields. Only after that are the remaining fields grouped by area and joined by the
 * fields made on the device. The order matters, because each step reads what the one before has
 * written into the form or its fields. tripPlanDetailArea is a shorter way through that sets the
 * edit right itself and keeps every field.
 */
#include "RQBillFormEntity.h"

#include <QJsonArray>

TVX_REGISTER_RECORD(RQBillFormEntity)

namespace {

const QString kFormInvoiceTypeColumn = QStringLiteral("detail_invoicetype");

// An empty list, null or a plain value ends up as an empty object, which formWithJson takes as "no
// form".
QJsonObject formObjectOf(const QJsonValue &value)
{
    if (value.isArray())
        return value.toArray().isEmpty() ? QJsonObject() : value.toArray().first().toObject();
    return value.toObject();
}

} // namespace

RQBillFormEntity RQBillFormEntity::formWithJson(const QJsonValue &rspData)
{
    RQBillFormEntity form;
    const QJsonObject object = formObjectOf(rspData);
    if (object.isEmpty())
        return form;
    // Fills the mapped properties only. The parts read by hand below need shared field objects, or
    // must keep "not sent" apart from "sent but empty".
    form.mapJsonDictionary(object);
    for (const QJsonValue &element : object.value(QLatin1String("columnInfo")).toArray()) {
        if (!element.isObject())
            continue;
        // Each field is its own shared object because the preparation steps change fields in place
        // through their pointers.
        auto field = std::make_shared<RQColumnInfo>();
        field->mapJsonDictionary(element.toObject());
        form.columnInfo.append(field);
    }
    const QJsonValue defaults = object.value(QLatin1String("dimColumnDefaultValue"));
    if (defaults.isObject()) {
        // Set even when the object has no keys, so it records that the reply carried defaults at
        // all.
        form.hasDimColumnDefaultValue = true;
        const QJsonObject lists = defaults.toObject();
        for (auto it = lists.begin(); it != lists.end(); ++it) {
            QList<RQSearchFieldOther> values;
            for (const QJsonValue &element : it.value().toArray()) {
                if (const auto value = BaseEntity::dataWithJsonDictonary<RQSearchFieldOther>(element))
                    values.append(*value);
            }
            form.dimColumnDefaultValue.insert(it.key(), values);
        }
    }
    // The list stays unset unless the reply holds an array; an empty array gives an empty list
    // instead.
    if (const QJsonValue people = object.value(QLatin1String("delegateList")); people.isArray()) {
        QList<RQQueryDelegatePerson> list;
        for (const QJsonValue &element : people.toArray()) {
            if (const auto person = BaseEntity::dataWithJsonDictonary<RQQueryDelegatePerson>(element))
                list.append(*person);
        }
        form.delegateList = list;
    }
    form.images = BaseEntity::dataWithJsonDictonary<RQImagesEntity>(object.value(QLatin1String("images")));
    if (const QJsonValue saved = object.value(QLatin1String("data")); saved.isObject())
        form.data = saved.toObject();
    // Goes through the setter so that the status is normalised before anything reads it.
    form.setBillStatus(BaseEntity::dataWithJsonDictonary<RQBillStatus>(object.value(QLatin1String("billStatus"))));
    return form;
}

void RQBillFormEntity::setBillStatus(const std::optional<RQBillStatus> &status)
{
    m_billStatus = status;
    if (m_billStatus)
        m_billStatus->normalise();
}

// The tests run from strongest to weakest: a red-flagged bill is never editable, a bill without a
// status is new and always is, and a cleared edit flag blocks the rest. After that status 1 asks
// whether the user is the approver and status 0 whether they are the creator. Any other status
// leaves the right as it was, which is false on a fresh form.
void RQBillFormEntity::haveEditCompetence()
{
    if (billredflag) {
        isHaveEditCompetence = false;
        return;
    }
    if (!m_billStatus) {
        isHaveEditCompetence = true;
        return;
    }
    if (!edit) {
        isHaveEditCompetence = false;
        return;
    }
    // Reached only by a bill with a status that passed the tests above; the early returns leave
    // isBack untouched.
    if (m_billStatus->tuihuiType == 2)
        isBack = true;
    if (m_billStatus->billStatus == 1)
        isHaveEditCompetence = m_billStatus->isApprover();
    else if (m_billStatus->billStatus == 0)
        isHaveEditCompetence = m_billStatus->isCreater();
}

// The rights are tried in list order and the first one the field accepts ends the search, so with
// two matching entries the earlier wins. The form's edit right and isBack must already be settled,
// as they are copied from here.
void RQBillFormEntity::updateCompetenceWithColumnInfo(RQColumnInfo &field, bool isServerData) const
{
    for (const RQColumnRightInfo &right : columnRightInfo) {
        if (field.upDateInfoWithRightInfo(right))
            break;
    }
    // Both flags have to be on the field before its show type is worked out in the last step.
    field.isHaveEditCompetence = isHaveEditCompetence;
    field.isBack = isBack;
    field.updateShowTypeWithIsServerData(isServerData);
}

// Adds the targets of the form's dimension links to the children the field already names, without
// duplicates. A field with child a and links to a, b and b ends with a, b. Links without a target
// are passed over.
void RQBillFormEntity::findDimensionsWithColumnInfo(RQColumnInfo &field) const
{
    if (dimRefInfo.isEmpty())
        return;
    QStringList children = field.childColumns();
    for (const RQDimRefInfo &link : dimRefInfo) {
        if (link.sourceField == field.dbColumn && !link.targetField.isEmpty() && !children.contains(link.targetField))
            children.append(link.targetField);
    }
    field.refChilds = QJsonArray::fromStringList(children);
}

// The first link for the column wins; a field without a link keeps its budDbColumn.
void RQBillFormEntity::updateBudDbColumnWithColumnInfo(RQColumnInfo &field) const
{
    for (const RQDimColumnInfo &link : dimColumnInfo) {
        if (link.reDbColumn == field.dbColumn) {
            field.budDbColumn = link.budDbColumn;
            return;
        }
    }
}

// Every field is prepared in place, but only the shown ones are returned. mergeCompetence keeps
// that filtered list, while localColumnInfos and tripPlanDetailArea ignore it and go on with all
// their fields.
QList<RQColumnInfoRef> RQBillFormEntity::updateColumnInfosCompetenceWithColumnInfos(const QList<RQColumnInfoRef> &fields,
                                                                                   bool isServerData)
{
    QList<RQColumnInfoRef> shown;
    for (const RQColumnInfoRef &field : fields) {
        if (!field)
            continue;
        updateCompetenceWithColumnInfo(*field, isServerData);
        findDimensionsWithColumnInfo(*field);
        updateBudDbColumnWithColumnInfo(*field);
        field->updateFillContentLength();
        field->updatePlaceholder();
        // Asked last, after the column rights have been applied to the field.
        if (field->isShowEqual000())
            shown.append(field);
    }
    return shown;
}

void RQBillFormEntity::mergeCompetence()
{
    haveEditCompetence();
    // Replaces the form's own list, so fields that are not shown are gone for every later step,
    // including the search for the invoice type in localColumnInfos.
    columnInfo = updateColumnInfosCompetenceWithColumnInfos(columnInfo, true);
    // With the edit right, attachments need the explicit viewAttachment right, and
    // operateAttachment is looked up only once viewing is granted. Without the edit right viewing
    // is simply on, and enableOperateAttachment keeps its value.
    if (isHaveEditCompetence) {
        const auto view = otherRightInfoWithCode(QStringLiteral("viewAttachment"));
        enableViewAttachment = view && view->enableIsEqual000();
        if (enableViewAttachment) {
            const auto operate = otherRightInfoWithCode(QStringLiteral("operateAttachment"));
            enableOperateAttachment = operate && operate->enableIsEqual000();
        }
    } else {
        enableViewAttachment = true;
    }
    mergeMainAreaData();
}

RQColumnInfoRef RQBillFormEntity::createColumnInfoWithKey(const QString &key, quint32 areaType)
{
    auto field = std::make_shared<RQColumnInfo>();
    field->dbColumn = key;
    if (areaType == RQAreaCommonInfo::AreaTypeMain) {
        field->area = QStringLiteral("005");
        field->areaCode = QStringLiteral("main");
    }
    // A key outside this table still yields a field, but with no label and with the default show
    // type.
    static const struct { const char *key; const char *label; quint32 kind; } kMainFields[] = {
        {"main_remark", "备注", RQColumnInfo::ShowTypeLongText},
        {"main_summary", "摘要", RQColumnInfo::ShowTypeLongText},
        {"main_requserId", "申请人员", RQColumnInfo::ShowTypeSelected},
        {"main_reqDept", "申请部门", RQColumnInfo::ShowTypeSelected},
        {"main_requestBillNo", "请示单编号", RQColumnInfo::ShowTypeSelected},
    };
    for (const auto &entry : kMainFields) {
        if (key == QLatin1String(entry.key)) {
            field->fieldName = QString::fromUtf8(entry.label);
            field->billShowType = entry.kind;
        }
    }
    field->updateFillContentLength();
    field->updatePlaceholder();
    return field;
}

// Makes the five main fields anew on each call, so values put into them earlier are lost, then
// lays the saved main values over them. Without saved values they stay blank.
void RQBillFormEntity::mergeMainAreaData()
{
    const quint32 main = RQAreaCommonInfo::AreaTypeMain;
    remarkInfo = createColumnInfoWithKey(QStringLiteral("main_remark"), main);
    summaryInfo = createColumnInfoWithKey(QStringLiteral("main_summary"), main);
    requserInfo = createColumnInfoWithKey(QStringLiteral("main_requserId"), main);
    reqDeptInfo = createColumnInfoWithKey(QStringLiteral("main_reqDept"), main);
    requestBillNoInfo = createColumnInfoWithKey(QStringLiteral("main_requestBillNo"), main);
    // The applicant and department fields are not in this list, so neither the column rights nor
    // the form's edit right reaches them here. The placeholder is set again because
    // createColumnInfoWithKey chose it before the rights were applied.
    for (const RQColumnInfoRef &field : {requestBillNoInfo, remarkInfo, summaryInfo}) {
        updateCompetenceWithColumnInfo(*field, false);
        field->updatePlaceholder();
    }
    titleEntity = mainAreaInfo();
    if (!titleEntity)
        return;
    remarkInfo->upDateRightDataWithObj(titleEntity->main_remark);
    summaryInfo->upDateRightDataWithObj(titleEntity->main_summary);
    requserInfo->upDateRightDataWithObj(titleEntity->main_requserId, true);
    reqDeptInfo->upDateRightDataWithObj(titleEntity->main_reqDept, true);
    requestBillNoInfo->upDateRightDataWithObj(titleEntity->main_requestBillNo, true);
}

// The invoice fields follow the server's invoice type field: they take its area, rights and
// required flag, and without a shown invoice type there are none. New objects are made on each
// call, so two detail rows do not share them.
QList<RQColumnInfoRef> RQBillFormEntity::localColumnInfos()
{
    RQColumnInfoRef invoiceType;
    for (const RQColumnInfoRef &field : std::as_const(columnInfo)) {
        if (field->dbColumn == kFormInvoiceTypeColumn) {
            invoiceType = field;
            break;
        }
    }
    if (!invoiceType)
        return {};
    static const struct { const char *key; const char *label; quint32 kind; } kInvoiceFields[] = {
        {"detail_invoicecode", "发票代码", RQColumnInfo::ShowTypeText},
        {"detail_invoicenum", "发票号码", RQColumnInfo::ShowTypeText},
        {"detail_sellerflagcode", "销货方识别号", RQColumnInfo::ShowTypeText},
        {"detail_billingtime", "开票日期", RQColumnInfo::ShowTypeSelected},
        {"detail_taxRate", "税率", RQColumnInfo::ShowTypeSelected},
        {"detail_inputStructureDetail", "进项结构明细", RQColumnInfo::ShowTypeSelected},
        {"detail_notaxmoney", "无税金额", RQColumnInfo::ShowTypeAmount},
        {"detail_taxmoney", "税额", RQColumnInfo::ShowTypeAmount},
        {"detail_taxpricetotal", "税价合计", RQColumnInfo::ShowTypeReadOnly},
        {"detail_isdeductible", "可否抵扣", RQColumnInfo::ShowTypeReadOnly},
    };
    QList<RQColumnInfoRef> fields;
    for (const auto &entry : kInvoiceFields) {
        auto field = std::make_shared<RQColumnInfo>(
            RQColumnInfo::infoWithDbColumn(QString::fromLatin1(entry.key), QString::fromUtf8(entry.label), entry.kind));
        field->area = invoiceType->area;
        field->areaCode = invoiceType->areaCode;
        field->isEdit = invoiceType->isEdit;
        field->isBackEdit = invoiceType->isBackEdit;
        field->isShow = invoiceType->isShow;
        field->isNotNull = invoiceType->isNotNull;
        // The fields start hidden; addLocalDataAtSingleArea has the row update its invoice state
        // once they are added.
        field->hidden = true;
        fields.append(field);
    }
    // Runs after the copied flags so that a column right sent for one of these keys can still
    // apply. The returned list is dropped because the changes are made in place and all the fields
    // are wanted.
    updateColumnInfosCompetenceWithColumnInfos(fields, false);
    return fields;
}

// Only reimbursements and travel reimbursements get local fields: a sharing row gains a link to
// its detail line in first place, a detail row gains the invoice fields. Rows of other areas or
// bill types are left alone.
void RQBillFormEntity::addLocalDataAtSingleArea(RQBillSingleArea &row)
{
    const bool travel = billType == BillTypeTravelReimbursement;
    const bool reimbursement = billType == BillTypeReimbursement;
    if (row.areaType == RQAreaCommonInfo::AreaTypeShare && (travel || reimbursement)) {
        auto link = std::make_shared<RQColumnInfo>(
            RQColumnInfo::infoWithDbColumn(QStringLiteral("detail_detailNo"), QStringLiteral("明细区条目"), RQColumnInfo::ShowTypeSelected));
        link->area = row.area;
        // This field does not pass through updateCompetenceWithColumnInfo, so the edit right and
        // the placeholder are set by hand.
        link->isHaveEditCompetence = isHaveEditCompetence;
        link->placeholder = QStringLiteral("请关联明细条目");
        row.insertColumnInfo(link, 0);
    } else if (row.areaType == RQAreaCommonInfo::AreaTypeDetail && (travel || reimbursement)) {
        // Overrides the row right that allSingleAreaArray has just worked out, so this has to run
        // after it.
        if (travel)
            row.isHaveEditCompetence = false;
        row.addColumnInfosFromArray(localColumnInfos());
        row.isContainInvoice = true;
        // Hidden invoice fields of a line without an invoice must not ask to be filled.
        row.upDateInvoiceInfo();
        // The server may already have sent this field; the search prevents a second one.
        if (travel && !row.searchColumnInfoWithKey(QStringLiteral("detail_detailtype"))) {
            auto type = std::make_shared<RQColumnInfo>(
                RQColumnInfo::infoWithDbColumn(QStringLiteral("detail_detailtype"), QStringLiteral("明细类型"), RQColumnInfo::ShowTypeReadOnly));
            type->area = row.area;
            type->areaCode = row.areaCode;
            row.insertColumnInfo(type, 0);
        }
    }
}

// Rows come in the order in which their areas first appear among the fields: areas A, B, A give
// two rows, with the first and third field in row A.
RQBillSingleAreaList RQBillFormEntity::allSingleAreaArray()
{
    mergeCompetence();
    if (columnInfo.isEmpty())
        return {};
    RQBillSingleAreaList rows;
    for (const RQColumnInfoRef &field : std::as_const(columnInfo)) {
        RQBillSingleAreaRef owner;
        for (const RQBillSingleAreaRef &row : std::as_const(rows)) {
            if (row->area == field->area) {
                owner = row;
                break;
            }
        }
        if (!owner) {
            owner = RQBillSingleArea::initWithInfo(*field);
            owner->updateAreaCompetenceWithAreaRightInfo(areaRightInfo);
            // tuihuiType 2 takes the right from the row only; the fields keep the right they were
            // given in mergeCompetence.
            owner->isHaveEditCompetence = isHaveEditCompetence && !(m_billStatus && m_billStatus->tuihuiType == 2);
            owner->isChaiLvBaoXiao = billType == BillTypeTravelReimbursement;
            rows.append(owner);
        }
        owner->addColumnInfosFromArray({field});
    }
    // Waits until every field is in its row, because the local step searches the row for existing
    // fields and inserts at the front.
    for (const RQBillSingleAreaRef &row : std::as_const(rows))
        addLocalDataAtSingleArea(*row);
    return rows;
}

// Sets the edit right directly instead of asking haveEditCompetence, so the workflow state plays
// no part. The main fields are not made on this path.
RQBillSingleAreaRef RQBillFormEntity::tripPlanDetailArea()
{
    if (columnInfo.isEmpty())
        return nullptr;
    isHaveEditCompetence = true;
    isBack = false;
    updateColumnInfosCompetenceWithColumnInfos(columnInfo, true);
    RQBillSingleAreaRef row = RQBillSingleArea::initWithColumnInfos(columnInfo);
    row->updateAreaDefautValue();
    return row;
}

// An offered lookup value with the same ID is preferred, since it can bring defaults of its own;
// otherwise a value is built from the default alone.
QMap<QString, RQSearchFieldOther> RQBillFormEntity::dataConversionWithData(const QMap<QString, RQDefaultInfo> &defaults) const
{
    QMap<QString, RQSearchFieldOther> values;
    for (auto it = defaults.cbegin(); it != defaults.cend(); ++it) {
        std::optional<RQSearchFieldOther> offered;
        for (const RQSearchFieldOther &candidate : dimColumnDefaultValue.value(it.key())) {
            if (candidate.ID == it->defaultValue) {
                offered = candidate;
                break;
            }
        }
        values.insert(it.key(), offered ? *offered : RQSearchFieldOther::dataConversionWithDefaultInfo(*it));
    }
    return values;
}

// Only a field with a picked value and at least one child column can imply anything. When two
// fields imply a value for the same column, the later field wins, as QMap's insert replaces
// existing keys. No result at all is answered as none, not as an empty map.
std::optional<QMap<QString, RQSearchFieldOther>> RQBillFormEntity::defaultInfoWithColumnInfos(const QList<RQColumnInfoRef> &fields) const
{
    if (!hasDimColumnDefaultValue)
        return std::nullopt;
    QMap<QString, RQSearchFieldOther> result;
    for (const RQColumnInfoRef &field : fields) {
        if (!field || field->rightData.ID.isEmpty() || field->childColumns().isEmpty())
            continue;
        for (const RQSearchFieldOther &offered : dimColumnDefaultValue.value(field->dbColumn)) {
            if (offered.ID != field->rightData.ID)
                continue;
            if (const auto defaults = offered.defaultInfo())
                result.insert(dataConversionWithData(*defaults));
            break;
        }
    }
    if (result.isEmpty())
        return std::nullopt;
    return result;
}

// An empty list under the area key does not count: with [] under the area and two rows under the
// code, the two rows are returned.
std::optional<QVariantList> RQBillFormEntity::areaRightDataArrayWithArea(const QString &area, const QString &areaCode) const
{
    if (!data)
        return std::nullopt;
    for (const QString &key : {area, areaCode}) {
        const QJsonValue rows = data->value(key);
        if (!key.isEmpty() && rows.isArray() && !rows.toArray().isEmpty())
            return rows.toArray().toVariantList();
    }
    return std::nullopt;
}

// The saved main values may come as an object or as a list, of which the first element is used.
std::optional<RQTitleEntity> RQBillFormEntity::mainAreaInfo() const
{
    if (!data)
        return std::nullopt;
    const QJsonValue main = data->value(QLatin1String("main"));
    if (main.isArray())
        return BaseEntity::dataWithJsonDictonary<RQTitleEntity>(main.toArray().first());
    return BaseEntity::dataWithJsonDictonary<RQTitleEntity>(main);
}

// Needs mergeMainAreaData to have run, as requserInfo is null before that. Empty IDs are passed
// over so that a blank applicant does not match a person without an ID.
std::optional<RQQueryDelegatePerson> RQBillFormEntity::searchDelegatePersonInfo() const
{
    if (!delegateList || !requserInfo)
        return std::nullopt;
    for (const RQQueryDelegatePerson &person : *delegateList) {
        if (!person.ID.isEmpty() && person.ID == requserInfo->rightData.ID)
            return person;
    }
    return std::nullopt;
}

std::optional<RQOtherRightInfo> RQBillFormEntity::otherRightInfoWithCode(const QString &code) const
{
    for (const RQOtherRightInfo &right : otherRightInfo) {
        if (right.accessCode == code)
            return right;
    }
    return std::nullopt;
}

// The mere presence of abatBudgetTime in the saved data rules out a draft, whatever its value.
bool RQBillFormEntity::isDraft() const
{
    return m_billStatus && m_billStatus->billStatus == 0 && !(data && data->contains(QLatin1String("abatBudgetTime")));
}

// Undefined stands both for no saved data and for a missing key, so it stays distinct from a saved
// null.
QJsonValue RQBillFormEntity::main_abatBudgetTime() const
{
    return data ? data->value(QLatin1String("abatBudgetTime")) : QJsonValue(QJsonValue::Undefined);
}

// A bill without a status reads as "0", the same text as one whose status is 0.
QString RQBillFormEntity::main_billStatus() const
{
    return m_billStatus ? QString::number(m_billStatus->billStatus) : QStringLiteral("0");
}

#include "moc_RQBillFormEntity.cpp"
