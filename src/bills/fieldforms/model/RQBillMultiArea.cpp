/*
 * Holds the rows of one area and does what spans several of them: adding and removing, numbering,
 * totals, links between detail and sharing rows, the submit text and the checks between areas.
 * Rows are held by reference, so an edit made through another holder of the same row is seen here.
 * calculateTotalAmount refreshes the row amounts and the total that several static checks compare,
 * so it has to run after an edit and before those checks. The checks answer with a message, or
 * with an empty string when nothing is wrong or the area they need is null.
 */
#include "RQBillMultiArea.h"

#include <QJsonArray>
#include <algorithm>
#include <QJsonDocument>
#include <QJsonObject>

TVX_REGISTER_RECORD(RQBillMultiArea)

namespace {

// A number kept as text in a row's values; none when it is empty or no whole number.
std::optional<qint64> multiAreaNumber(const RQBillSingleArea &row, const QString &key)
{
    const QString text = row.descriptionForKey(key).trimmed();
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    if (text.isEmpty() || !ok)
        return std::nullopt;
    return number;
}

// Accepting null here is what lets the checks below be called for a bill that lacks the area.
bool multiAreaIs(const RQBillMultiArea *area, quint32 type)
{
    return area && area->areaType == type;
}

RQMoney multiAreaAmountOf(const RQBillSingleArea &row, const QString &key)
{
    return RQBillSingleArea::leadingAmount(row.descriptionForKey(key));
}

// The lines of a detail area that draw on an application: on a travel reimbursement only the
// plan's own lines, with the plan's available key.
QString multiAreaAvailKey(quint32 billType)
{
    // Bill types are compared here as the plain numbers of RQBillFormEntity::BillType: 10 is
    // travel reimbursement, 3 reimbursement and 2 advance.
    return billType == 10 ? QStringLiteral("detail_supplementAmount") : QStringLiteral("detail_surplusAmount");
}

bool multiAreaTakesPart(const RQBillSingleArea &row, quint32 billType)
{
    return billType != 10 || row.detailAreaType() == 4;
}

} // namespace

// Each shown row becomes an area of its own and that area's first row; rows are not merged, so the
// caller passes one row per area. Null rows and rows that are not shown are left out.
QList<RQBillMultiArea> RQBillMultiArea::dataConversionWithSingleAreas(const RQBillSingleAreaList &rows)
{
    QList<RQBillMultiArea> areas;
    for (const RQBillSingleAreaRef &row : rows) {
        if (!row || !row->isShowEqual000())
            continue;
        RQBillMultiArea multi;
        multi.areaType = row->areaType;
        multi.areaCode = row->areaCode;
        multi.area = row->area;
        multi.areaName = row->areaName;
        multi.isShow = row->isShow;
        multi.isEdit = row->isEdit;
        multi.m_rows.append(row);
        areas.append(multi);
    }
    return areas;
}

// Expects the area to hold its single starting row. Three saved rows therefore add two copies and
// then fill all three; an empty list leaves the blank row as it is.
void RQBillMultiArea::defaultAreaWithDatas(const QVariantList &rows)
{
    if (rows.isEmpty() || m_rows.isEmpty())
        return;
    // All copies are made before any value is written, so they come from a first row that does not
    // yet hold saved values.
    for (qsizetype i = 1; i < rows.size(); ++i)
        insertBillSingleArea();
    for (qsizetype i = 0; i < rows.size() && i < m_rows.size(); ++i) {
        const RQBillSingleAreaRef &row = m_rows.at(i);
        row->upDateColumnInfosWithDictionary(rows.at(i).toMap());
        row->updateSingleAreaServerData();
        row->alterPaymentRowShowType();
    }
}

// The first row serves as the template, so an area without rows cannot grow.
void RQBillMultiArea::insertBillSingleArea()
{
    if (m_rows.isEmpty())
        return;
    RQBillSingleAreaRef row = m_rows.first()->copyArea();
    // Counting on from the largest number, not from the row count, keeps it unique: after removing
    // 2 from 1, 2, 3 the new row gets 4, where the count would give 3 again.
    row->number = maxRelatedNumber() + 1;
    m_rows.append(row);
    updateAreaData();
}

// The links are undone while the row is still in the list; the flags of the remaining rows are
// worked out afterwards.
void RQBillMultiArea::removeBillSingleArea(const RQBillSingleAreaRef &row)
{
    if (!row)
        return;
    row->deleteRelatedArea();
    m_rows.removeOne(row);
    updateAreaData();
}

void RQBillMultiArea::removeAreas(const RQBillSingleAreaList &rows)
{
    if (rows.isEmpty())
        return;
    // Links stay as they are: the caller drops the sharing rows of a detail row it removes
    // next, and that removal unlinks them.
    if (rows.size() == m_rows.size()) {
        // When as many rows go as the area holds, a blank copy takes their place, so the area
        // keeps a row to show and to copy from. Comparing counts relies on the passed rows being
        // this area's own.
        const RQBillSingleAreaRef fresh = rows.first()->copyArea();
        m_rows = {fresh};
    } else {
        for (const RQBillSingleAreaRef &row : rows)
            m_rows.removeOne(row);
    }
    updateAreaData();
}

// Must follow each change to the row list, since the flags depend on position. With three rows the
// first carries the area name, the last can add and all can be deleted; a sole row can add but not
// be deleted.
void RQBillMultiArea::updateAreaData()
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const RQBillSingleAreaRef &row = m_rows.at(i);
        row->areaName = i == 0 ? areaName : QString();
        row->canAddArea = false;
        row->canDeleteArea = true;
    }
    if (!m_rows.isEmpty())
        m_rows.last()->canAddArea = true;
    if (m_rows.size() == 1)
        m_rows.first()->canDeleteArea = false;
}

qint64 RQBillMultiArea::maxRelatedNumber() const
{
    // Starting at 1 means that the row added next gets at least 2.
    qint64 largest = 1;
    for (const RQBillSingleAreaRef &row : m_rows)
        largest = qMax(largest, row->number);
    return largest;
}

// The first row answers for the whole area, as further rows are copied from it.
bool RQBillMultiArea::isHiddenArea() const
{
    if (!isShowEqual000())
        return true;
    return m_rows.isEmpty() || m_rows.first()->areaArray().isEmpty();
}

// Detail rows that cannot be related are left out of the total, and their own amount is not
// refreshed either.
void RQBillMultiArea::calculateTotalAmount()
{
    QList<RQMoney> amounts;
    for (const RQBillSingleAreaRef &row : std::as_const(m_rows)) {
        if (row->areaType == AreaTypeDetail && !row->canBeRelated())
            continue;
        row->updateSingleAreaAmount();
        amounts.append(row->amount);
    }
    // When the sum cannot be formed, totalOverLimit is set and the total falls back to zero, so a
    // zero total has to be read together with that flag.
    const std::optional<RQMoney> total = RQMoney::sum(amounts);
    totalOverLimit = !total;
    totalAmount = total.value_or(RQMoney());
}

// Writes the amount into the first row only, with a negative amount written as zero. totalAmount
// is not changed here; calculateTotalAmount has to follow.
void RQBillMultiArea::updateAreaAmount(RQMoney amount)
{
    if (m_rows.isEmpty())
        return;
    const RQBillSingleAreaRef &first = m_rows.first();
    const QString key = first->areaAmountKey();
    if (key.isEmpty())
        return;
    const RQMoney written = amount.isNegative() ? RQMoney() : amount;
    first->upDateColumnInfosWithDictionary(QVariantMap{{key, written.toText()}});
}

// Lines of kind 16 count with their written amount, lines of kind 4 with their trip plan amount,
// and other kinds not at all: 100 on a 16, 50 on a 4 and 30 on another kind give 150.
RQMoney RQBillMultiArea::tripPlanPaymentAmount() const
{
    RQMoney total;
    for (const RQBillSingleAreaRef &row : m_rows) {
        const quint32 kind = row->detailAreaType();
        if (kind == 16) {
            const RQColumnInfoRef line = row->searchColumnInfoWithKey(QStringLiteral("detail_originalCurrencySum"));
            // The field keeps its amount as text in rightData.name.
            if (line)
                total = total.clampedPlus(RQBillSingleArea::leadingAmount(line->rightData.name));
        } else if (kind == 4) {
            total = total.clampedPlus(row->tripPlanAmount());
        }
    }
    return total;
}

// Unlike tripPlanPaymentAmount, this adds the trip plan amount of every row, whatever its kind.
RQMoney RQBillMultiArea::trilPlanReceiptAmount() const
{
    RQMoney total;
    for (const RQBillSingleAreaRef &row : m_rows)
        total = total.clampedPlus(row->tripPlanAmount());
    return total;
}

void RQBillMultiArea::updateCardStatusDataWithInvoiceInfos(const QList<RQInvoiceInfo> &invoices)
{
    if (areaType != AreaTypeDetail)
        return;
    for (const RQBillSingleAreaRef &row : std::as_const(m_rows))
        row->updateCardStatusDataWithInvoiceInfos(invoices);
}

// The rows travel as one JSON text under the area code followed by []: two rows of an area with
// code detail give the key detail[] and a text like [{...},{...}]. An area without a code adds
// nothing to the body.
QVariantMap RQBillMultiArea::areaDictionary() const
{
    if (areaCode.isEmpty())
        return QVariantMap();
    QJsonArray rows;
    for (const RQBillSingleAreaRef &row : m_rows)
        rows.append(QJsonObject::fromVariantMap(row->submitDictionary()));
    return QVariantMap{{areaCode + QLatin1String("[]"), QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact))}};
}

QString RQBillMultiArea::errorMessage() const
{
    for (const RQBillSingleAreaRef &row : m_rows) {
        const QString message = row->errorMessage();
        if (!message.isEmpty())
            return message;
    }
    return QString();
}

void RQBillMultiArea::changeAreaIsNotNull()
{
    for (const RQBillSingleAreaRef &row : std::as_const(m_rows)) {
        // Asked once per row, before its fields change, so that all fields of the row are switched
        // by the same answer.
        const bool filled = row->isFillInfo();
        for (const RQColumnInfoRef &field : row->areaArray())
            field->changeIsNotNullWithIsNeedFill(filled);
    }
}

// Rows are matched by position, so the order of the saved rows must be that in which
// defaultAreaWithDatas filled them. A key missing from a saved row is compared as empty text.
bool RQBillMultiArea::isModifyWithAreaInfos(const QVariantList &savedRows) const
{
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        // A row added after loading has nothing saved to match.
        if (i >= savedRows.size())
            return true;
        const QVariantMap saved = savedRows.at(i).toMap();
        for (const RQColumnInfoRef &field : m_rows.at(i)->areaArray()) {
            if (!field->isSameContentWithDataString(saved.value(field->dbColumn).toString()))
                return true;
        }
    }
    return false;
}

// Restores the links of a saved bill from its numbers, so the rows must already hold their saved
// values. A detail row with detail_no 2 is linked to each sharing row whose share_connid is 2. The
// saved numbers also replace those handed out by insertBillSingleArea.
void RQBillMultiArea::updateSingleAreaRelatedInfoWithMultiArea(const RQBillMultiArea &shareArea)
{
    for (const RQBillSingleAreaRef &detail : std::as_const(m_rows)) {
        const std::optional<qint64> detailNumber = multiAreaNumber(*detail, QStringLiteral("detail_no"));
        if (!detailNumber)
            continue;
        detail->number = *detailNumber;
        // The area is passed as const, but its rows are references and are changed here.
        for (const RQBillSingleAreaRef &share : shareArea.multiAreaArray()) {
            if (const std::optional<qint64> shareNumber = multiAreaNumber(*share, QStringLiteral("share_no")))
                share->number = *shareNumber;
            const std::optional<qint64> connection = multiAreaNumber(*share, QStringLiteral("share_connid"));
            if (connection && *connection == *detailNumber) {
                share->addRelatedArea(detail);
                share->relatedNumber = *connection;
            }
        }
    }
}

RQBillSingleAreaList RQBillMultiArea::areasOfCanRelated() const
{
    RQBillSingleAreaList rows;
    for (const RQBillSingleAreaRef &row : m_rows) {
        if (row->canBeRelated())
            rows.append(row);
    }
    return rows;
}

// Only a write-off area asks for these ids. Rows without an id are skipped and repeated ids are
// kept: 7, empty, 7 gives "7,7".
QString RQBillMultiArea::detailAreaDongZhiDanBillIdsWithArea(const RQAreaCommonInfo &area) const
{
    if (area.areaType != AreaTypeRever)
        return QString();
    QStringList ids;
    for (const RQBillSingleAreaRef &row : m_rows) {
        const QString id = row->descriptionForKey(QStringLiteral("detail_dzBillDetailId"));
        if (!id.isEmpty())
            ids.append(id);
    }
    return ids.join(QLatin1Char(','));
}

// Each application line named by a write-off must also be named by some detail line. With
// write-off id A and detail ids B and C the message is returned; a write-off without an id is not
// tested. Only bills of classify type 1 are checked.
QString RQBillMultiArea::checkRelatedReceiptAtDetail(const RQBillMultiArea *detail, const RQBillMultiArea *rever,
                                                     quint32 billClassifyType)
{
    if (!multiAreaIs(rever, AreaTypeRever) || !multiAreaIs(detail, AreaTypeDetail) || billClassifyType != 1)
        return QString();
    for (const RQBillSingleAreaRef &writeOff : rever->m_rows) {
        const QString id = writeOff->descriptionForKey(QStringLiteral("rever_dzbilldetailid"));
        if (id.isEmpty())
            continue;
        const bool drawn = std::any_of(detail->m_rows.cbegin(), detail->m_rows.cend(), [&id](const RQBillSingleAreaRef &line) {
            return line->descriptionForKey(QStringLiteral("detail_dzBillDetailId")) == id;
        });
        if (!drawn)
            return QStringLiteral("借款单所对应的申请单与当前报销单引用的申请单不一致");
    }
    return QString();
}

QString RQBillMultiArea::checkRelatedReceiptAndAreaAmountAtRever(const RQBillMultiArea *rever)
{
    if (!multiAreaIs(rever, AreaTypeRever))
        return QString();
    for (const RQBillSingleAreaRef &row : rever->m_rows) {
        // Tests the text and not its value, so a written 0 without an advance bill number is
        // reported too, as the message says.
        if (row->descriptionForKey(QStringLiteral("rever_advanceBillNo")).isEmpty()
            && !row->descriptionForKey(QStringLiteral("rever_originalCurrency")).isEmpty())
            return QStringLiteral("已填写本次核销金额（含0），但没有引用预支款单");
    }
    return QString();
}

// Tests each write-off alone and then together with the others on the same advance line. With 100
// open and two rows of 60 on one line each row passes, but their sum of 120 does not.
QString RQBillMultiArea::checkAvailAmountOfRelatedReceiptAndAreaAmountAtRever(const RQBillMultiArea *rever)
{
    if (!multiAreaIs(rever, AreaTypeRever))
        return QString();
    for (const RQBillSingleAreaRef &row : rever->m_rows) {
        // Without this key no open amount is known for the row, so there is no limit to test.
        if (!row->info.contains(QStringLiteral("rever_avail")))
            continue;
        const RQMoney avail = multiAreaAmountOf(*row, QStringLiteral("rever_avail"));
        // Uses the row amount refreshed by calculateTotalAmount, while the sum below reads the
        // written text of each row.
        if (row->amount > avail)
            return QStringLiteral("本次核销金额超过未核销金额");
        const QString line = row->descriptionForKey(QStringLiteral("rever_advanceBillDetailId"));
        if (line.isEmpty())
            continue;
        RQMoney sum;
        for (const RQBillSingleAreaRef &other : rever->m_rows) {
            if (other->descriptionForKey(QStringLiteral("rever_advanceBillDetailId")) == line)
                sum = sum.clampedPlus(multiAreaAmountOf(*other, QStringLiteral("rever_originalCurrency")));
        }
        if (sum > avail)
            return QStringLiteral("当前单据冲销金额已经超过未还金额");
    }
    return QString();
}

// For each application line named by a write-off, takes the write-offs from the detail amounts and
// looks at what is left. Detail lines of 100 against write-offs of 150 leave -50, more written off
// than claimed. Detail lines of 500 against 200 leave 300, which is 50 too much if 250 is
// available.
QString RQBillMultiArea::checkSurplusAmountOfRelatedReceiptAtDetail(const RQBillMultiArea *detail, const RQBillMultiArea *rever,
                                                                    quint32 billType, quint32 billClassifyType)
{
    if (!multiAreaIs(detail, AreaTypeDetail) || !multiAreaIs(rever, AreaTypeRever))
        return QString();
    QStringList ids;
    for (const RQBillSingleAreaRef &row : rever->m_rows) {
        const QString id = row->descriptionForKey(QStringLiteral("rever_dzbilldetailid"));
        // Each id is kept once, so several write-offs on one line are tested together.
        if (!id.isEmpty() && !ids.contains(id))
            ids.append(id);
    }
    const QString availKey = multiAreaAvailKey(billType);
    QString message;
    for (const QString &id : std::as_const(ids)) {
        QString avail;
        RQMoney sum;
        for (const RQBillSingleAreaRef &line : detail->m_rows) {
            if (!multiAreaTakesPart(*line, billType) || line->descriptionForKey(QStringLiteral("detail_dzBillDetailId")) != id)
                continue;
            // If several lines share the id, the available amount of the last one stands for all
            // of them.
            avail = line->descriptionForKey(availKey);
            sum = sum.clampedPlus(multiAreaAmountOf(*line, QStringLiteral("detail_originalCurrencySum")));
        }
        // Empty when no detail line takes part or none has an available amount; neither test is
        // then made.
        if (avail.isEmpty())
            continue;
        for (const RQBillSingleAreaRef &writeOff : rever->m_rows) {
            if (writeOff->descriptionForKey(QStringLiteral("rever_dzbilldetailid")) == id)
                sum = sum.clampedMinus(writeOff->amount);
        }
        if ((billType == 10 || billType == 3) && RQMoney() > sum) {
            message = QStringLiteral("%1金额已超过对应的报销金额").arg(rever->areaName);
            // The loop goes on, but once this message is held the test against the available
            // amount is skipped, so a later line cannot replace it with the other message.
            continue;
        }
        if (message.isEmpty() && billClassifyType == 1 && sum.clampedMinus(RQBillSingleArea::leadingAmount(avail)) > RQMoney())
            return QStringLiteral("%1金额已超过动支剩余可用金额加%2本次核销金额").arg(detail->areaName, rever->areaName);
    }
    return message;
}

// The form of the check without write-offs. A single line above its available amount is reported
// at once, while an overrun by several lines together is only remembered, so a single-line overrun
// found later takes precedence. With 100 available, two lines of 60 on one id pass alone and fail
// as 120.
QString RQBillMultiArea::checkSurplusAmountOfRelatedReceiptAtDetail(const RQBillMultiArea *detail, quint32 billType,
                                                                    quint32 billClassifyType)
{
    if (!multiAreaIs(detail, AreaTypeDetail) || billClassifyType != 1)
        return QString();
    const QString availKey = multiAreaAvailKey(billType);
    QString message;
    for (const RQBillSingleAreaRef &line : detail->m_rows) {
        if (!multiAreaTakesPart(*line, billType))
            continue;
        const QString availText = line->descriptionForKey(availKey);
        const QString id = line->descriptionForKey(QStringLiteral("detail_dzBillDetailId"));
        // A line without an available amount or an application id has no limit to be held against.
        if (availText.isEmpty() || id.isEmpty())
            continue;
        const RQMoney avail = RQBillSingleArea::leadingAmount(availText);
        if (line->amount > avail)
            return QStringLiteral("%1各行金额不能超过动支剩余可用金额").arg(detail->areaName);
        RQMoney sum;
        for (const RQBillSingleAreaRef &other : detail->m_rows) {
            if (multiAreaTakesPart(*other, billType) && other->descriptionForKey(QStringLiteral("detail_dzBillDetailId")) == id)
                sum = sum.clampedPlus(other->amount);
        }
        if (sum > avail) {
            if (billType == 3)
                message = QStringLiteral("当前单据报销金额已经超过申请金额");
            else if (billType == 2)
                message = QStringLiteral("当前单据预支金额已经超过申请金额");
        }
    }
    return message;
}

// Compares the stored totals exactly, so calculateTotalAmount must have run on both areas. If
// either area is missing there is nothing to compare.
QString RQBillMultiArea::checkTotalAmountAtPayment(const RQBillMultiArea *payment, const RQBillMultiArea *detail)
{
    if (!multiAreaIs(payment, AreaTypePayment) || !multiAreaIs(detail, AreaTypeDetail))
        return QString();
    if (payment->totalAmount != detail->totalAmount)
        return QStringLiteral("%1金额合计与%2金额合计不相等").arg(payment->areaName, detail->areaName);
    return QString();
}

// Stops at the first empty amount field and names it by its own label, so the message follows the
// form's wording.
QString RQBillMultiArea::checkAreaAmountAtPayment(const RQBillMultiArea *payment)
{
    if (!multiAreaIs(payment, AreaTypePayment))
        return QString();
    for (const RQBillSingleAreaRef &row : payment->m_rows) {
        for (const RQColumnInfoRef &field : row->areaArray()) {
            if (field->isOriginalCurrencySum() && !field->isExitRightData())
                return QStringLiteral("请填写") + field->fieldName;
        }
    }
    return QString();
}

// Holds the bill's own amount against the stored detail total, which must be up to date.
QString RQBillMultiArea::checkReceiptAmount(RQMoney amount, const RQBillMultiArea *detail)
{
    if (!multiAreaIs(detail, AreaTypeDetail))
        return QString();
    if (detail->totalAmount != amount)
        return QStringLiteral("%1金额合计与明细加总不相等").arg(detail->areaName);
    return QString();
}

// Which invoice amount a line must equal depends on deduction. With 100 before tax and 13 tax, a
// deductible line of invoice type 2 has to read 100 and any other line with an invoice 113.
// Amounts are read from the written text, not from the row amounts.
QString RQBillMultiArea::checkInvoiceAmountWithDetail(const RQBillMultiArea *detail)
{
    if (!detail)
        return QString();
    const auto valueOf = [](const RQBillSingleArea &row, const char *key) {
        return multiAreaAmountOf(row, QString::fromLatin1(key));
    };
    for (const RQBillSingleAreaRef &row : detail->m_rows) {
        if (row->invoiceType == 0)
            continue;
        const RQMoney line = valueOf(*row, "detail_originalCurrencySum");
        if (row->invoiceType == 2 && row->canDeductible) {
            if (valueOf(*row, "detail_notaxmoney") != line)
                return QStringLiteral("增值税专用发票，明细行金额需为无税金额");
        } else if (valueOf(*row, "detail_taxpricetotal") != line) {
            return QStringLiteral("不可抵扣时，明细行金额需为税价合计");
        }
    }
    // Comes second, so invoice messages are given first. Only rows with linked sharing rows are
    // tested: a line of 100 passes with shares of 60 and 40 and fails with 60 and 30.
    for (const RQBillSingleAreaRef &row : detail->m_rows) {
        if (row->relatedAreas().isEmpty())
            continue;
        if (valueOf(*row, "detail_originalCurrencySum") != row->relatedAreaTotalAmount())
            return QStringLiteral("关联明细行的分摊总金额需等于明细行金额");
    }
    return QString();
}

#include "moc_RQBillMultiArea.cpp"
