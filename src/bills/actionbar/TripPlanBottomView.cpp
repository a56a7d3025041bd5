#include "TripPlanBottomView.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseImageView.h"
#include "BaseNavigationController.h"
#include "RQAlertPopViewController.h"
#include "RQAlertPopMainView.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "TripPlanBottomWorkflow.h"
#include "ThirdPartyManager.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include <cmath>

namespace {

const QString kTripPlanChanged = QStringLiteral("kNotificationTripPlanChanged");
const QString kAttachmentChanged = QStringLiteral("kNotificationAttachmentChanged");
const QString kNotOpen = QStringLiteral("该功能暂未开放");

} // namespace

TripPlanBottomView::TripPlanBottomView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripPlanBottomView"));
    m_firstBackgroundView = BaseView::whiteView(this, QStringLiteral("bottomStatusRow"));
    m_firstLeftLabel = new QLabel(m_firstBackgroundView);
    m_firstLeftLabel->setObjectName(QStringLiteral("bottomStatusLabel"));
    m_firstLeftLabel->setFont(RQFont::systemFontOfSize(15));
    m_firstRightImageView = new BaseImageView(m_firstBackgroundView);
    m_firstBackgroundView->installEventFilter(this);
    m_firstBackgroundView->hide();

    m_thirdBackgroundView = BaseView::whiteView(this, QStringLiteral("bottomApprovalRow"));
    m_leftButton = RQButton::buttonWithStyle(3, m_thirdBackgroundView);
    m_leftButton->setObjectName(QStringLiteral("bottomLeftButton"));
    m_middleButton = RQButton::buttonWithStyle(2, m_thirdBackgroundView);
    m_middleButton->setObjectName(QStringLiteral("bottomMiddleButton"));
    m_rightButton = RQButton::buttonWithStyle(3, m_thirdBackgroundView);
    m_rightButton->setObjectName(QStringLiteral("bottomRightButton"));
    m_rightButton->setTitle(QStringLiteral("加签"));

    m_fourthBackgroundView = BaseView::whiteView(this, QStringLiteral("bottomActionRow"));
    m_firstButton = RQButton::buttonWithStyle(2, m_fourthBackgroundView);
    m_firstButton->setObjectName(QStringLiteral("bottomFirstButton"));
    m_secondButton = RQButton::buttonWithStyle(3, m_fourthBackgroundView);
    m_secondButton->setObjectName(QStringLiteral("bottomSecondButton"));

    for (RQButton *button : {m_leftButton, m_middleButton, m_rightButton, m_firstButton, m_secondButton}) {
        // One action per button: a relayout replaces it, never adds a second.
        button->addTarget(this, [this, button] { pressButtonWithAction(m_actions.value(button, Action::None)); });
        button->hide();
    }
    m_thirdBackgroundView->hide();
    m_fourthBackgroundView->hide();
    resize(int(RQScreen::mainScreenBounds().width()), 0);
}

void TripPlanBottomView::assign(RQButton *button, const TripPlanBottomData::Button &choice)
{
    m_actions.insert(button, choice.action);
    button->setTitle(choice.title);
    button->setVisible(choice.isShown());
}

void TripPlanBottomView::layoutBottomView()
{
    m_thirdBackgroundView->hide();
    m_fourthBackgroundView->hide();
    for (RQButton *button : {m_firstButton, m_secondButton, m_leftButton, m_middleButton, m_rightButton}) {
        button->hide();
        m_actions.insert(button, Action::None);
    }
    for (RQButton *button : {m_leftButton, m_middleButton, m_rightButton})
        button->setEnabled(true);
    const TripPlanBottomData::Layout layout = m_dataSource.layoutWithMode(m_mode);
    if (layout.approvalRow) {
        assign(m_leftButton, layout.left);
        assign(m_middleButton, layout.middle);
        assign(m_rightButton, layout.right);
        m_thirdBackgroundView->show();
    } else {
        assign(m_firstButton, layout.first);
        assign(m_secondButton, layout.second);
    }
    layoutAllSubviews();
}

void TripPlanBottomView::layoutBillHistory()
{
    m_thirdBackgroundView->hide();
    m_fourthBackgroundView->hide();
    for (RQButton *button : {m_firstButton, m_secondButton}) {
        button->hide();
        m_actions.insert(button, Action::None);
    }
    for (RQButton *button : {m_leftButton, m_middleButton, m_rightButton})
        button->setEnabled(true);
    m_firstBackgroundView->show();
    updateFirstViewStatus();
    layoutAllSubviews();
}

void TripPlanBottomView::updateFirstViewStatus()
{
    if (m_firstBackgroundView->isHidden())
        return;
    QPalette palette = m_firstLeftLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::blueFillColor());
    m_firstLeftLabel->setPalette(palette);
    const auto [text, image] = m_dataSource.statusTextAndImage();
    m_firstLeftLabel->setText(text);
    m_firstRightImageView->setVisible(!image.isEmpty());
    if (!image.isEmpty())
        m_firstRightImageView->setImageName(image);
    if (m_dataSource.finishflag == 0 && m_dataSource.isLocalData)
        m_firstBackgroundView->hide();
}

void TripPlanBottomView::layoutButtonsAcross(const QList<QWidget *> &buttons, int width, double gap)
{
    // The buttons share the whole row, edge to edge, with equal gaps between them.
    const int n = int(buttons.size());
    const double each = (width - gap * (n - 1)) / n;
    for (int i = 0; i < n; ++i) {
        const int left = int(std::lround(i * (each + gap)));
        const int right = int(std::lround(i * (each + gap) + each));
        buttons.at(i)->setGeometry(left, kButtonTop, right - left, kRowHeight - 2 * kButtonTop);
    }
}

void TripPlanBottomView::layoutAllSubviews()
{
    const int width = this->width() > 0 ? this->width() : int(RQScreen::mainScreenBounds().width());
    int y = 0;
    if (!m_firstBackgroundView->isHidden()) {
        m_firstBackgroundView->setGeometry(0, y, width, kRowHeight);
        m_firstLeftLabel->setGeometry(15, 0, width - 60, kRowHeight);
        m_firstRightImageView->setGeometry(width - 40, (kRowHeight - 25) / 2, 25, 25);
        y += kRowHeight;
    }
    QList<QWidget *> approval;
    for (RQButton *button : {m_leftButton, m_middleButton, m_rightButton}) {
        if (!button->isHidden())
            approval << button;
    }
    if (!m_thirdBackgroundView->isHidden() && !approval.isEmpty()) {
        m_thirdBackgroundView->setGeometry(0, y, width, kRowHeight);
        layoutButtonsAcross(approval, width, 0.05 * width);
        y += kRowHeight;
    } else {
        m_thirdBackgroundView->hide();
    }
    QList<QWidget *> actions;
    for (RQButton *button : {m_firstButton, m_secondButton}) {
        if (!button->isHidden())
            actions << button;
    }
    if (!actions.isEmpty()) {
        m_fourthBackgroundView->show();
        m_fourthBackgroundView->setGeometry(0, y, width, kRowHeight);
        layoutButtonsAcross(actions, width, 20);
        y += kRowHeight;
    } else {
        m_fourthBackgroundView->hide();
    }
    setFixedHeight(y);
    resize(width, y);
}

void TripPlanBottomView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
}

bool TripPlanBottomView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_firstBackgroundView && event->type() == QEvent::MouseButtonRelease) {
        pressLookApprovalingButton();
        return true;
    }
    return BaseView::eventFilter(watched, event);
}

void TripPlanBottomView::pressButtonWithAction(Action action)
{
    if (action == Action::None)
        return;
    if (m_actionHandler && m_actionHandler(action))
        return;
    switch (action) {
    case Action::Withdraw:
        pressChehuiButton();
        return;
    case Action::Stop:
        pressStopTripButton();
        return;
    case Action::DeleteBill:
        pressDeleteBillButton();
        return;
    case Action::Agree:
        pressAgreeButton();
        return;
    case Action::Reject:
        pressBoHuiButton();
        return;
    case Action::Return:
        pressTuihuiButton();
        return;
    case Action::AddSigner:
        pressJiaqianButton();
        return;
    case Action::CopyTo:
        pressCCButton();
        return;
    case Action::More:
        pressPopMoreView();
        return;
    case Action::SubmitHost:
        ThirdPartyManager::logEventID(m_dataSource.billFormEntity.classifyType == 1
                                          ? QStringLiteral("operation_bill_creat_application")
                                          : QStringLiteral("operation_bill_creat_reimbursement"),
                                      m_dataSource.billFormEntity.classifyType == 1 ? QStringLiteral("创建申请单")
                                                                                    : QStringLiteral("创建报销单"));
        if (m_submitBlock)
            m_submitBlock(false);
        return;
    default:
        // A trip's own action, or a red reversal, that no host took.
        RQProgressHUB::showWithText(kNotOpen);
        return;
    }
}

void TripPlanBottomView::finish(Action action, bool pop)
{
    if (m_didFinishAction)
        m_didFinishAction(action);
    if (pop && m_navigationController)
        m_navigationController->popViewControllerAnimated(true);
}

void TripPlanBottomView::pressChehuiButton()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在撤回单据..."));
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_cancel"), QStringLiteral("撤回单据"));
    const QString billNumber = m_dataSource.billnumber;
    QPointer<TripPlanBottomView> self(this);
    RQHTTPManager::postURL(QStringLiteral("workFlowRegainActionApp"),
                           {{QStringLiteral("businessKey"), billNumber}, {QStringLiteral("taskId"), m_dataSource.taskId}}, this,
                           [self, billNumber](bool success, const ResponseData &, const RQError &error) {
                               RQProgressHUB::showReplyWithText(success, error.domain().isEmpty() && success
                                                                             ? QStringLiteral("撤回成功")
                                                                             : error.domain());
                               if (!success || !self)
                                   return;
                               RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
                               self->finish(Action::Withdraw, true);
                           });
}

void TripPlanBottomView::pressStopTripButton()
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_end"), QStringLiteral("终止单据"));
    const bool bill = m_dataSource.dataType == TripPlanBottomData::Bill;
    QPointer<TripPlanBottomView> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), bill ? QStringLiteral("您是否终止当前单据？") : QStringLiteral("您是否终止当前行程? "),
        QStringLiteral("不终止"), QStringLiteral("终止"), [self](AlertAction *) {
            if (!self)
                return;
            RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("正在终止..."));
            const QString billNumber = self->m_dataSource.billnumber;
            const TripPlanBottomData::BillForm form = self->m_dataSource.billFormEntity;
            RQHTTPManager::postURL(QStringLiteral("endBillWorkFlowActionApp"), {{QStringLiteral("businessKey"), billNumber}},
                                   self, [self, billNumber, form](bool success, const ResponseData &, const RQError &error) {
                                       if (!success) {
                                           RQProgressHUB::showWithText(error.domain());
                                           return;
                                       }
                                       RQProgressHUB::showWithText(QStringLiteral("单据已终止"));
                                       if (self)
                                           self->finish(Action::Stop, true);
                                       RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
                                       if (form.billredflag && !form.redbillnumber.isEmpty())
                                           RQNotificationCenter::postNotificationName(kTripPlanChanged, form.redbillnumber);
                                   });
        });
    alert->setObjectName(QStringLiteral("stopQuestionAlert"));
    alert->show();
}

void TripPlanBottomView::pressDeleteBillButton()
{
    QPointer<TripPlanBottomView> self(this);
    RQProgressHUB::showLoadingWithText(QStringLiteral("删除中..."));
    BillFlowApp::requestDeleteBill(m_dataSource.receiptEntity, this,
                                   [self](bool success, const ResponseData &, const RQError &error) {
                                       RQProgressHUB::showReplyWithText(success, error.domain());
                                       if (!success || !self)
                                           return;
                                       RQNotificationCenter::postNotificationName(kTripPlanChanged);
                                       self->finish(Action::DeleteBill, true);
                                   });
}

std::optional<QString> TripPlanBottomView::opinionOr(const QString &fallback) const
{
    const QString text = m_approvalText.isEmpty() ? fallback : m_approvalText;
    if (text.size() > kMaxOpinionLength) {
        RQProgressHUB::showWithText(QStringLiteral("审批意见不能大于100个字"));
        return std::nullopt;
    }
    return text;
}

void TripPlanBottomView::pressAgreeButton()
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_approval"), QStringLiteral("审批单据"));
    if (m_dataSource.dataType == TripPlanBottomData::Bill && !m_dataSource.billFormEntity.billredflag && m_submitBlock) {
        m_submitBlock(true);
        return;
    }
    const std::optional<QString> comment = opinionOr(QStringLiteral("同意"));
    if (!comment)
        return;
    const BillFlowApp task = m_dataSource.receiptEntity;
    const QString billNumber = m_dataSource.billnumber;
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("处理中..."));
    QPointer<TripPlanBottomView> self(this);
    BillFlowApp::requestAgreeBillWithBussinessKeys(
        {task.ID.isEmpty() ? m_dataSource.itineraryEntity.billmainid : task.ID}, task.taskId, *comment, this,
        [self, billNumber](bool success, const ResponseData &, const RQError &error) {
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                return;
            }
            RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
            RQProgressHUB::showReplyWithText(true, QStringLiteral("审批成功!"));
            if (self)
                self->finish(Action::Agree, true);
        });
}

void TripPlanBottomView::pressBoHuiButton()
{
    const bool countersign = m_dataSource.receiptEntity.billPatternType == 1;
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_refuse"),
                                  countersign ? QStringLiteral("拒绝单据") : QStringLiteral("驳回单据"));
    const std::optional<QString> comment = opinionOr(QStringLiteral("驳回"));
    if (!comment)
        return;
    const bool bill = m_dataSource.dataType == TripPlanBottomData::Bill;
    const QString billNumber = m_dataSource.billnumber;
    RQProgressHUB::showLoadingWithText(QStringLiteral("驳回中..."));
    QPointer<TripPlanBottomView> self(this);
    BillFlowApp::requestBoHuiBill(m_dataSource.receiptEntity, *comment, this,
                                  [self, bill, billNumber](bool success, const ResponseData &, const RQError &error) {
                                      RQProgressHUB::showReplyWithText(success, error.domain());
                                      if (!success)
                                          return;
                                      RQNotificationCenter::postNotificationName(kTripPlanChanged);
                                      if (bill)
                                          RQNotificationCenter::postNotificationName(kAttachmentChanged, billNumber);
                                      if (self)
                                          self->finish(Action::Reject, !bill);
                                  });
}

void TripPlanBottomView::pressTuihuiButton()
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_return"), QStringLiteral("退回单据"));
    const auto &tuihui = TripPlanBottomWorkflow::operations().tuihui;
    if (!tuihui) {
        RQProgressHUB::showWithText(kNotOpen);
        return;
    }
    const bool bill = m_dataSource.dataType == TripPlanBottomData::Bill;
    const QString billNumber = m_dataSource.billnumber;
    QPointer<TripPlanBottomView> self(this);
    tuihui(m_dataSource.receiptEntity, this, [self, bill, billNumber](bool success, const ResponseData &, const RQError &) {
        if (!success)
            return;
        RQNotificationCenter::postNotificationName(kTripPlanChanged, billNumber);
        if (bill)
            RQNotificationCenter::postNotificationName(kAttachmentChanged, billNumber);
        if (self)
            self->finish(Action::Return, !bill);
    });
}

void TripPlanBottomView::pressJiaqianButton()
{
    if (const std::optional<RQError> refusal = m_dataSource.canJiaqian()) {
        RQProgressHUB::showWithText(refusal->domain());
        return;
    }
    const auto &jiaqian = TripPlanBottomWorkflow::operations().jiaqian;
    if (!jiaqian) {
        RQProgressHUB::showWithText(kNotOpen);
        return;
    }
    BillFlowApp task = m_dataSource.receiptEntity;
    if (task.billNo.isEmpty())
        task.billNo = m_dataSource.billnumber;
    jiaqian(task, m_dataSource.dataType, m_navigationController);
}

void TripPlanBottomView::pressCCButton()
{
    if (!m_navigationController)
        return;
    BillFlowApp task = m_dataSource.receiptEntity;
    if (task.billNo.isEmpty())
        task.billNo = m_dataSource.billnumber;
    QPointer<TripPlanBottomView> self(this);
    // The chooser of colleagues in its copy-to role (6), without a limit.
    RQScreenRegistry::pushScreen(
        m_navigationController, QStringLiteral("RQChooseContactViewController"),
        {{QStringLiteral("chooseType"), 6}, {QStringLiteral("maxSelectedCount"), -1}, {QStringLiteral("hasMorePages"), true}},
        [self, task](const QVariant &result) {
            QStringList ids;
            for (const QVariant &person : result.toList()) {
                const QString id = person.toMap().value(QStringLiteral("empid")).toString();
                if (!id.isEmpty())
                    ids << id;
            }
            if (ids.isEmpty() || !self)
                return;
            RQProgressHUB::showLoadingWithText(QStringLiteral("抄送中..."));
            const QString billNumber = task.billNo;
            BillFlowApp::requestCopyOfApproval(task, ids, self, [billNumber](bool success, const ResponseData &, const RQError &error) {
                if (!success) {
                    RQProgressHUB::showWithText(error.domain());
                    return;
                }
                RQProgressHUB::showReplyWithText(true, error.domain().isEmpty() ? QStringLiteral("抄送成功") : error.domain());
                RQNotificationCenter::postNotificationName(QStringLiteral("kNotificationCCAction"), billNumber);
            });
        });
}

void TripPlanBottomView::pressPopMoreView()
{
    QPointer<TripPlanBottomView> self(this);
    RQAlertPopViewController::showPopViewWithTag(
        RQAlertPopViewController::FlagCopyTo | RQAlertPopViewController::FlagAddSigner,
        [self](RQAlertPopViewController *, qint64, quint64 tag) {
            if (!self)
                return;
            if (tag == RQAlertPopViewController::FlagCopyTo)
                self->pressCCButton();
            else if (tag == RQAlertPopViewController::FlagAddSigner)
                self->pressJiaqianButton();
        });
}

void TripPlanBottomView::pressLookApprovalingButton()
{
    const QString mainId = m_dataSource.approvalHistoryMainId();
    if (mainId.isEmpty() || !m_navigationController)
        return;
    RQScreenRegistry::pushScreen(m_navigationController, QStringLiteral("RQApprovalProcessViewController"),
                                 {{QStringLiteral("mainId"), mainId}});
}

#include "moc_TripPlanBottomView.cpp"
