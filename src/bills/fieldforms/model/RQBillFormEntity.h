#pragma once

#include "BaseEntity.h"
#include "RQAreaRightInfo.h"
#include "RQAttachment.h"
#include "RQBillSingleArea.h"
#include "RQBillStatus.h"
#include "RQColumnRightInfo.h"
#include "RQDimColumnInfo.h"
#include "RQDimRefInfo.h"
#include "RQImagesEntity.h"
#include "RQInvoiceInfo.h"
#include "RQOtherRightInfo.h"
#include "RQQueryDelegatePerson.h"
#include "RQSearchFieldOther.h"
#include "RQTitleEntity.h"

#include <QJsonObject>
#include <QMap>
#include <optional>

// The form of a field-list bill as the server sends it in one reply: every field of every area,
// the rights, the budget-dimension links, the workflow state and, for a saved bill, its values.
// Preparing it works out the edit right, prepares each field, makes the five main fields and
// groups the shown fields into one row per area, adding the fields that exist only here.
class RQBillFormEntity : public BaseEntity
{
    Q_GADGET
    Q_PROPERTY(QList<RQColumnRightInfo> columnRightInfo MEMBER columnRightInfo)
    Q_PROPERTY(QList<RQAreaRightInfo> areaRightInfo MEMBER areaRightInfo)
    Q_PROPERTY(QList<RQOtherRightInfo> otherRightInfo MEMBER otherRightInfo)
    Q_PROPERTY(QList<RQDimColumnInfo> dimColumnInfo MEMBER dimColumnInfo)
    Q_PROPERTY(QList<RQDimRefInfo> dimRefInfo MEMBER dimRefInfo)
    Q_PROPERTY(QList<RQInvoiceInfo> invoiceInfo MEMBER invoiceInfo)
    Q_PROPERTY(QList<RQAttachment> attachmentList MEMBER attachmentList)
    Q_PROPERTY(QString billTempletVersion MEMBER billTempletVersion)
    Q_PROPERTY(QString billName MEMBER billName)
    Q_PROPERTY(QString billClassify MEMBER billClassify)
    Q_PROPERTY(quint32 billType MEMBER billType)
    Q_PROPERTY(QString paymentShow MEMBER paymentShow)
    Q_PROPERTY(bool validateFlag MEMBER validateFlag)
    Q_PROPERTY(QString budgetShow MEMBER budgetShow)
    Q_PROPERTY(QString billCreatTime MEMBER billCreatTime)
    Q_PROPERTY(quint32 main_redStatus MEMBER main_redStatus)
    Q_PROPERTY(QString redbillnumber MEMBER redbillnumber)
    Q_PROPERTY(QString voucherDate MEMBER voucherDate)
    Q_PROPERTY(bool billredflag MEMBER billredflag)
    Q_PROPERTY(bool redrushoff MEMBER redrushoff)
    TVX_RECORD(RQBillFormEntity)
public:
    enum BillType : quint32 {
        BillTypeApplication = 1,
        BillTypeAdvance = 2,
        BillTypeReimbursement = 3,
        BillTypeLoan = 4,
        BillTypeRepayment = 5,
        BillTypeAdjustment = 6,
        BillTypeTravelApplication = 9,
        BillTypeTravelReimbursement = 10,
    };

    QList<RQColumnRightInfo> columnRightInfo;
    QList<RQAreaRightInfo> areaRightInfo;
    QList<RQOtherRightInfo> otherRightInfo;
    QList<RQDimColumnInfo> dimColumnInfo;
    QList<RQDimRefInfo> dimRefInfo;
    QList<RQInvoiceInfo> invoiceInfo;
    QList<RQAttachment> attachmentList;
    QString billTempletVersion;
    QString billName;
    QString billClassify;
    quint32 billType = 0;
    QString paymentShow;
    bool validateFlag = false;
    QString budgetShow;
    QString billCreatTime;
    quint32 main_redStatus = 0;
    QString redbillnumber;
    QString voucherDate;
    bool billredflag = false;
    bool redrushoff = false;

    // Read from the reply beside the mapped properties.
    QList<RQColumnInfoRef> columnInfo;
    // Column key to the lookup values offered for it, each with its defaults for other fields.
    QMap<QString, QList<RQSearchFieldOther>> dimColumnDefaultValue;
    bool hasDimColumnDefaultValue = false;
    std::optional<QList<RQQueryDelegatePerson>> delegateList;
    std::optional<RQImagesEntity> images;
    // The saved values by area; none for a new bill (or when the server sends no object).
    std::optional<QJsonObject> data;
    std::optional<RQBillStatus> billStatus() const { return m_billStatus; }
    void setBillStatus(const std::optional<RQBillStatus> &status);

    // Made on the device.
    RQColumnInfoRef remarkInfo;
    RQColumnInfoRef summaryInfo;
    RQColumnInfoRef requserInfo;
    RQColumnInfoRef reqDeptInfo;
    RQColumnInfoRef requestBillNoInfo;
    std::optional<RQTitleEntity> titleEntity;
    bool edit = true;
    bool isHaveEditCompetence = false;
    bool isBack = false;
    bool enableViewAttachment = false;
    bool enableOperateAttachment = false;

    // The form of a reply's rspData (its first element when it is a list); an empty form when
    // there is none.
    static RQBillFormEntity formWithJson(const QJsonValue &rspData);

    // Prepares the form and answers one row per area; none when no field is left.
    RQBillSingleAreaList allSingleAreaArray();
    // One editable row of every field with its default, for the trip plan.
    RQBillSingleAreaRef tripPlanDetailArea();
    // What the picked values of the fields imply for their dependent fields.
    std::optional<QMap<QString, RQSearchFieldOther>> defaultInfoWithColumnInfos(const QList<RQColumnInfoRef> &columnInfos) const;
    QMap<QString, RQSearchFieldOther> dataConversionWithData(const QMap<QString, RQDefaultInfo> &defaults) const;
    // The saved rows of an area, under its area key or else its area code.
    std::optional<QVariantList> areaRightDataArrayWithArea(const QString &area, const QString &areaCode) const;
    std::optional<RQTitleEntity> mainAreaInfo() const;
    std::optional<RQQueryDelegatePerson> searchDelegatePersonInfo() const;
    std::optional<RQOtherRightInfo> otherRightInfoWithCode(const QString &code) const;
    bool isDraft() const;
    bool isReFillReceipt() const { return validateFlag && isDraft(); }
    bool showOverBudgetFlag() const { return m_billStatus && m_billStatus->overBudgetFlag == QLatin1String("1"); }
    bool showBudgetDetailButton() const { return budgetShow == QLatin1String("000"); }
    QJsonValue main_abatBudgetTime() const;
    QString main_billStatus() const;

    // Preparation steps.
    void mergeCompetence();
    void haveEditCompetence();
    QList<RQColumnInfoRef> updateColumnInfosCompetenceWithColumnInfos(const QList<RQColumnInfoRef> &columnInfos, bool isServerData);
    void updateCompetenceWithColumnInfo(RQColumnInfo &columnInfo, bool isServerData) const;
    void updateBudDbColumnWithColumnInfo(RQColumnInfo &columnInfo) const;
    void findDimensionsWithColumnInfo(RQColumnInfo &columnInfo) const;
    static RQColumnInfoRef createColumnInfoWithKey(const QString &key, quint32 areaType);
    void mergeMainAreaData();
    QList<RQColumnInfoRef> localColumnInfos();
    void addLocalDataAtSingleArea(RQBillSingleArea &row);

private:
    std::optional<RQBillStatus> m_billStatus;
};
