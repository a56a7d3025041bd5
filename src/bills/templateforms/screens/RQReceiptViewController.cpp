#include "RQReceiptViewController.h"

#include "RQMoney.h"

#include "AlertViewController.h"
#include "RQBillAmountCell.h"
#include "RQBillLeavePrompt.h"
#include "AttachController.h"
#include "AttachUploadInformation.h"
#include "AttachUploadNotification.h"
#include "AttachmentCell.h"
#include "PjPhoto.h"
#include "PhotoSourcePicker.h"
#include "MultipleOptionsView.h"
#include "PjPhotoBrowser.h"
#include "UploadImagesPhotoSource.h"
#include "QrnActionSheet.h"
#include "RQOtherAttachmentCell.h"
#include "RQAttachmentViewModel.h"
#include "UploadImageResponseData.h"
#include "RQAlertView.h"
#include "RQAlertPopMainView.h"
#include "RQApprovalProcessCell.h"
#include "BaseNavigationController.h"
#include "BaseTabelViewHeaderFooterView.h"
#include "QrnSelectDatePicker.h"
#include "RQAreaTableViewCell.h"
#include "RQAssociationDataViewController.h"
#include "RQBillDataChooseController.h"
#include "RQBillFieldBinding.h"
#include "RQBillLookupBinding.h"
#include "RQDetailAreaEntity.h"
#include "RQFillShareController.h"
#include "RQInvoiceQRCodeScan.h"
#include "RQPaymentAreaEntity.h"
#include "RQBillUrge.h"
#include "RQColor.h"
#include "RQColumnViewModel.h"
#include "RQFont.h"
#include "RQHTTPTask.h"
#include "RQNotificationCenter.h"
#include "RQHUDView.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQReceiptManager.h"
#include "SegmentViewController.h"
#include "RQLookupScreens.h"
#include "RQScreenRegistry.h"
#include "RQSearchPayerViewControllerNew.h"
#include "RQTemplateEntityViewController.h"
#include "RQUserDefaults.h"
#include "UserDefaultsFile.h"
#include "TVXInvoiceChoiceViewController.h"
#include "TmvAlertInputView.h"
#include "UploadManager.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <algorithm>
#include <utility>
#include <QJsonArray>
#include <QTimer>
#include <QUrl>

namespace {

struct ReceiptPageStatus {
    quint64 entrance;
    const char *status;
};

const ReceiptPageStatus kReceiptPageStatuses[] = {
    {1, "billIn"}, {2, "billView"}, {3, "flowTask"}, {4, "completeFlowTask"}, {5, "copyTask"},
};

// The remark area's title row, with room for the dictation button.
constexpr double kRemarkHeaderHeight = 44;

double &receiptDelayScale()
{
    static double scale = 1.0;
    return scale;
}

} // namespace

RQReceiptViewController::RQReceiptViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("receiptView"));
    m_manager = new RQReceiptManager(this);
    m_saveNoticeTimer.setSingleShot(true);
    connect(&m_saveNoticeTimer, &QTimer::timeout, this, [this] {
        const std::optional<QString> text = std::exchange(m_loadTextAfterNotice, std::nullopt);
        // A HUD that another action put up meanwhile stays.
        const RQHUDView *hud = RQProgressHUB::hudView();
        if (!text || (hud && hud->isShowing() && hud->text() != m_saveNotice))
            return;
        RQProgressHUB::showWithText(*text);
    });
}

RQReceiptViewController::~RQReceiptViewController()
{
    RQNotificationCenter::removeObserver(this);
    auto settings = UserDefaultsFile::open();
    settings->remove(kTiaoZhengKey);
    UserDefaultsFile::save(*settings);
}

void RQReceiptViewController::setDelayScale(double scale)
{
    receiptDelayScale() = scale < 0 ? 0 : scale;
}

void RQReceiptViewController::setEntranceType(quint64 type)
{
    m_entranceType = type;
    for (const ReceiptPageStatus &known : kReceiptPageStatuses) {
        if (known.entrance == type)
            m_pageStatus = QString::fromLatin1(known.status);
    }
}

void RQReceiptViewController::setPageStatus(const QString &status)
{
    if (status.isEmpty()) {
        setEntranceType(1);
        return;
    }
    for (const ReceiptPageStatus &known : kReceiptPageStatuses) {
        if (status == QLatin1String(known.status)) {
            setEntranceType(known.entrance);
            return;
        }
    }
    // Any other status goes to the server as it is; the entrance stays.
    m_pageStatus = status;
}

void RQReceiptViewController::viewDidLoad()
{
    // Long bills (hundreds of lines) make only the rows near the screen, from the list's first
    // load on: a bill handed over before the screen loads is shown by that load.
    tableView()->setReusesRows(true);
    BaseTableViewController::viewDidLoad();
    // The list follows the text being typed (fields outside it, an alert's input, are left).
    setAutoScrollToTextViewWhenInput(true);
    setResignFirstResponderWhenTap(false);
    // The action bar stands above the keyboard's bar while a field is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    QPointer<RQReceiptViewController> self(this);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kAttachUploadComeleteNotification),
                                      [self](const RQNotification &note) {
                                          if (self)
                                              self->uploadCompelete(note.object.toMap());
                                      });
    // A screen handed its bill already (one-key expense, the benchmark) does not ask again; the
    // list's first load above has shown it already (the bar only resizes the list).
    if (m_loaded) {
        updateFooterViewAndBottomView();
        setTableViewBackgroundViewWithLoadingState(m_manager->sectionModels.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
        return;
    }
    reloadReceiptData();
}

void RQReceiptViewController::reloadReceiptData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQReceiptViewController> self(this);
    RQReceiptEntity::requestReceiptTemplateWithBillInfoId(
        m_billInfoId, m_billId, m_pageStatus, m_nodeId, this,
        [self](bool success, const std::optional<RQReceiptEntity> &receipt, const RQError &error) {
            if (!self)
                return;
            if (success && receipt)
                self->applyReceipt(*receipt);
            self->endRefreshing();
            // A failed load keeps what the last one showed; with nothing shown, the empty
            // background, and the reason in the HUD.
            self->setTableViewBackgroundViewWithLoadingState(self->m_manager->sectionModels.isEmpty() ? RQWarningView::NoData
                                                                                                      : RQWarningView::Hidden);
            self->tableView()->reloadData();
            self->showLoadText(error.domain());
        });
}

void RQReceiptViewController::showLoadText(const QString &text)
{
    if (m_saveNoticeTimer.isActive())
        m_loadTextAfterNotice = text;
    else
        RQProgressHUB::showWithText(text);
}

void RQReceiptViewController::applyReceipt(const RQReceiptEntity &receipt)
{
    m_manager->setReceiptEntity(receipt);
    setTitle(receipt.BILLNAME);
    // The number keypad reads this from the user defaults: an adjustment bill takes negative amounts.
    {
        auto settings = UserDefaultsFile::open();
        settings->remove(kTiaoZhengKey);
        if (receipt.BILLTYPE == 6)
            settings->setValue(kTiaoZhengKey, true);
        UserDefaultsFile::save(*settings);
    }
    m_loaded = true;
    // What is shown now is what the server holds.
    m_edited = false;
    updateFooterViewAndBottomView();
    if (isViewLoaded()) {
        setTableViewBackgroundViewWithLoadingState(m_manager->sectionModels.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
        tableView()->reloadData();
    }
}

void RQReceiptViewController::updateFooterViewAndBottomView()
{
    const bool wanted = !m_manager->receiptEntity().BUTTON.isEmpty() && !m_manager->sectionModels.isEmpty();
    if (!wanted) {
        setBottomView(nullptr);
        m_bottomView = nullptr;
        return;
    }
    if (!m_bottomView) {
        m_bottomView = new RQReceiptBottomView();
        m_bottomView->setNavigationController(navigationController());
    }
    m_bottomView->setDelegate(this);
    m_bottomView->setNodeId(m_nodeId);
    m_bottomView->setTaskId(m_taskId);
    m_bottomView->setManager(m_manager);
    m_bottomView->setMode(0);
    QPointer<RQReceiptViewController> self(this);
    m_bottomView->setActionCallBack([self](const QString &key) {
        if (!self)
            return;
        if (key == QLatin1String("backFlow"))
            self->gotoRQApprovalRetreaViewController();
        else
            self->closeAfter(key);
    });
    m_bottomView->resize(width() > 0 ? width() : 375, RQReceiptBottomView::kRowHeight);
    m_bottomView->layoutBottomView();
    if (bottomView() != m_bottomView)
        setBottomView(m_bottomView);
}

void RQReceiptViewController::closeAfter(const QString &key)
{
    if (m_billReload)
        m_billReload(key);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RQReceiptViewController::gotoRQApprovalRetreaViewController()
{
    QPointer<RQReceiptViewController> self(this);
    std::function<void(const QString &)> reload = [self](const QString &key) {
        if (self)
            self->closeAfter(key);
    };
    RQScreenRegistry::pushScreen(navigationController(), QStringLiteral("RQApprovalRetreaViewController"),
                                 {{QStringLiteral("billId"), m_billId},
                                  {QStringLiteral("nodeId"), m_nodeId},
                                  {QStringLiteral("taskId"), m_taskId},
                                  {QStringLiteral("reloadCallBack"), QVariant::fromValue(reload)}});
}

// ---- Actions -------------------------------------------------------------------------------

void RQReceiptViewController::bottomViewAction(qint64 index, const QString &)
{
    switch (index) {
    case 0:
        backOutFlow(QStringLiteral("backOutFlow"));
        break;
    case 1:
        flowReminders();
        break;
    case 2:
        qryWfTaskAllEmp();
        break;
    case 4:
        billSave();
        break;
    case 5:
        signAlert();
        break;
    case 6:
        sendInfo();
        break;
    case 7:
        oneKeyExpense();
        break;
    default:
        // Red reversal and the two free buttons have nothing to do on this screen.
        break;
    }
}

QString RQReceiptViewController::mainLabel(const QString &code) const
{
    const BaseAreaRef main = m_manager->mainEntity();
    return main ? main->labelOf(code) : QString();
}

void RQReceiptViewController::deleteDroppedPhotos(std::function<void()> then)
{
    QPointer<RQReceiptViewController> self(this);
    const bool sent = m_manager->uploadManager()->doDeleteWithBillNumber(
        uploadInformation(0).billnumber, [self, then](bool success, const ResponseData &, const RQError &error) {
            if (!self)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                return;
            }
            then();
        });
    if (!sent)
        then();
}

void RQReceiptViewController::billSave(std::function<void()> saved)
{
    BaseViewController::resignViewFirstResponder();
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQReceiptViewController> self(this);
    // Photos deleted here leave the server first, so the reload after the save cannot bring them back.
    deleteDroppedPhotos([self, saved] {
        if (self)
            self->sendSave(saved);
    });
}

void RQReceiptViewController::sendSave(std::function<void()> saved)
{
    QPointer<RQReceiptViewController> self(this);
    RQReceiptManager::requestSaveReceiptWithManager(
        m_manager, [self, saved](bool success, const ResponseData &response, const RQError &error) {
            const QString notice = success ? response.rspMsg : error.domain();
            RQProgressHUB::showWithText(notice);
            if (!self || !success)
                return;
            self->m_edited = false;
            QString mainId = response.main_id;
            if (mainId.isEmpty())
                mainId = response.rspData.toObject().value(QLatin1String("main_id")).toVariant().toString();
            if (self->m_entranceType == 1 && !mainId.isEmpty()) {
                self->setEntranceType(2);
                self->m_billId = mainId;
            }
            self->m_manager->uploadManager()->removeAllImages();
            if (saved) {
                saved();
                return;
            }
            // The bill loads again at once, but the user gets to read that the save went through.
            self->m_saveNotice = RQProgressHUB::userText(notice);
            if (!notice.isEmpty())
                self->m_saveNoticeTimer.start(RQHUDView::displayDurationMs(self->m_saveNotice));
            self->reloadReceiptData();
        });
}

bool RQReceiptViewController::photosWaitForSave() const
{
    // Photos added here (from the bill or its full image screen) and photos deleted here reach
    // the bill only with its next save. A photo whose upload failed is kept for re-upload.
    const UploadManager *uploads = m_manager->uploadManager();
    if (!uploads)
        return false;
    if (!uploads->needDeleteImages.isEmpty())
        return true;
    for (const StoreImage &image : uploads->currentImages()) {
        if (image.type == StoreImage::TypeLocal && !image.isFailImage())
            return true;
    }
    return false;
}

bool RQReceiptViewController::asksBeforeLeaving() const
{
    if ((!m_edited && !photosWaitForSave()) || m_entranceType == 3 || m_entranceType == 4)
        return false;
    for (const RQDefaultEntity &button : m_manager->receiptEntity().BUTTON) {
        if (button.VALUE == QLatin1String("billSave"))
            return true;
    }
    return false;
}

void RQReceiptViewController::pressLeftBarButton(QObject *sender)
{
    // A field still being typed in writes its text into the bill first.
    BaseViewController::resignViewFirstResponder();
    if (!asksBeforeLeaving()) {
        BaseTableViewController::pressLeftBarButton(sender);
        return;
    }
    RQBillLeavePrompt::ask(
        this, [this] { BaseTableViewController::pressLeftBarButton(nullptr); },
        [this] {
            // Left only once the draft is on the server; a failed save keeps the screen and its message.
            QPointer<RQReceiptViewController> self(this);
            billSave([self] {
                if (BaseNavigationController *navigation = self ? self->navigationController() : nullptr)
                    navigation->popViewControllerAnimated(true);
            });
        });
}

void RQReceiptViewController::signAlert()
{
    if (!m_manager->canSubmitReceipt())
        return;
    const BaseAreaRef main = m_manager->mainEntity();
    const RQColumnEntity *status = main ? main->findColumnWithKey(QStringLiteral("main_billStatus")) : nullptr;
    const QString value = status ? (status->rightData().value.isEmpty() ? status->rightData().label : status->rightData().value) : QString();
    if (value != QLatin1String("0")) {
        billSubmit(QString());
        return;
    }
    QPointer<RQReceiptViewController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("是否选择加签"), QStringLiteral("取消"),
        [self](AlertAction *) {
            if (self)
                self->billSubmit(QString());
        },
        QStringLiteral("确认"),
        [self](AlertAction *) {
            if (!self)
                return;
            // The workflow's signer list keeps the choice for the next submit body and submits.
            std::function<void()> submit = [self] {
                if (self)
                    self->billSubmit(QString());
            };
            RQScreenRegistry::pushScreen(self->navigationController(), QStringLiteral("TVXSingerListViewController"),
                                         {{QStringLiteral("businessKey"), self->m_billId},
                                          {QStringLiteral("title"), QStringLiteral("加签人列表")},
                                          {QStringLiteral("reloadCallBack"), QVariant::fromValue(submit)}});
        });
    alert->setObjectName(QStringLiteral("signerQuestionAlert"));
    alert->show();
}

void RQReceiptViewController::billSubmit(const QString &sender)
{
    QPointer<RQReceiptViewController> self(this);
    auto send = [self, sender] {
        if (!self)
            return;
        RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在提交..."));
        self->deleteDroppedPhotos([self, sender] {
            if (self)
                self->sendSubmit(sender);
        });
    };
    if (m_manager->receiptType() == 6) {
        const BaseAreaRef main = m_manager->mainEntity();
        const RQColumnEntity *total = main ? main->originalCurrency() : nullptr;
        if (total && !BaseAreaEntity::moneyOf(total->rightData().label).isZero()) {
            RQProgressHUB::dismiss();
            AlertViewController *alert = AlertViewController::alertWithTitle(
                QStringLiteral("提示"), QStringLiteral("单据总金额不为0是否提交"), QStringLiteral("取消"), QStringLiteral("确认"),
                [send](AlertAction *) { send(); });
            alert->setObjectName(QStringLiteral("adjustmentTotalAlert"));
            alert->messageLabel()->setAlignment(Qt::AlignCenter);
            alert->show();
            return;
        }
    }
    send();
}

void RQReceiptViewController::sendSubmit(const QString &sender)
{
    QPointer<RQReceiptViewController> self(this);
    RQReceiptManager::requestSubmitReceiptWithManager(
        m_manager, [self, sender](bool success, const QJsonValue &result, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!self)
                return;
            if (success) {
                self->closeAfter(sender);
                return;
            }
            const QJsonArray warnings = result.toArray();
            if (!warnings.isEmpty()) {
                RQProgressHUB::dismiss();
                self->alertWindow(warnings.first().toObject());
            }
        });
}

bool RQReceiptViewController::appendOverStandardReason(const QString &reason)
{
    bool appended = false;
    for (const RQAreasRef &list : std::as_const(m_manager->areasArray)) {
        if (!list)
            continue;
        for (const BaseAreaRef &row : std::as_const(list->areas)) {
            if (!row || row->areaCode != QLatin1String("remark"))
                continue;
            if (RQColumnEntity *remark = row->findColumnWithKey(QStringLiteral("main_remark"))) {
                remark->rightData().label += reason;
                appended = true;
            }
        }
    }
    m_edited = m_edited || appended;
    return appended;
}

void RQReceiptViewController::alertWindow(const QJsonObject &warning)
{
    const QString message = warning.value(QLatin1String("message")).toString();
    const QString type = warning.value(QLatin1String("type")).toString();
    QPointer<RQReceiptViewController> self(this);
    if (type == QLatin1String("standardAlertFlag")) {
        auto *input = new TmvAlertInputView(QStringLiteral("警告！"), QStringLiteral("请输入超标原因"), 0,
                                            [self, message](const QString &text) {
                                                BaseViewController::resignViewFirstResponder();
                                                if (!self)
                                                    return;
                                                if (text.isEmpty()) {
                                                    RQProgressHUB::showWithText(message);
                                                    return;
                                                }
                                                // The reason joins the summary exactly as typed.
                                                if (!self->appendOverStandardReason(text)) {
                                                    RQProgressHUB::showWithText(QStringLiteral("单据没有摘要栏，无法填写超标原因"));
                                                    return;
                                                }
                                                self->m_manager->isBypass = true;
                                                self->refreshFieldValues();
                                                self->billSubmit(QStringLiteral("billSubmit"));
                                            });
        input->setObjectName(QStringLiteral("overStandardInput"));
        input->show();
        return;
    }
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), message, QStringLiteral("取消"), QStringLiteral("确定"), [self](AlertAction *) {
            if (!self)
                return;
            self->m_manager->isBypass = true;
            self->billSubmit(QStringLiteral("billSubmit"));
        });
    alert->setObjectName(QStringLiteral("submitWarningAlert"));
    alert->show();
}

void RQReceiptViewController::backOutFlow(const QString &key)
{
    const QString node = m_invoiceEntity.value(QStringLiteral("nodeId")).toString();
    QVariantMap parameters{{QStringLiteral("main_id"), m_billId},
                           {QStringLiteral("currentNode"), node.isEmpty() ? QStringLiteral("start") : node},
                           {QStringLiteral("taskId"), m_invoiceEntity.value(QStringLiteral("taskId")).toString()}};
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在撤回..."));
    QPointer<RQReceiptViewController> self(this);
    RQReceiptManager::requestBackOutFlowReceipt(parameters, this,
                                                [self, key](bool success, const QJsonValue &, const RQError &error) {
                                                    RQProgressHUB::showWithText(error.domain());
                                                    if (success && self)
                                                        self->closeAfter(key);
                                                });
}

QString RQReceiptViewController::urgeBillNo() const
{
    // The list row's number: empty when the bill was opened without one (a message, a push).
    return m_invoiceEntity.value(QStringLiteral("billNo")).toString();
}

QString RQReceiptViewController::oneKeyBillId() const
{
    // The list row's id: empty when the bill was opened without one.
    return m_invoiceEntity.value(QStringLiteral("ID")).toString();
}

void RQReceiptViewController::flowReminders()
{
    RQBillUrge::pressUrge(m_billId, urgeBillNo(), this, [](bool, const ResponseData &, const RQError &) {});
}

void RQReceiptViewController::qryWfTaskAllEmp()
{
    RQScreenRegistry::pushScreen(navigationController(), QStringLiteral("RQCounterSignedViewController"),
                                 {{QStringLiteral("businessKey"), m_billId}, {QStringLiteral("title"), QStringLiteral("加签人列表")}});
}

void RQReceiptViewController::sendInfo()
{
    auto *chooser = new RQBillDataChooseController();
    chooser->setTitle(QStringLiteral("抄送人列表"));
    chooser->setRequestUrl(QStringLiteral("qryWfTaskAllEmp"));
    chooser->setMultiSelect(true);
    chooser->setHasMorePages(true);
    // The list asks with paging only; the copy itself names the bill and its node.
    chooser->postPara().insert(QStringLiteral("main_id"), m_billId);
    chooser->postPara().insert(QStringLiteral("nodeName"), m_nodeId);
    chooser->setConfirmMethodString(QStringLiteral("sendInfoRequest"));
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(chooser, true);
}

void RQReceiptViewController::oneKeyExpense()
{
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQReceiptViewController> self(this);
    RQReceiptManager::requestReceiptURL(
        QStringLiteral("getOneKeyRefExpenseList"), {{QStringLiteral("billId"), oneKeyBillId()}}, this,
        [self](bool success, const QJsonValue &result, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!self || !success)
                return;
            const QJsonArray entries = result.toArray();
            if (entries.isEmpty())
                return;
            // The single-choice option panel titled "一键报销", one entry per bill kind offered.
            MultipleOptionsResult options;
            for (const QJsonValue &value : entries) {
                const QJsonObject entry = value.toObject();
                MultipleOptionsEntity option;
                option.ID = entry.value(QLatin1String("id")).toVariant().toString();
                option.name = entry.value(QLatin1String("billname")).toVariant().toString();
                option.billType = entry.value(QLatin1String("billtype")).toVariant().toString();
                option.bills = entry.value(QLatin1String("bills")).toVariant().toString();
                options.addOptionsEntity(option);
            }
            auto *panel = new MultipleOptionsView(options);
            panel->setObjectName(QStringLiteral("oneKeyExpenseMenu"));
            panel->setTitle(QStringLiteral("一键报销"));
            panel->setSingleOption(true);
            panel->setDelegate([self](const MultipleOptionsResult &chosen) {
                if (!self || chosen.selectedArray.isEmpty())
                    return;
                const MultipleOptionsEntity &picked = chosen.selectedArray.first();
                self->oneKeyExpenseSelected(QJsonObject{{QStringLiteral("id"), picked.ID}, {QStringLiteral("bills"), picked.bills}});
            });
            panel->show();
        });
}

void RQReceiptViewController::oneKeyExpenseSelected(const QJsonObject &entry)
{
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQReceiptViewController> self(this);
    RQReceiptManager::requestReceiptURL(
        QStringLiteral("oneKeyExpenseBill"),
        {{QStringLiteral("billId"), m_billId},
         {QStringLiteral("billtypeid"), entry.value(QLatin1String("id")).toVariant().toString()},
         {QStringLiteral("bills"), entry.value(QLatin1String("bills")).toVariant().toString()}},
        this, [self](bool success, const QJsonValue &result, const RQError &error) {
            RQProgressHUB::showWithText(error.domain());
            if (!self || !success)
                return;
            const QString newId = result.isObject() ? result.toObject().value(QLatin1String("main_id")).toVariant().toString()
                                                    : result.toVariant().toString();
            if (newId.isEmpty())
                return;
            auto *screen = new RQReceiptViewController();
            screen->setBillId(newId);
            screen->setEntranceType(1);
            if (BaseNavigationController *navigation = self->navigationController())
                navigation->pushViewController(screen, true);
        });
}

// ---- Photos --------------------------------------------------------------------------------

void RQReceiptViewController::didPressedUploadButton()
{
    BaseViewController::resignViewFirstResponder();
    QPointer<RQReceiptViewController> self(this);
    RQReceiptManager::requestGetUploadStorageURLAppResponseBlock(this, [self](bool success, const QJsonValue &, const RQError &) {
        if (!self || !success)
            return;
        PhotoSourcePicker::offer(QStringLiteral("photoSourceSheet"), [self](qint64 index) {
            if (self)
                self->photoSourceChosen(index);
        });
    });
}

void RQReceiptViewController::photoSourceChosen(qint64 index)
{
    if (PhotoSourcePicker::stageChoice(this, index, m_manager->uploadManager(), QStringLiteral("noCameraAlert"),
                                       [this] {
                                           // A photo joins the bill with its next save, saved
                                           // bill or not: leaving before that asks first.
                                           m_edited = true;
                                           tableView()->reloadData();
                                       },
                                       {}, [this] { submitImages(); }, PhotoSourcePicker::CameraAlbum::Keep))
        submitImages();
}

QString RQReceiptViewController::uploadProgressText(qint64 total) const
{
    const UploadManager *uploads = m_manager->uploadManager();
    return QStringLiteral("正在上传%1张图片 \n 成功:%2张,失败:%3张").arg(total).arg(uploads->successCount).arg(uploads->failCount);
}

AttachUploadInformation RQReceiptViewController::uploadInformation(qint64 pending) const
{
    AttachUploadInformation job = AttachUploadInformation::attachInfoWithReceiptManager(*m_manager);
    job.pageCount = pending;
    // A bill opened from a list knows its number before the form names it.
    if (job.billnumber.isEmpty())
        job.billnumber = m_billNo;
    return job;
}

void RQReceiptViewController::submitImages()
{
    UploadManager *uploads = m_manager->uploadManager();
    const qint64 pending = uploads->images().size();
    if (pending == 0)
        return;
    const AttachUploadInformation information = uploadInformation(pending);
    RQProgressHUB::showNoInteractionsLoadingWithText(uploadProgressText(pending));
    uploads->uploadImagesWithInformation(information);
    tableView()->reloadData();
}

void RQReceiptViewController::uploadCompelete(const QVariantMap &info)
{
    UploadManager *uploads = m_manager->uploadManager();
    const UploadImageResponseData reply = info.value(QStringLiteral("key")).value<UploadImageResponseData>();
    if (reply.isUploadSuccess())
        ++uploads->successCount;
    else
        ++uploads->failCount;
    const qint64 total = info.value(QStringLiteral("totalCount")).toLongLong();
    // The tiles follow their own uploads; the table is left alone until the run has ended.
    RQProgressHUB::showNoInteractionsLoadingWithText(uploadProgressText(total));
    if (uploads->successCount + uploads->failCount != total)
        return;
    // The counts stand 0.6 s with the marks of the run before it is closed.
    QPointer<RQReceiptViewController> self(this);
    QTimer::singleShot(int(600 * receiptDelayScale()), this, [self] {
        if (self)
            self->popViewControlerAndPostNotification();
    });
}

void RQReceiptViewController::popViewControlerAndPostNotification()
{
    RQProgressHUB::dismiss();
    m_manager->uploadManager()->deleteUploadFailImage();
    tableView()->reloadData();
}

void RQReceiptViewController::attachmentCellDidSelectImage(int index, bool canDelete)
{
    BaseViewController::resignViewFirstResponder();
    if (PjPhotoBrowser *browser = UploadImagesPhotoSource::pushBrowser(this, this, m_manager->uploadManager(),
                                                                       QStringLiteral("billPhotoBrowser"), index, canDelete))
        m_photoBrowser = browser;
}

void RQReceiptViewController::showMoreImages()
{
    BaseViewController::resignViewFirstResponder();
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    std::shared_ptr<RQAttachmentViewModel> attach;
    for (const auto &section : std::as_const(m_manager->sectionModels)) {
        for (const auto &model : std::as_const(section->cellArray)) {
            if (model->cellType == BaseViewModel::CellImageAttachment)
                attach = std::dynamic_pointer_cast<RQAttachmentViewModel>(model);
        }
    }
    auto *images = new AttachController();
    images->setUploadManager(m_manager->uploadManager());
    images->setCanAddImage(attach && attach->isMore);
    images->setCanDeleteImage(attach && attach->isEdit);
    images->setDelegate(this);
    QPointer<RQReceiptViewController> self(this);
    images->setUploadInformationBuilder([self] {
        return self ? self->uploadInformation(self->m_manager->uploadManager()->images().size()) : AttachUploadInformation();
    });
    navigation->pushViewController(images, true);
}

void RQReceiptViewController::attachHadBeenEdit()
{
    tableView()->reloadData();
}

PjPhotoBrowser *RQReceiptViewController::photoBrowser() const
{
    return m_photoBrowser;
}

quint64 RQReceiptViewController::numberOfPhotosInPhotoBrowser(PjPhotoBrowser *)
{
    return UploadImagesPhotoSource::count(m_manager->uploadManager());
}

PjPhotoPtr RQReceiptViewController::photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index)
{
    return UploadImagesPhotoSource::photoAt(m_manager->uploadManager(), index);
}

void RQReceiptViewController::photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index)
{
    UploadImagesPhotoSource::deleteAt(this, m_manager->uploadManager(), browser, index, [this] {
        m_edited = true;
        tableView()->reloadData();
    });
}

void RQReceiptViewController::didPushViewController()
{
    BaseViewController::resignViewFirstResponder();
    RQScreenRegistry::pushScreen(navigationController(), RQLookupScreens::kBudgetDetail);
}

// ---- Dictation -----------------------------------------------------------------------------

QPushButton *RQReceiptViewController::recordButton() const
{
    return m_recordButton;
}

RQSpeechRecognizer *RQReceiptViewController::speechRecognizer()
{
    if (!m_speechRecognizer) {
        m_speechRecognizer = RQSpeechRecognizer::make(QStringLiteral("zh_CN"));
        m_speechAvailable = m_speechRecognizer->isAvailable();
        QPointer<RQReceiptViewController> self(this);
        m_speechRecognizer->setAvailabilityDidChange([self](bool available) {
            if (self)
                self->speechRecognizerAvailabilityDidChange(available);
        });
    }
    return m_speechRecognizer.get();
}

void RQReceiptViewController::speechRecognizerAvailabilityDidChange(bool available)
{
    m_speechAvailable = available;
    updateRecordButton();
}

void RQReceiptViewController::updateRecordButton()
{
    if (!m_recordButton)
        return;
    speechRecognizer();
    QString title = QStringLiteral("开始说话");
    bool enabled = true;
    if (m_recordState == RecordState::Recording) {
        title = QStringLiteral("停止说话");
    } else if (m_recordState == RecordState::Ending) {
        title = QStringLiteral("正在结束");
        enabled = false;
    } else if (!m_speechAvailable) {
        title = QStringLiteral("语音识别不可用");
        enabled = false;
    }
    m_recordButton->setText(title);
    m_recordButton->setEnabled(enabled);
}

void RQReceiptViewController::sayAction()
{
    RQSpeechRecognizer *recognizer = speechRecognizer();
    if (m_recordState == RecordState::Recording || recognizer->isRunning()) {
        recognizer->endAudio();
        // The final result (or a failure) brings the button back.
        if (m_recordState == RecordState::Recording)
            m_recordState = RecordState::Ending;
        updateRecordButton();
        return;
    }
    if (m_recordState == RecordState::Idle && m_speechAvailable)
        startRecording();
}

void RQReceiptViewController::startRecording()
{
    RQSpeechRecognizer *recognizer = speechRecognizer();
    recognizer->cancel();
    QPointer<RQReceiptViewController> self(this);
    const bool started = recognizer->startRecognition(
        [self](const QString &text, bool isFinal) {
            if (!self)
                return;
            self->writeDictation(text);
            if (isFinal)
                self->finishRecording();
        },
        [self](const QString &) {
            // What was heard so far stays in the remark.
            if (self)
                self->finishRecording();
        });
    m_recordState = started ? RecordState::Recording : RecordState::Idle;
    updateRecordButton();
}

void RQReceiptViewController::finishRecording()
{
    m_recordState = RecordState::Idle;
    updateRecordButton();
}

void RQReceiptViewController::writeDictation(const QString &text)
{
    for (const RQAreasRef &list : std::as_const(m_manager->areasArray)) {
        if (!list || list->areaCode() != QLatin1String("remark"))
            continue;
        const BaseAreaRef row = list->firstArea();
        if (row && !row->columns.isEmpty()) {
            row->columns.first().rightData().label = text;
            m_edited = true;
        }
    }
    refreshFieldValues();
}

bool RQReceiptViewController::isRemarkSection(int section) const
{
    auto model = m_manager->sectionModelAtSection(section);
    return model && model->sectionType == BaseSectionModel::SectionColumns && model->areasEntity
        && model->areasEntity->areaCode() == QLatin1String("remark");
}

// ---- Fields and lookups ---------------------------------------------------------------------

void RQReceiptViewController::refreshFieldValues(QWidget *except)
{
    for (RQBillFieldBinding *binding : tableView()->findChildren<RQBillFieldBinding *>()) {
        if (binding->parent() != except)
            binding->refresh();
    }
    // Section totals follow the rows.
    for (BaseTabelViewHeaderFooterView *header : tableView()->findChildren<BaseTabelViewHeaderFooterView *>())
        header->setSectionModel(header->sectionModel());
}

void RQReceiptViewController::recalculateAfterRowChange(qint64 areaType)
{
    m_manager->autofillMainAmountWithAreaType(areaType);
}

void RQReceiptViewController::billFieldWillChange(const BaseAreaRef &row, const QString &columnCode)
{
    const RQColumnEntity *typed = row ? row->findColumnWithKey(columnCode) : nullptr;
    m_typedBefore = typed ? std::optional<QString>(typed->rightData().label) : std::nullopt;
    m_beforeTyping.clear();
    // A bill that is already past the cap (as loaded) must stay editable, so it can be mended.
    if (m_manager->amountLimitError())
        return;
    for (const RQAreasRef &list : std::as_const(m_manager->areasArray)) {
        for (const BaseAreaRef &row : std::as_const(list->areas)) {
            // A copy of its own: the field writes through a pointer it already holds into the
            // row's columns, which a shared copy would see too.
            QList<RQColumnEntity> columns = row->columns;
            columns.detach();
            m_beforeTyping.append({row, columns});
        }
    }
}

void RQReceiptViewController::billFieldDidChange(const BaseAreaRef &row, const QString &columnCode, QWidget *editedCell)
{
    const RQColumnEntity *column = row->findColumnWithKey(columnCode);
    if (!column)
        return;
    bool recalculated = false;
    row->automaticCalculationAmountWithColumn(columnCode, [&recalculated] { recalculated = true; });
    // Any amount typed anywhere keeps the bill's main amount in step.
    if (recalculated || column->isAmount())
        recalculateAfterRowChange(row->type());
    // An amount whose tax, total or sums would pass the cap is refused: the bill goes back to
    // what it held before.
    if (!m_beforeTyping.isEmpty() && m_manager->amountLimitError()) {
        for (const auto &[kept, columns] : std::as_const(m_beforeTyping))
            kept->columns = columns;
        for (const RQAreasRef &list : std::as_const(m_manager->areasArray))
            list->calculateTotalOriginalCurrency();
        RQProgressHUB::showWithText(RQMoney::overLimitMessage());
        editedCell = nullptr;
    } else if (!m_typedBefore || *m_typedBefore != column->rightData().label) {
        // An amount field hands its text back even when it is the same.
        m_edited = true;
    }
    m_typedBefore.reset();
    m_beforeTyping.clear();
    refreshFieldValues(editedCell);
}

void RQReceiptViewController::billFieldDidSelect(const BaseAreaRef &row, const QString &columnCode)
{
    BaseViewController::resignViewFirstResponder();
    const RQColumnEntity *column = row->findColumnWithKey(columnCode);
    if (!column)
        return;
    // What may not be changed may still be looked at in its lookup, which then takes nothing.
    if (!row->isEdit || !column->isEdit()) {
        if (column->hasLookup() || columnCode == QLatin1String("detail_invoice_detail_id"))
            pushSelectDataSourceWithAreaEntity(row, columnCode);
        return;
    }
    if (column->showType == RQColumnEntity::ShowDate || column->showType == RQColumnEntity::ShowTime) {
        QPointer<RQReceiptViewController> self(this);
        RQBillLookupBinding::pickDate(row, columnCode, [self] {
            if (!self)
                return;
            self->m_edited = true;
            self->refreshFieldValues();
        });
        return;
    }
    pushSelectDataSourceWithAreaEntity(row, columnCode);
}

void RQReceiptViewController::billControlCellIsShow(const BaseAreaRef &, const QString &, bool)
{
    m_edited = true;
    RQProgressHUB::showLoadingWithText(QString());
    // The switch's own cell goes with the rebuild: it is rebuilt once the turn has been handled.
    QPointer<RQReceiptViewController> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (!self)
                return;
            self->m_manager->reloadAreaSctionModel();
            self->tableView()->reloadData();
            QTimer::singleShot(int(500 * receiptDelayScale()), self, [] { RQProgressHUB::dismiss(); });
        },
        Qt::QueuedConnection);
}

void RQReceiptViewController::billFieldDidScan(const BaseAreaRef &row, const QString &)
{
    BaseViewController::resignViewFirstResponder();
    QPointer<RQReceiptViewController> self(this);
    RQInvoiceQRCodeScan::scan(this, [self, row](const QString &text) {
        if (self)
            self->applyScanResult(row, text);
    });
}

void RQReceiptViewController::applyScanResult(const BaseAreaRef &row, const QString &text)
{
    auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get());
    if (!detail || !detail->autofillScanningResult(text))
        return;
    m_edited = true;
    // The invoice's amount fills the line's amounts; the bill's totals follow.
    m_manager->autofillMainAmountWithAreaType(row->type());
    refreshFieldValues();
}

void RQReceiptViewController::applyLookupChoice(const BaseAreaRef &row, const QString &columnCode, const QJsonObject &picked)
{
    RQColumnEntity *column = row ? row->findColumnWithKey(columnCode) : nullptr;
    if (!column)
        return;
    const QString value = picked.value(QLatin1String("value")).toVariant().toString();
    // An option already chosen changes nothing.
    if (column->COL_TYPE == QLatin1String("SELECT") && value == column->rightData().value)
        return;
    const RQColumnEntity copy = *column;
    row->updateAreaDataWithColumn(copy, picked);
    m_edited = true;
    m_manager->autofillMainAmountWithAreaType(BaseAreaEntity::AreaDetail);
    refreshFieldValues();
}

void RQReceiptViewController::pushSelectDataSourceWithAreaEntity(const BaseAreaRef &row, const QString &columnCode)
{
    const RQColumnEntity *column = row->findColumnWithKey(columnCode);
    if (!column)
        return;
    if (column->COL_TYPE != QLatin1String("SELECT") && column->COL_TYPE != QLatin1String("TABLE"))
        return;
    const std::optional<QString> action = column->lookupAction();
    if (!action) {
        RQProgressHUB::showWithText(QStringLiteral("该字段暂无可选数据"));
        return;
    }
    const QJsonObject parameters = m_manager->dataChooseParameterWithAreaEntity(*row, *column);
    // Only a field that may be changed takes what is picked in its lookup.
    const bool takes = row->isEdit && column->isEdit();
    if (column->COL_TYPE == QLatin1String("TABLE")
        && (columnCode == QLatin1String("detail_taxOut") || columnCode == QLatin1String("detail_sell"))) {
        // That form saves on the server by itself: a field that may not be changed does not open it.
        if (!takes)
            return;
        // A small form of its own; its save changes the bill on the server, which is loaded again.
        auto *entry = new RQTemplateEntityViewController();
        entry->setRequestUrl(*action);
        entry->setInfoDict(parameters.toVariantMap());
        QPointer<RQReceiptViewController> self(this);
        entry->setCallBack([self] {
            if (!self)
                return;
            RQProgressHUB::showLoadingWithText(QString());
            self->reloadReceiptData();
        });
        if (BaseNavigationController *navigation = navigationController())
            navigation->pushViewController(entry, true);
        return;
    }
    QPointer<RQReceiptViewController> self(this);
    if (columnCode == QLatin1String("detail_invoice_detail_id")) {
        auto *invoices = new TVXInvoiceChoiceViewController();
        invoices->setObjectName(QStringLiteral("billLookup_") + columnCode);
        invoices->setRequestUrl(*action);
        invoices->infoDict() = parameters.toVariantMap();
        // A bill past its draft shows the invoices it already holds.
        qint64 status = m_manager->flowStatus();
        if (status == -1 || status == 0)
            status = 5;
        if (status != 5) {
            invoices->setRequestUrl(QStringLiteral("qryDetailInvoiceViewData"));
            invoices->infoDict().insert(QStringLiteral("detail_id"), row->labelOf(QStringLiteral("detail_id")));
        }
        invoices->setTitle(column->displayName());
        if (takes) {
            invoices->setBlock([self, row, columnCode](const QList<QJsonObject> &lines) {
                if (!self)
                    return;
                QJsonArray chosen;
                for (const QJsonObject &line : lines)
                    chosen.append(line);
                if (!row->updateInvoiceDataWithColumn(columnCode, chosen)) {
                    RQProgressHUB::showWithText(RQMoney::overLimitMessage());
                    return;
                }
                self->m_edited = true;
                self->m_manager->autofillMainAmountWithAreaType(row->type());
                self->refreshFieldValues();
            });
        }
        if (BaseNavigationController *navigation = navigationController())
            navigation->pushViewController(invoices, true);
        return;
    }
    if (column->COL_TYPE == QLatin1String("TABLE") && column->COL_SELECT_URL == QLatin1String("qryPaymentInfoReceiveType.ajax")) {
        // The payee tabs: the choice is written without recomputing amounts.
        SegmentViewController *payees = RQSearchPayerViewControllerNew::segmentPayerWithType(
            3, *action, parameters.toVariantMap(), [self, row, columnCode, takes](const QJsonObject &picked) {
                RQColumnEntity *target = self && takes ? row->findColumnWithKey(columnCode) : nullptr;
                if (!target)
                    return;
                const RQColumnEntity copy = *target;
                row->updateAreaDataWithColumn(copy, picked);
                self->m_edited = true;
                self->refreshFieldValues();
            });
        if (BaseNavigationController *navigation = navigationController())
            navigation->pushViewController(payees, true);
        return;
    }
    if (column->COL_TYPE == QLatin1String("TABLE")) {
        // Records linked to the column (contracts, related bills, payees of a list).
        auto *associated = new RQAssociationDataViewController();
        associated->setObjectName(QStringLiteral("billLookup_") + columnCode);
        associated->setRequestUrl(*action);
        associated->infoDict() = parameters.toVariantMap();
        if (column->COL_SELECT_URL == QLatin1String("qryContractPayPlanMainData.ajax")) {
            const RQAreasRef details = m_manager->detailsEntity();
            associated->infoDict().insert(QStringLiteral("contractIds"), details ? details->getDetailContractIds() : QString());
        }
        associated->setTitle(column->displayName());
        associated->setColumnCode(columnCode);
        // A column that may not be changed shows its records without taking one.
        if (takes) {
            associated->setBlock([self, row, columnCode](const QJsonObject &picked) {
                if (self)
                    self->applyLookupChoice(row, columnCode, picked);
            });
        }
        if (BaseNavigationController *navigation = navigationController())
            navigation->pushViewController(associated, true);
        return;
    }
    auto *chooser = new RQBillDataChooseController();
    chooser->setObjectName(QStringLiteral("billLookup_") + columnCode);
    chooser->setRequestUrl(*action);
    chooser->setInfoDict(parameters.toVariantMap());
    chooser->setTitle(column->displayName());
    chooser->setCOL_CODE(columnCode);
    // The chooser, and a deeper level of its subject tree, answer the row that opened it;
    // nothing else is written.
    auto take = [self, row, columnCode](const QJsonObject &picked) {
        if (self)
            self->applyLookupChoice(row, columnCode, picked);
    };
    if (takes) {
        chooser->setBlock(take);
        RQBillLookupBinding::bindDeeperChoices(chooser, take);
    } else {
        // Looking only: a tapped option closes the list and changes nothing.
        chooser->setBlock([](const QJsonObject &) {});
    }
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(chooser, true);
}

// ---- Area rows ------------------------------------------------------------------------------

int RQReceiptViewController::sectionOfArea(const BaseAreaRef &row) const
{
    for (int section = 0; section < m_manager->sectionModels.size(); ++section) {
        const auto &model = m_manager->sectionModels.at(section);
        for (const auto &cell : std::as_const(model->cellArray)) {
            auto area = std::dynamic_pointer_cast<RQAreaViewModel>(cell);
            if (area && area->area() == row)
                return section;
        }
    }
    return -1;
}

void RQReceiptViewController::addTableViewCell(RQAreaTableViewCell *cell)
{
    BaseViewController::resignViewFirstResponder();
    const RQIndexPath path = tableView()->indexPathForCell(cell);
    auto model = m_manager->sectionModelAtSection(path.section);
    if (!model)
        return;
    model->insertModelAfterAtIndex(path.row);
    m_edited = true;
    if (model->areasEntity)
        m_manager->autofillMainAmountWithAreaType(model->areasEntity->areaType());
    tableView()->reloadData();
}

void RQReceiptViewController::deleteTableViewCell(RQAreaTableViewCell *cell)
{
    BaseViewController::resignViewFirstResponder();
    const RQIndexPath path = tableView()->indexPathForCell(cell);
    auto model = m_manager->sectionModelAtSection(path.section);
    if (!model)
        return;
    QPointer<RQReceiptViewController> self(this);
    model->removeModelAtIndex(path.row, [self, model] {
        if (!self)
            return;
        self->m_edited = true;
        if (model->areasEntity)
            self->m_manager->autofillMainAmountWithAreaType(model->areasEntity->areaType());
        self->tableView()->reloadData();
    });
}

void RQReceiptViewController::pushFillShare(RQAreaTableViewCell *cell, qint64 type)
{
    BaseViewController::resignViewFirstResponder();
    const RQIndexPath path = tableView()->indexPathForCell(cell);
    auto section = m_manager->sectionModelAtSection(path.section);
    auto model = cell ? cell->dataSource() : nullptr;
    if (!section || !section->areasEntity || !model || !model->area())
        return;
    const int index = int(section->areasEntity->areas.indexOf(model->area()));
    // The editor works on a copy; the line only changes when "确定" hands a list back.
    const RQAreasRef copy = section->areasEntity->copySharesEntityWithIndexPath(index);
    if (!copy)
        return;
    auto *editor = new RQFillShareController();
    editor->setReceiptManager(m_manager);
    editor->setControllerType(type);
    editor->setShareEntity(copy);
    QPointer<RQReceiptViewController> self(this);
    QPointer<RQFillShareController> shown(editor);
    const BaseAreaRef row = model->area();
    editor->setBlock([self, shown, row, type](const RQAreasRef &list) {
        if (!self)
            return;
        if (type == RQFillShareController::WriteOff)
            self->applyWriteOff(row, list);
        else
            self->applyShare(row, list);
        BaseNavigationController *navigation = self->navigationController();
        if (navigation && shown && navigation->topViewController() == shown)
            navigation->popViewControllerAnimated(true);
    });
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(editor, true);
}

void RQReceiptViewController::applyShare(const BaseAreaRef &row, const RQAreasRef &list)
{
    auto *detail = dynamic_cast<RQDetailAreaEntity *>(row.get());
    if (!detail)
        return;
    detail->shareEntity = list;
    m_edited = true;
    tableView()->reloadData();
}

void RQReceiptViewController::applyWriteOff(const BaseAreaRef &row, const RQAreasRef &list)
{
    auto *payment = dynamic_cast<RQPaymentAreaEntity *>(row.get());
    if (!payment)
        return;
    payment->reverEntity = list;
    m_edited = true;
    const QString reverCode = QStringLiteral("payment_reverAmount");
    payment->setLabel(reverCode, (list ? list->totalCurrency : RQMoney()).toText());
    payment->automaticCalculationAmountWithColumn(reverCode);
    tableView()->reloadData();
}

void RQReceiptViewController::shareTableViewCell(RQAreaTableViewCell *cell)
{
    pushFillShare(cell, RQFillShareController::Share);
}

void RQReceiptViewController::reverTableViewCell(RQAreaTableViewCell *cell)
{
    pushFillShare(cell, RQFillShareController::WriteOff);
}

void RQReceiptViewController::reloadTableViewCell(RQAreaTableViewCell *)
{
    tableView()->reloadData();
}

void RQReceiptViewController::travelStandardsIntoDetails()
{
    BaseViewController::resignViewFirstResponder();
    std::shared_ptr<BaseSectionModel> details;
    for (const auto &section : std::as_const(m_manager->sectionModels)) {
        if (section->areasEntity && section->areasEntity->areaType() == BaseAreaEntity::AreaDetail)
            details = section;
    }
    // Without a first detail line there is nothing to make the lines from.
    if (!details || !details->areasEntity || !details->areasEntity->firstArea())
        return;
    // One line per standard row: none when there are none.
    const RQAreasRef standards = m_manager->sandardEntity();
    const QList<BaseAreaRef> standardRows = standards ? standards->areas : QList<BaseAreaRef>();
    const BaseAreaRef pattern = details->areasEntity->firstArea();
    pattern->clearData();
    const QJsonArray mappings = m_manager->receiptEntity().FYMAPPINGSUBJECTLIST;
    QList<BaseAreaRef> rows;
    for (const BaseAreaRef &standard : standardRows) {
        BaseAreaRef line = pattern->copyAreaEntity();
        const QPair<const char *, const char *> carried[] = {{"detail_summary", "standard_item02"},
                                                             {"detail_originalCurrencySum", "standard_amount"}};
        for (const auto &[target, source] : carried) {
            RQColumnEntity *to = line->findColumnWithKey(QLatin1String(target));
            const RQColumnEntity *from = standard->findColumnWithKey(QLatin1String(source));
            if (to && from)
                to->setRightData(from->rightData());
        }
        const RQColumnEntity *kind = standard->findColumnWithKey(QStringLiteral("standard_amount_type"));
        const QString kindValue = kind ? kind->rightData().value : QString();
        RQColumnEntity *subject = line->findColumnWithKey(QStringLiteral("detail_subject"));
        // Every matching mapping is applied in order: the last one wins.
        for (const QJsonValue &entry : mappings) {
            const QJsonObject mapping = entry.toObject();
            if (!subject || mapping.value(QLatin1String("sourceId")).toVariant().toString() != kindValue)
                continue;
            subject->rightData().label = mapping.value(QLatin1String("targetName")).toVariant().toString();
            subject->rightData().value = mapping.value(QLatin1String("targetId")).toVariant().toString();
        }
        rows.append(line);
    }
    details->removeAllModelsWithNewAreaEntitys(rows);
    m_edited = true;
    m_manager->autofillMainAmountWithAreaType(BaseAreaEntity::AreaStandard);
    tableView()->reloadData();
}

// ---- Table ----------------------------------------------------------------------------------

int RQReceiptViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_manager->sectionModels.size());
}

int RQReceiptViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    auto model = m_manager->sectionModelAtSection(section);
    return model && model->isOpen() ? int(model->cellArray.size()) : 0;
}

double RQReceiptViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto model = m_manager->viewModelAtIndexPath(indexPath.section, indexPath.row);
    if (!model)
        return 0;
    if (model->cellType == BaseViewModel::CellImageAttachment) {
        auto attach = std::dynamic_pointer_cast<RQAttachmentViewModel>(model);
        UploadManager *uploads = m_manager->uploadManager();
        return AttachmentCell::heightForAttachmentCellWithTotalImages(int(uploads->currentImages().size()), AttachmentCell::kPerRow,
                                                                      attach && attach->isMore && attach->isEdit,
                                                                      uploads->failNum.toLongLong() > 0);
    }
    if (model->cellType == BaseViewModel::CellFileAttachment)
        return RQOtherAttachmentCell::heightForAttachmentCellWithTotalFiles(int(m_manager->otherFileDataSouce.size()));
    return model->cellHeight();
}

BaseTableViewCell *RQReceiptViewController::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    BaseTableViewCell *cell = makeCellForRowAtIndexPath(indexPath);
    // Area rows are taken again from the pool; other kinds are made new and their waiting ones freed.
    if (cell && cell->reuseIdentifier() != QLatin1String("RQAreaTableViewCell"))
        tableView->freeReusableCellsWithIdentifier(cell->reuseIdentifier(), cell);
    return cell;
}

BaseTableViewCell *RQReceiptViewController::makeCellForRowAtIndexPath(const RQIndexPath &indexPath)
{
    auto model = m_manager->viewModelAtIndexPath(indexPath.section, indexPath.row);
    if (!model)
        return new BaseTableViewCell();
    switch (model->cellType) {
    case BaseViewModel::CellArea: {
        auto area = std::dynamic_pointer_cast<RQAreaViewModel>(model);
        auto *cell = qobject_cast<RQAreaTableViewCell *>(tableView()->dequeueReusableCellWithIdentifier(QStringLiteral("RQAreaTableViewCell")));
        if (!cell)
            cell = new RQAreaTableViewCell();
        cell->setObjectName(QStringLiteral("areaCell_%1_%2").arg(indexPath.section).arg(indexPath.row));
        cell->setDelegate(this);
        cell->setFieldHost(this);
        cell->setDataSource(area);
        return cell;
    }
    case BaseViewModel::CellAmount: {
        auto column = std::dynamic_pointer_cast<RQColumnViewModel>(model);
        if (RQBillAmountCell *cell = column ? RQBillFieldBinding::makeAmountCell(*column) : nullptr) {
            // An amount row may offer the budget detail (the main amount row does not).
            QPointer<RQReceiptViewController> self(this);
            connect(cell->tailButton(), &QPushButton::clicked, this, [self] {
                if (self)
                    self->didPushViewController();
            });
            return cell;
        }
        return new BaseTableViewCell();
    }
    case BaseViewModel::CellColumn:
    case BaseViewModel::CellOpinion: {
        auto column = std::dynamic_pointer_cast<RQColumnViewModel>(model);
        if (BaseTableViewCell *cell = column ? RQBillFieldBinding::makeCell(column->row(), column->columnCode(), this) : nullptr)
            return cell;
        return new BaseTableViewCell();
    }
    case BaseViewModel::CellImageAttachment: {
        auto attach = std::dynamic_pointer_cast<RQAttachmentViewModel>(model);
        auto *cell = new AttachmentCell();
        QPointer<RQReceiptViewController> self(this);
        cell->setAddHandler([self] {
            if (self)
                self->didPressedUploadButton();
        });
        const bool canDelete = attach && attach->isEdit;
        cell->setImageSelectedHandler([self, canDelete](int index) {
            if (self)
                self->attachmentCellDidSelectImage(index, canDelete);
        });
        cell->setShowMoreHandler([self] {
            if (self)
                self->showMoreImages();
        });
        cell->reloadDataWithUploadManager(m_manager->uploadManager(), attach && attach->isMore && attach->isEdit);
        return cell;
    }
    case BaseViewModel::CellFileAttachment: {
        auto *cell = new RQOtherAttachmentCell();
        cell->setObjectName(QStringLiteral("billFilesCell"));
        cell->setNavigationCtrl(navigationController());
        cell->setDataSource(m_manager->otherFileDataSouce);
        return cell;
    }
    case BaseViewModel::CellApprovalProcess: {
        auto *cell = new RQApprovalProcessCell();
        cell->setObjectName(QStringLiteral("approvalProcessCell"));
        const BaseAreaRef main = m_manager->mainEntity();
        const RQColumnEntity *status = main ? main->findColumnWithKey(QStringLiteral("main_billStatus")) : nullptr;
        cell->setImageName(status ? status->billStatusInfoOfNameAndImage() : QStringList{QString(), QString()});
        return cell;
    }
    default:
        return new BaseTableViewCell();
    }
}

double RQReceiptViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    auto model = m_manager->sectionModelAtSection(section);
    if (isRemarkSection(section))
        return std::max(model->headerHeight, kRemarkHeaderHeight);
    return model ? model->headerHeight : 0;
}

double RQReceiptViewController::tableViewHeightForFooterInSection(RQTableView *, int section)
{
    auto model = m_manager->sectionModelAtSection(section);
    return model ? model->footerHeight : 0;
}

QWidget *RQReceiptViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    auto model = m_manager->sectionModelAtSection(section);
    if (isRemarkSection(section)) {
        // The remark area's title with the dictation button.
        auto *header = new QWidget();
        header->setObjectName(QStringLiteral("remarkHeader"));
        auto *title = new QLabel(model->areasEntity->areasName(), header);
        title->setFont(RQFont::systemFontOfSize(14));
        title->setGeometry(15, 0, 200, int(kRemarkHeaderHeight));
        auto *button = new QPushButton(header);
        button->setObjectName(QStringLiteral("recordButton"));
        button->setFont(RQFont::systemFontOfSize(13));
        const int buttonWidth = 120;
        const int headerWidth = tableView()->viewport()->width() > 0 ? tableView()->viewport()->width() : 375;
        button->setGeometry(headerWidth - buttonWidth - 15, 7, buttonWidth, int(kRemarkHeaderHeight) - 14);
        QPointer<RQReceiptViewController> self(this);
        connect(button, &QPushButton::clicked, this, [self] {
            if (self)
                self->sayAction();
        });
        m_recordButton = button;
        updateRecordButton();
        return header;
    }
    if (!model || model->sectionType != BaseSectionModel::SectionAreas)
        return new QWidget();
    auto *header = new BaseTabelViewHeaderFooterView();
    header->setObjectName(QStringLiteral("sectionHeader_%1").arg(section));
    QPointer<RQReceiptViewController> self(this);
    header->setTapCompletion([self](BaseTabelViewHeaderFooterView *view) {
        if (!self)
            return;
        BaseViewController::resignViewFirstResponder();
        if (auto tapped = self->m_manager->sectionModelAtSection(int(view->tag())))
            tapped->open = !tapped->open;
        self->tableView()->reloadData();
    });
    header->setSaveCompletion([self](BaseTabelViewHeaderFooterView *) {
        if (self)
            self->travelStandardsIntoDetails();
    });
    header->setTag(section);
    header->setSectionModel(model);
    return header;
}

QWidget *RQReceiptViewController::tableViewViewForFooterInSection(RQTableView *, int)
{
    return new QWidget();
}

void RQReceiptViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    BaseViewController::resignViewFirstResponder();
    auto section = m_manager->sectionModelAtSection(indexPath.section);
    if (!section)
        return;
    if (section->sectionType == BaseSectionModel::SectionApprovalProcess) {
        RQScreenRegistry::pushScreen(navigationController(), QStringLiteral("RQApprovalProcessViewController"),
                                     {{QStringLiteral("mainId"), m_billId}});
    }
    // Field rows open their own choosers when tapped.
}

#include "moc_RQReceiptViewController.cpp"
