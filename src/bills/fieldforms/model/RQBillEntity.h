#pragma once

#include "AttachUploadBill.h"
#include "BaseEntity.h"
#include "RQBillFormEntity.h"
#include "RQBillMultiArea.h"
#include "RQCheckIsReimbursementInfo.h"
#include "RQMoney.h"
#include "RQQueryDelegatePerson.h"
#include "RQReceiptSectionData.h"

#include <QObject>
#include <functional>
#include <memory>
#include <optional>

class DepartmentInfo;
class UploadManager;

// The field-list bill a screen shows or edits: how it was opened, its form, the areas built from
// it, the applicant, the amount and its numbers. It prepares the areas when the form arrives,
// answers for rights and unsaved changes, spreads edits across areas, validates and builds the
// save and submit body.
class RQBillEntity : public BaseEntity, public AttachUploadBill
{
    Q_GADGET
    Q_PROPERTY(QString billrecordid MEMBER billrecordid)
    Q_PROPERTY(QString billNo MEMBER billNo)
    Q_PROPERTY(QString billId MEMBER billId)
    Q_PROPERTY(QString comment MEMBER comment)
    Q_PROPERTY(quint32 dataType MEMBER dataType)
    Q_PROPERTY(quint32 billClassifyType MEMBER billClassifyType)
    Q_PROPERTY(bool isAgree MEMBER isAgree)
    Q_PROPERTY(bool isReBill MEMBER isReBill)
    Q_PROPERTY(bool isDraft MEMBER isDraft)
    TVX_RECORD(RQBillEntity)
public:
    enum DataType : quint32 { DataTypeNew = 1, DataTypeList = 2, DataTypeTripPlan = 3 };

    RQBillEntity();

    QString billrecordid;
    QString billNo;
    QString billId;
    QString comment;
    RQMoney amount;
    quint32 dataType = DataTypeNew;
    quint32 billClassifyType = 2;
    std::optional<RQBillMultiArea> detailArea;
    QList<RQBillMultiArea> otherAreaArray;
    bool isExitDelegatePerson = false;
    RQQueryDelegatePerson delegatePerson;
    // The server named the applicant's bill types (an empty list included): no need to ask again.
    bool billTypeGiven = false;
    std::optional<RQBillFormEntity> billFormEntity;
    qint64 successCount = 0;
    qint64 failCount = 0;
    bool isAgree = false;
    std::optional<RQCheckIsReimbursementInfo> tripData;
    bool isReBill = false;
    bool isDraft = false;
    QList<RQReceiptSectionData> dataArray;

    void setTripData(const RQCheckIsReimbursementInfo &data);
    // Takes the loaded form in and prepares the areas.
    void setBillFormEntity(const RQBillFormEntity &form);
    void selectBillTypeAtIndex(qsizetype index);
    void clearData();
    bool isInquireReceiptType() const;
    void updatePersonOrDepartmentWithData(const RQQueryDelegatePerson &person);
    void updatePersonOrDepartmentWithData(const DepartmentInfo &department);
    bool canSaveReceipt() const;
    bool canModifyReceipt() const;
    bool isSavePrompt() const;
    bool isModifyMainArea() const;
    bool needUploadAttachment() const;
    void analysisDataImages();
    QString createDate() const;
    bool isEqualBillNo(const QString &number) const { return !billNo.isEmpty() && number == billNo; }
    RQBillMultiArea *multiAreaWithType(quint32 areaType);
    const RQBillMultiArea *multiAreaWithType(quint32 areaType) const;
    // The rows of the other areas, area after area.
    RQBillSingleAreaList otherSingleAreaArray() const { return m_otherSingleAreaArray; }
    void updateOtherSingleAreaArray();
    quint32 billType() const { return billFormEntity ? billFormEntity->billType : 0; }

    // The bill's image staging, made on first use.
    UploadManager *uploadManager();
    bool hasUploadManager() const { return bool(m_uploadManager); }

    // What an upload job of the bill's images says of the bill: its number, "报销单" or
    // "申请单", the person it is filled in for and their department, the amount and the remark.
    QString uploadBillNumber() const override { return billNo; }
    QString uploadBillTypeName() const override;
    QString uploadApplicantName() const override { return delegatePerson.name; }
    QString uploadApplicantDepartment() const override { return delegatePerson.deptId; }
    QString uploadBillAmount() const override { return amount.toText(); }
    QString uploadBillMemo() const override;
    qint64 uploadPendingImageCount() const override;

    // Checks: the first message, or empty.
    QString errorMessage();
    QString errorMessageSaveCheck() const;
    QString errorOfAmount();
    void changeAreaIsNotNull();

    // The save and submit body and its sending. The block gets the reply's rspData.
    QVariantMap saveOrSubmitReceiptData() const;
    QVariantMap allAreaDictionary() const;
    using SubmitBlock = std::function<void(bool success, const QJsonValue &data, const RQError &error)>;
    static void requestSubmitReceiptWithData(const RQBillEntity &bill, bool isSaveOnly, const QObject *context, SubmitBlock block);

    // The screen's sections and rows: the bill decides which rows exist, what they read and
    // whether they are picked or shown only.
    enum CellType : qint64 {
        CellApplicant = 1,
        CellDepartment = 3,
        CellBillType = 4,
        CellBillTypeGrid = 5,
        CellRemark = 6,
        CellImages = 7,
        CellOtherAttachments = 8,
        CellAmount = 9,
        CellDetailRow = 10,
        CellOtherRow = 11,
        CellRequestBill = 12,
        CellSummary = 13,
    };
    void upDateSectionDataArray();
    RQReceiptSectionData createSectionDataWithType(quint32 type) const;
    QList<qint64> mainTypeArray() const;
    const RQReceiptSectionData *sectionDataWithSection(qsizetype index) const;
    RQReceiptSectionData *sectionDataWithSection(qsizetype index);
    // The area rows of a detail or other-areas section; empty for any other section.
    RQBillSingleAreaList areaRowsOfSection(qsizetype index) const;
    qsizetype numberOfRowsInSection(qsizetype index) const;
    quint32 typeWithCellType(qint64 cellType) const;
    QString leftContentWithCellType(qint64 cellType) const;
    QString contentWithCellType(qint64 cellType) const;
    RQColumnInfoRef infoWithCellType(qint64 cellType) const;
    // The fewest lines of three that hold that many bill types.
    static qsizetype numberOfRowWithReceiptTypeCount(qsizetype count) { return count <= 0 ? 0 : (count + 2) / 3; }

    // Area edits.
    void autofillAmountWithAreaType(quint32 areaType);
    void updateAreasDataWithSingleArea(const RQBillSingleAreaRef &row, const QVariantMap &contract);
    void updateDefaultFillDataWithSingleArea(const RQBillSingleAreaRef &row, const RQColumnInfoRef &field);
    void updateParameterContractIdWithSingleArea(const RQBillSingleAreaRef &row, RQColumnInfo &field) const;
    void changeDetailAreaContractIsNotNullWithDetailArea(const RQBillSingleAreaRef &row);
    void insertOrRemoveSingleArea(const RQBillSingleAreaRef &row, bool isDelete);

private:
    void handleReceiptAreaData();
    void handleMainData();
    void updateAllAreaData();
    void applyTravelLocks();
    RQTitleEntity titleRecord() const;

    RQBillSingleAreaList m_otherSingleAreaArray;
    std::shared_ptr<UploadManager> m_uploadManager;
};
