#include "RQReceiptManager.h"

#include "RQAttachmentRequest.h"

#include "RQAttachmentViewModel.h"
#include "RQColumnViewModel.h"
#include "RQDetailAreaEntity.h"
#include "RQHTTPManager.h"
#include "RQHUDPrompt.h"
#include "RQPaymentAreaEntity.h"
#include "RQReceiptCheckSetting.h"
#include "RQServerAction.h"
#include "TVXSingleEntity.h"
#include "UploadManager.h"

#include <QFileInfo>
#include <QJsonDocument>

namespace {

const QString kShowLendCode = QStringLiteral("main_ifShowLend");

RQReceiptManager::ResultBlock receiptPlainBlock(RQReceiptManager::ResultBlock block)
{
    return block;
}

void receiptPost(const QString &action, const QVariantMap &parameters, const QObject *context,
                 RQReceiptManager::ResultBlock block)
{
    RQHTTPManager::postURL(action, parameters, context,
                           [block = receiptPlainBlock(std::move(block))](bool success, const ResponseData &response,
                                                                         const RQError &error) {
                               if (block)
                                   block(success, success ? response.rspData.value() : QJsonValue(), error);
                           });
}

QVariantMap receiptMainIdParameters(const QString &mainId)
{
    return mainId.isEmpty() ? QVariantMap() : QVariantMap{{QStringLiteral("main_id"), mainId}};
}

} // namespace

RQReceiptManager::RQReceiptManager(QObject *parent)
    : QObject(parent)
{
}

RQReceiptManager::~RQReceiptManager()
{
    // Signers chosen for this bill never travel with another one.
    if (!m_startNodeAddition.isEmpty() || !TVXSingleEntity::share().startNodeAddition().isEmpty())
        TVXSingleEntity::share().setStartNodeAddition(QString());
}

void RQReceiptManager::setStartNodeAddition(const QString &signers)
{
    m_startNodeAddition = signers;
}

QString RQReceiptManager::deemedSaleCode()
{
    return QStringLiteral("SY2018081000484151");
}

void RQReceiptManager::setReceiptEntity(const RQReceiptEntity &receipt)
{
    m_receipt = receipt;
    m_flowStatus = 0;
    areasArray = m_receipt.conversionTemplateDatas();
    // An application opens with its loan and payment areas shown only when it holds loans (and
    // with the loan switch where it may still change); turning the switch does the rest
    // (reloadAreaSctionModel). Shown empty, they would hold up every submit and agree with the
    // loan check.
    checkIfNeedSwitchControl();
    initializationSctionModel();
    custormInitUploadManager();
    // Photos that failed before the bill's first save are kept under its number from now on.
    if (m_uploadManager)
        m_uploadManager->numberKeptUploads(uploadBillNumber());
}

UploadManager *RQReceiptManager::uploadManager()
{
    if (!m_uploadManager)
        m_uploadManager = UploadManager::creatUploadManager(this);
    return m_uploadManager;
}

qint64 RQReceiptManager::flowStatus()
{
    if (m_flowStatus == 0) {
        if (const BaseAreaRef main = mainEntity()) {
            if (const RQColumnEntity *status = main->findColumnWithKey(QStringLiteral("main_billStatus")))
                m_flowStatus = status->rightData().value.trimmed().toLongLong();
        }
    }
    return m_flowStatus;
}

RQAreasRef RQReceiptManager::areasEntityWithAreaType(qint64 type) const
{
    for (const RQAreasRef &list : areasArray) {
        if (list->areaType() == type)
            return list;
    }
    return {};
}

BaseAreaRef RQReceiptManager::mainEntity() const
{
    const RQAreasRef mains = mainsEntity();
    return mains ? mains->firstArea() : BaseAreaRef();
}

BaseAreaRef RQReceiptManager::remarkEntity() const
{
    const RQAreasRef remarks = areasEntityWithAreaType(BaseAreaEntity::AreaRemark);
    return remarks ? remarks->firstArea() : BaseAreaRef();
}

std::shared_ptr<BaseSectionModel> RQReceiptManager::sectionModelAtSection(int section) const
{
    return section >= 0 && section < sectionModels.size() ? sectionModels.at(section) : nullptr;
}

std::shared_ptr<BaseViewModel> RQReceiptManager::viewModelAtIndexPath(int section, int row) const
{
    const auto model = sectionModelAtSection(section);
    return model ? model->viewModeAtIndexPath(row) : nullptr;
}

std::shared_ptr<BaseSectionModel> RQReceiptManager::sectionModelWithSectionType(quint32 type) const
{
    for (const auto &section : sectionModels) {
        if (section->sectionType == type)
            return section;
    }
    return nullptr;
}

void RQReceiptManager::custormInitUploadManager()
{
    otherFileDataSouce.clear();
    QJsonArray images;
    for (const QJsonValue &value : std::as_const(m_receipt.FILE)) {
        const QJsonObject file = value.toObject();
        if (!file.contains(QLatin1String("fileType")))
            continue;
        if (file.value(QLatin1String("fileType")).toString().contains(QLatin1String("image")))
            images.append(file);
        else
            otherFileDataSouce.append(RQAttachment::fromDictionary(file));
    }
    // A bill without images needs no staging folder until a photo is added.
    if (!images.isEmpty() || m_uploadManager)
        uploadManager()->analysisDataFromServe(images);
}

void RQReceiptManager::initializationSctionModel()
{
    sectionModels.clear();
    if (m_receipt.TEMPLATE.isEmpty())
        return;
    QList<std::shared_ptr<BaseSectionModel>> sections;
    for (const RQAreasRef &list : std::as_const(areasArray)) {
        const BaseAreaRef first = list->firstArea();
        if (!first || !first->isShow)
            continue;
        switch (first->type()) {
        case BaseAreaEntity::AreaPlain:
            sections.append(first->isMore ? BaseSectionModel::areaSectionModelWithAreasEntity(list)
                                          : BaseSectionModel::columnsSectionModelWithAreasEntity(list));
            break;
        case BaseAreaEntity::AreaMain:
            sections.append(BaseSectionModel::columnsSectionModelWithAreasEntity(list));
            break;
        case BaseAreaEntity::AreaRever:
            if (managerType == 2 && !list->isFillRihgtEntity() && !list->canEdit())
                break;
            sections.append(BaseSectionModel::areaSectionModelWithAreasEntity(list));
            break;
        case BaseAreaEntity::AreaFile: {
            auto section = BaseSectionModel::sectionModelWithType(BaseSectionModel::SectionAttachments);
            section->areasEntity = list;
            auto images = std::make_shared<RQAttachmentViewModel>(BaseViewModel::CellImageAttachment);
            images->type = first->isEdit ? 0 : 1;
            images->isEdit = first->isEdit;
            images->isMore = first->isMore;
            auto files = std::make_shared<RQAttachmentViewModel>(BaseViewModel::CellFileAttachment);
            files->isEdit = first->isEdit;
            files->isMore = first->isMore;
            section->cellArray = {images, files};
            sections.append(section);
            break;
        }
        default: {
            auto section = BaseSectionModel::areaSectionModelWithAreasEntity(list);
            if (first->type() == BaseAreaEntity::AreaVoucher)
                section->open = false;
            sections.append(section);
        }
        }
    }
    if (!m_receipt.DATA.isEmpty()) {
        auto process = BaseSectionModel::sectionModelWithType(BaseSectionModel::SectionApprovalProcess);
        process->cellArray.append(std::make_shared<BaseViewModel>(BaseViewModel::CellApprovalProcess));
        sections.append(process);
    }
    for (qsizetype i = 0; i < sections.size(); ++i) {
        BaseSectionModel &section = *sections.at(i);
        section.footerHeight = 15;
        if (i == 0)
            section.headerHeight = 15;
        if (section.sectionType == BaseSectionModel::SectionAreas)
            section.headerHeight = 44;
    }
    if (!sections.isEmpty())
        sections.last()->footerHeight = 0;
    sectionModels = sections;
}

void RQReceiptManager::applyLoanSwitch()
{
    const BaseAreaRef main = mainEntity();
    const bool show = main && main->labelOf(kShowLendCode) == QLatin1String("1");
    for (const RQAreasRef &list : {lendsEntity(), paymentsEntity()}) {
        if (!list)
            continue;
        for (const BaseAreaRef &row : std::as_const(list->areas))
            row->isShow = show;
    }
}

void RQReceiptManager::reloadAreaSctionModel()
{
    applyLoanSwitch();
    initializationSctionModel();
}

QString RQReceiptManager::uploadBillNumber() const
{
    const BaseAreaRef main = mainEntity();
    return main ? main->labelOf(QStringLiteral("main_billNo")) : QString();
}

QString RQReceiptManager::uploadApplicantName() const
{
    const BaseAreaRef main = mainEntity();
    return main ? main->labelOf(QStringLiteral("main_reqUser")) : QString();
}

QString RQReceiptManager::uploadApplicantDepartment() const
{
    const BaseAreaRef main = mainEntity();
    const RQColumnEntity *department = main ? main->findColumnWithKey(QStringLiteral("main_reqDept")) : nullptr;
    return department ? department->rightData().value : QString();
}

QString RQReceiptManager::uploadBillAmount() const
{
    const BaseAreaRef main = mainEntity();
    const RQColumnEntity *amount = main ? main->originalCurrency() : nullptr;
    return amount ? amount->rightData().label : QString();
}

QString RQReceiptManager::uploadBillMemo() const
{
    const BaseAreaRef remark = remarkEntity();
    const RQColumnEntity *column = remark ? remark->findColumnWithKey(QStringLiteral("main_remark")) : nullptr;
    return column ? column->rightData().label : QString();
}

qint64 RQReceiptManager::uploadPendingImageCount() const
{
    if (!m_uploadManager)
        return 0;
    const QList<StoreImage> staged = m_uploadManager->currentImages();
    return std::count_if(staged.begin(), staged.end(),
                         [](const StoreImage &image) { return image.type == StoreImage::TypeLocal && !image.hasData; });
}

void RQReceiptManager::checkIfNeedSwitchControl()
{
    if (m_receipt.BILLTYPE != 1 || !m_receipt.areaEntityWithAreaType(BaseAreaEntity::AreaLend))
        return;
    const QJsonValue lends = m_receipt.DATA.value(QLatin1String("lend"));
    const bool hasLend = lends.isObject() || (lends.isArray() && !lends.toArray().isEmpty());
    const QString flag = hasLend ? QStringLiteral("1") : QStringLiteral("0");
    for (const RQAreasRef &list : {lendsEntity(), paymentsEntity()}) {
        if (!list)
            continue;
        for (const BaseAreaRef &row : std::as_const(list->areas))
            row->isShow = hasLend;
    }
    const BaseAreaRef main = mainEntity();
    if (!main || main->findColumnWithKey(kShowLendCode))
        return;
    const RQColumnEntity *status = main->findColumnWithKey(QStringLiteral("main_billStatus"));
    const qint64 value = status ? status->rightData().value.trimmed().toLongLong() : 0;
    if (value > 0 && value != 5)
        return;
    RQColumnEntity column;
    column.COL_ISEDIT = true;
    column.COL_NAME = QStringLiteral("是否借款");
    column.COL_CODE = kShowLendCode;
    column.setColType(QStringLiteral("SWITCH"));
    column.rightData().label = flag;
    main->columns.append(column);
}

void RQReceiptManager::autofillMainAmountWithAreaType(qint64 areaType, const std::function<void()> &block)
{
    // A total past the amount cap is written nowhere: the amounts keep what they held and the
    // bill refuses to be saved or sent (amountLimitError).
    const BaseAreaRef main = mainEntity();
    auto setMain = [&main](const std::optional<RQMoney> &amount) {
        if (main && amount)
            main->setLabel(main->keyOriginalCurrency(), amount->toText());
    };
    auto totalOf = [](const RQAreasRef &list) -> std::optional<RQMoney> {
        if (!list)
            return RQMoney();
        list->calculateTotalOriginalCurrency();
        if (list->totalOverLimit)
            return std::nullopt;
        return list->totalCurrency;
    };
    // a + b − c, not below 0.
    auto restOf = [](const std::optional<RQMoney> &a, const std::optional<RQMoney> &b, const std::optional<RQMoney> &c) {
        const std::optional<RQMoney> sum = a && b ? a->plus(*b) : std::nullopt;
        const std::optional<RQMoney> rest = sum && c ? sum->minus(*c) : std::nullopt;
        return rest ? std::optional<RQMoney>(rest->isNegative() ? RQMoney() : *rest) : std::nullopt;
    };
    const RQAreasRef payments = paymentsEntity();
    switch (m_receipt.BILLTYPE) {
    case 3:
    case 14:
    case 16: {
        const std::optional<RQMoney> detailTotal = totalOf(detailsEntity());
        setMain(detailTotal);
        if (payments && !payments->areas.isEmpty()) {
            payments->calculateTotalOriginalCurrency();
            const BaseAreaRef last = payments->areas.last();
            const QString payableCode = QStringLiteral("payment_payableAmount");
            const RQMoney payable = BaseAreaEntity::moneyOf(last->labelOf(payableCode));
            const std::optional<RQMoney> paid = payments->totalOverLimit ? std::nullopt : std::optional<RQMoney>(payments->totalPayableAmount);
            if (const std::optional<RQMoney> rest = restOf(payable, detailTotal, paid)) {
                last->setLabel(payableCode, rest->toText());
                last->automaticCalculationAmountWithColumn(payableCode);
            }
        }
        break;
    }
    case 4: {
        const std::optional<RQMoney> lendTotal = totalOf(lendsEntity());
        setMain(lendTotal);
        if (payments && !payments->areas.isEmpty()) {
            const std::optional<RQMoney> paymentTotal = totalOf(payments);
            const BaseAreaRef last = payments->areas.last();
            if (const std::optional<RQMoney> rest = restOf(lendTotal, last->amount(), paymentTotal))
                last->setLabel(last->keyOriginalCurrency(), rest->toText());
        }
        break;
    }
    case 5: {
        const RQAreasRef repays = repaysEntity();
        if (const RQAreasRef revers = reversEntity(); revers && repays && !repays->areas.isEmpty()) {
            const std::optional<RQMoney> reverTotal = totalOf(revers);
            const std::optional<RQMoney> repayTotal = totalOf(repays);
            const BaseAreaRef last = repays->areas.last();
            if (const std::optional<RQMoney> rest = restOf(reverTotal, last->amount(), repayTotal))
                last->setLabel(last->keyOriginalCurrency(), rest->toText());
        }
        setMain(totalOf(repays));
        break;
    }
    case 6:
        setMain(totalOf(budgetEntity()));
        break;
    default:
        if (areaType != BaseAreaEntity::AreaDetail)
            return;
        setMain(totalOf(detailsEntity()));
    }
    if (block)
        block();
}

std::optional<RQError> RQReceiptManager::amountLimitError()
{
    const RQError overLimit(-1, RQMoney::overLimitMessage());
    QList<RQAreasRef> lists = areasArray;
    for (const RQAreasRef &list : std::as_const(areasArray)) {
        for (const BaseAreaRef &row : std::as_const(list->areas)) {
            if (auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get()); detail && detail->shareEntity)
                lists.append(detail->shareEntity);
            else if (auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row.get()); payment && payment->reverEntity)
                lists.append(payment->reverEntity);
        }
    }
    for (const RQAreasRef &list : std::as_const(lists)) {
        list->calculateTotalOriginalCurrency();
        if (list->totalOverLimit)
            return overLimit;
        for (const BaseAreaRef &row : std::as_const(list->areas)) {
            if (row->amountOverLimit())
                return overLimit;
        }
    }
    // The checks add what is paid to what is written off.
    const RQAreasRef paid = paymentsEntity();
    const RQAreasRef written = reversEntity();
    if (paid && written && !paid->totalCurrency.plus(written->totalCurrency))
        return overLimit;
    return std::nullopt;
}

QJsonObject RQReceiptManager::dataChooseParameterWithAreaEntity(const BaseAreaEntity &row, const RQColumnEntity &column) const
{
    QJsonObject parameters = row.parameterAtColumnEntity(column, true);
    auto merge = [&parameters](const QJsonObject &layer) {
        for (auto it = layer.begin(); it != layer.end(); ++it)
            parameters.insert(it.key(), it.value());
    };
    const qint64 number = row.current_area_no().trimmed().toLongLong();
    const qint64 position = number < 1 ? 0 : number - 1;
    for (const RQAreasRef &list : areasArray) {
        if (list->areas.isEmpty())
            continue;
        const BaseAreaRef source = list->areas.size() > 1 && list->areas.size() > position ? list->areas.at(position)
                                                                                           : list->areas.first();
        merge(source->parameterAtColumnEntity(column, true));
    }
    merge(m_receipt.parameterAtColumnEntity(column));
    merge(column.COL_PARAMETER_FIX);
    return parameters;
}

QVariantMap RQReceiptManager::submitParameter()
{
    // With the loan switch off the loan and payment rows go from the bill itself, so the body
    // carries neither.
    const BaseAreaRef main = mainEntity();
    const RQColumnEntity *showLend = main ? main->findColumnWithKey(kShowLendCode) : nullptr;
    const bool withoutLoans = showLend && showLend->rightData().label != QLatin1String("1");
    if (withoutLoans) {
        bool removed = false;
        for (const RQAreasRef &list : {lendsEntity(), paymentsEntity()}) {
            if (list && !list->areas.isEmpty()) {
                list->areas.clear();
                removed = true;
            }
        }
        // The sections follow the lists, which now have no such rows.
        if (removed)
            initializationSctionModel();
    }
    QJsonObject data;
    for (const RQAreasRef &list : std::as_const(areasArray)) {
        if (withoutLoans && (list->areaType() == BaseAreaEntity::AreaLend || list->areaType() == BaseAreaEntity::AreaPayment))
            continue;
        const QJsonObject part = list->submitParameter();
        for (auto it = part.begin(); it != part.end(); ++it)
            data.insert(it.key(), it.value());
    }
    QJsonArray files;
    if (m_uploadManager) {
        for (const StoreImage &image : m_uploadManager->currentImages()) {
            QString address = image.imageURL;
            if (image.isUploaded && !image.data.fileCode.isEmpty())
                address = image.data.fileCode;
            // A photo staged without its type and size still says what it is.
            QString type = image.imageType;
            QString size = image.imageSize;
            if (type.isEmpty())
                type = QStringLiteral("image/jpeg");
            if (size.isEmpty() && image.type == StoreImage::TypeLocal) {
                const QString path = m_uploadManager->folderPath() + QLatin1Char('/') + image.imageName;
                if (UploadManager::isSafeImageName(image.imageName))
                    size = QString::number(QFileInfo(path).size());
            }
            files.append(QJsonObject{{QStringLiteral("fileName"), image.imageName},
                                     {QStringLiteral("fileType"), type},
                                     {QStringLiteral("fileSize"), size},
                                     {QStringLiteral("fileUrl"), address}});
        }
    }
    for (const RQAttachment &attachment : std::as_const(otherFileDataSouce))
        files.append(attachment.dict);
    data.insert(QStringLiteral("file"), files);

    QJsonObject billData = m_receipt.receiptInfo;
    billData.remove(QStringLiteral("TEMPLATE"));
    billData.remove(QStringLiteral("CHECK_SETTING"));
    billData.remove(QStringLiteral("BUTTON"));
    billData.insert(QStringLiteral("DATA"), data);

    QVariantMap parameters{
        {QStringLiteral("billData"), QString::fromUtf8(QJsonDocument(billData).toJson(QJsonDocument::Compact))}};
    if (isBypass) {
        isBypass = false;
        parameters.insert(QStringLiteral("isPassWarn"), QStringLiteral("Y"));
    }
    QString signers = m_startNodeAddition;
    if (signers.isEmpty())
        signers = TVXSingleEntity::share().startNodeAddition();
    if (!signers.isEmpty()) {
        parameters.insert(QStringLiteral("startNodeAddition"), signers);
        m_startNodeAddition.clear();
        TVXSingleEntity::share().setStartNodeAddition(QString());
    }
    return parameters;
}

// ---- requests

void RQReceiptManager::requestSubmitReceiptWithManager(RQReceiptManager *manager, ResultBlock block)
{
    if (!manager)
        return;
    if (const std::optional<RQError> error = manager->amountLimitError()) {
        if (block)
            block(false, QJsonValue(), *error);
        return;
    }
    RQHTTPManager::postURL(QStringLiteral("submitBillForApprove"), manager->submitParameter(), manager,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (!block)
                                   return;
                               if (success)
                                   block(true, response.rspData, error);
                               else if (!response.warnList.isEmpty())
                                   block(false, response.warnList, error);
                               else
                                   block(false, QJsonValue(), error);
                           });
}

void RQReceiptManager::requestSaveReceiptWithManager(RQReceiptManager *manager,
                                                     std::function<void(bool, const ResponseData &, const RQError &)> block)
{
    if (!manager)
        return;
    if (const std::optional<RQError> error = manager->amountLimitError()) {
        if (block)
            block(false, ResponseData(), *error);
        return;
    }
    RQHTTPManager::postURL(QStringLiteral("saveBillForDraft"), manager->submitParameter(), manager,
                           [block](bool success, const ResponseData &response, const RQError &error) {
                               if (block)
                                   block(success, success ? response : ResponseData(), error);
                           });
}

void RQReceiptManager::requestBillFinishOfReceiptWithMain_id(const QString &mainId, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("terminateWorkFlow"), receiptMainIdParameters(mainId), context, std::move(block));
}

void RQReceiptManager::requestDeleteReceiptWithMain_id(const QString &mainId, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("deleteDraftBillByMainId"), receiptMainIdParameters(mainId), context, std::move(block));
}

void RQReceiptManager::requestCallBackReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("sendBackTask"), parameters, context, std::move(block));
}

void RQReceiptManager::requestBackOutFlowReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("callBackTask"), parameters, context, std::move(block));
}

void RQReceiptManager::requestFlowRemindersReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("flowReminders"), parameters, context, std::move(block));
}

void RQReceiptManager::requestCallBackListByBillId(const QString &mainId, const QObject *context, ResultBlock block)
{
    if (mainId.isEmpty()) {
        if (block)
            block(false, QJsonValue(), RQError::errorWithErrorInf(QStringLiteral("单据尚未保存")));
        return;
    }
    receiptPost(QStringLiteral("queryPreviousNodes"), receiptMainIdParameters(mainId), context, std::move(block));
}

void RQReceiptManager::requestBatchApprovalAppReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("batchApprovalApp"), parameters, context, std::move(block));
}

void RQReceiptManager::requestQryWfTaskAllEmpReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("qryWfTaskAllEmp"), parameters, context, std::move(block));
}

void RQReceiptManager::requestAdditionTaskReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("additionTask"), parameters, context, std::move(block));
}

void RQReceiptManager::requestQueryFlowProgressReceipt(const QVariantMap &parameters, const QObject *context, ResultBlock block)
{
    receiptPost(QStringLiteral("queryFlowProgress"), parameters, context, std::move(block));
}

void RQReceiptManager::requestGetUploadStorageURLAppResponseBlock(const QObject *context, ResultBlock block)
{
    RQHUDPrompt::showLoading(QString());
    // One road for the address, shared with the attachment screens.
    RQAttachmentRequest::requestStorageAddress(context, [block](bool answered) {
        RQHUDPrompt::dismiss();
        if (!answered) {
            RQHUDPrompt::showText(QStringLiteral("影像系统异常"));
            return;
        }
        if (block)
            block(true, QJsonValue(), RQError());
    });
}

void RQReceiptManager::requestReceiptURL(const QString &action, const QVariantMap &parameters, const QObject *context,
                                         ResultBlock block)
{
    const std::optional<QString> accepted = RQServerAction::accepted(action, RQServerAction::PlainName);
    if (!accepted) {
        if (block)
            block(false, QJsonValue(), RQError::errorWithErrorInf(QStringLiteral("参数异常")));
        return;
    }
    receiptPost(*accepted, parameters, context, std::move(block));
}

// ---- checks before a submit

bool RQReceiptManager::canSubmitReceipt()
{
    if (const std::optional<RQError> error = amountLimitError()) {
        RQHUDPrompt::showText(error->domain());
        return false;
    }
    for (const auto &section : std::as_const(sectionModels)) {
        std::optional<RQError> error;
        if (section->sectionType == BaseSectionModel::SectionAreas && section->areasEntity) {
            error = section->areasEntity->checkNoEmptyAndFillLength();
        } else if (section->sectionType == BaseSectionModel::SectionColumns) {
            for (const auto &model : std::as_const(section->cellArray)) {
                const auto column = std::dynamic_pointer_cast<RQColumnViewModel>(model);
                const RQColumnEntity *entity = column ? column->columnEntity() : nullptr;
                if (entity && (error = entity->checkNoEmptyAndFillLength()))
                    break;
            }
        }
        if (error) {
            RQHUDPrompt::showText(error->domain());
            return false;
        }
    }
    for (const RQAreasRef &list : std::as_const(areasArray))
        list->calculateTotalOriginalCurrency();
    if (!checkInvoice())
        return false;
    return checkSetting();
}

bool RQReceiptManager::checkInvoice()
{
    const RQAreasRef details = detailsEntity();
    if (!details)
        return true;
    const QString deemedSale = deemedSaleCode();
    for (const BaseAreaRef &row : std::as_const(details->areas)) {
        const RQColumnEntity *kindColumn = row->findColumnWithKey(QStringLiteral("detail_invoiceType"));
        if (!kindColumn)
            continue;
        const RQRightEntity &chosen = kindColumn->rightData();
        if (chosen.label.isEmpty() && chosen.value.isEmpty() && chosen.data.isEmpty())
            continue;
        const QString kind = chosen.data.value(QLatin1String("attrValue")).toString();
        const RQColumnEntity *purpose = row->findColumnWithKey(QStringLiteral("detail_item07"));
        const bool deemed = purpose && purpose->rightData().value == deemedSale;
        auto empty = [&row](const char *code) {
            const RQColumnEntity *column = row->findColumnWithKey(QLatin1String(code));
            return column && column->rightData().label.isEmpty();
        };
        QList<QPair<const char *, QString>> checks;
        if (kind == QLatin1String("SPCLVAT")) {
            checks = {{"detail_invoice_detail_id", QStringLiteral("请关联发票")},
                      {"detail_item15", QStringLiteral("请选择发票抬头")},
                      {"detail_item07", QStringLiteral("请选择用途")},
                      {"detail_item06", QStringLiteral("请选择转出类型")}};
            if (deemed)
                checks.append({"detail_item14", QStringLiteral("请选择视同销售税率")});
        } else if (kind == QLatin1String("GENVAT")) {
            if (deemed)
                checks = {{"detail_item14", QStringLiteral("请选择视同销售税率")},
                          {"detail_item15", QStringLiteral("请选择发票抬头")}};
        } else if (kind == QLatin1String("ELEC")) {
            checks = {{"detail_invoice_detail_id", QStringLiteral("请关联发票")}};
            if (deemed)
                checks += {{"detail_item14", QStringLiteral("请选择视同销售税率")},
                           {"detail_item15", QStringLiteral("请选择发票抬头")}};
        }
        for (const auto &check : std::as_const(checks)) {
            if (empty(check.first)) {
                RQHUDPrompt::showText(check.second);
                return false;
            }
        }
    }
    return true;
}

bool RQReceiptManager::checkSetting()
{
    for (const QString &name : std::as_const(m_receipt.CHECK_SETTING)) {
        const std::optional<bool> passed = RQReceiptCheckSetting::run(name, *this);
        if (passed && !*passed)
            return false;
    }
    return true;
}

#include "moc_RQReceiptManager.cpp"
