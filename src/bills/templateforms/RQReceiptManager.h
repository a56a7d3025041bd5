#pragma once

#include "AttachUploadBill.h"
#include "BaseSectionModel.h"
#include "RQAttachment.h"
#include "RQAreasEntity.h"
#include "RQHTTPTask.h"
#include "RQReceiptEntity.h"

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <memory>

class UploadManager;

// The model of one open bill document: the template reply turned into area lists and table
// sections, the bill's images and files, the main amount kept in step with the areas, lookup
// parameters, the submit body, the checks before a submit and the bill's requests.
class RQReceiptManager : public QObject, public AttachUploadBill
{
    Q_OBJECT
public:
    explicit RQReceiptManager(QObject *parent = nullptr);
    ~RQReceiptManager() override;

    const RQReceiptEntity &receiptEntity() const { return m_receipt; }
    // Rebuilds the area lists, sections and attachments from the reply.
    void setReceiptEntity(const RQReceiptEntity &receipt);

    QList<RQAreasRef> areasArray;
    QList<std::shared_ptr<BaseSectionModel>> sectionModels;
    QList<RQAttachment> otherFileDataSouce;
    // At 2 an empty, read-only write-off area gets no section.
    quint32 managerType = 1;
    // True between a confirmed warning and the next body built, which then passes warnings.
    bool isBypass = false;

    // Made on first use, with its own staging folder.
    UploadManager *uploadManager();

    qint64 flowStatus();
    void setFlowStatus(qint64 status) { m_flowStatus = status; }
    quint64 receiptType() const { return m_receipt.BILLTYPE; }

    RQAreasRef areasEntityWithAreaType(qint64 type) const;
    RQAreasRef detailsEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaDetail); }
    RQAreasRef paymentsEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaPayment); }
    RQAreasRef repaysEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaRepay); }
    RQAreasRef reversEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaRever); }
    RQAreasRef mainsEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaMain); }
    RQAreasRef lendsEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaLend); }
    RQAreasRef budgetEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaBudget); }
    RQAreasRef sandardEntity() const { return areasEntityWithAreaType(BaseAreaEntity::AreaStandard); }
    BaseAreaRef mainEntity() const;
    // The first row of the list of the remark type, which no area code gives: none.
    BaseAreaRef remarkEntity() const;

    std::shared_ptr<BaseSectionModel> sectionModelAtSection(int section) const;
    std::shared_ptr<BaseViewModel> viewModelAtIndexPath(int section, int row) const;
    std::shared_ptr<BaseSectionModel> sectionModelWithSectionType(quint32 type) const;

    void custormInitUploadManager();
    void initializationSctionModel();
    // The loan switch turned: loan and payment rows shown as the switch says, sections rebuilt.
    void reloadAreaSctionModel();
    void checkIfNeedSwitchControl();

    // Keeps the main amount (and the last payment or repayment row) in step after a row of the
    // given area type changed.
    void autofillMainAmountWithAreaType(qint64 areaType, const std::function<void()> &block = {});
    // The parameters of a column's lookup, layer over layer.
    QJsonObject dataChooseParameterWithAreaEntity(const BaseAreaEntity &row, const RQColumnEntity &column) const;
    // The request parameters of save and submit: {"billData": JSON text} with "isPassWarn" and
    // "startNodeAddition" when due; with the loan switch off it leaves out loan and payment rows.
    QVariantMap submitParameter();

    // The decision before a submit; shows the first failure's message.
    bool canSubmitReceipt();
    bool checkInvoice();
    bool checkSetting();
    // "金额超出上限" when an amount or total of the bill would pass the amount cap; such a bill
    // is neither saved nor sent.
    std::optional<RQError> amountLimitError();

    // Requests. Completions get (success, result, error); a refused submit hands back its warnings.
    using ResultBlock = std::function<void(bool success, const QJsonValue &result, const RQError &error)>;
    static void requestSubmitReceiptWithManager(RQReceiptManager *manager, ResultBlock block);
    static void requestSaveReceiptWithManager(RQReceiptManager *manager,
                                              std::function<void(bool, const ResponseData &, const RQError &)> block);
    static void requestBillFinishOfReceiptWithMain_id(const QString &mainId, const QObject *context, ResultBlock block);
    static void requestDeleteReceiptWithMain_id(const QString &mainId, const QObject *context, ResultBlock block);
    static void requestCallBackReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestBackOutFlowReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestFlowRemindersReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestCallBackListByBillId(const QString &mainId, const QObject *context, ResultBlock block);
    static void requestBatchApprovalAppReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestQryWfTaskAllEmpReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestAdditionTaskReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestQueryFlowProgressReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block);
    static void requestGetUploadStorageURLAppResponseBlock(const QObject *context, ResultBlock block);
    // A named action of the bill document; refused when the name is not a bare action.
    static void requestReceiptURL(const QString &action, const QVariantMap &parameters, const QObject *context,
                                  ResultBlock block);

    // The start-node signers chosen for this bill; the next submit body carries and clears them.
    QString startNodeAddition() const { return m_startNodeAddition; }
    void setStartNodeAddition(const QString &signers);

    // What an upload job of the bill's images says of the bill, all from its rows: number,
    // applicant and department, amount, and the remark row's "main_remark". A template bill
    // names no kind for the job.
    QString uploadBillNumber() const override;
    QString uploadBillTypeName() const override { return QString(); }
    QString uploadApplicantName() const override;
    QString uploadApplicantDepartment() const override;
    QString uploadBillAmount() const override;
    QString uploadBillMemo() const override;
    qint64 uploadPendingImageCount() const override;

    // The purpose code of invoice lines sold as a deemed sale.
    static QString deemedSaleCode();

private:
    // Loan and payment rows shown exactly when the main row's loan switch is on.
    void applyLoanSwitch();

    RQReceiptEntity m_receipt;
    QPointer<UploadManager> m_uploadManager;
    qint64 m_flowStatus = 0;
    QString m_startNodeAddition;
};
