#include "RQFeedbackViewController.h"

#include "BaseNavigationController.h"
#include "PlaceholderTextView.h"
#include "RQAccountRequest.h"
#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQFeedbackCell.h"
#include "RQFeedbackHeadView.h"
#include "RQIndexPath.h"
#include "RQProgressHUB.h"
#include "RQStringCheck.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr qint64 kFeedbackKeyboardNumberPad = 4;
constexpr qint64 kFeedbackKeyboardDefault = 0;

} // namespace

RQFeedbackViewController::RQFeedbackViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("feedback"));
}

void RQFeedbackViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (const std::optional<UserInfo> user = UserInfo::userInfo()) {
        m_phoneNumber = user->empMobileNo;
        m_email = user->email;
    }
    setTitle(QStringLiteral("意见反馈"));
    setResignFirstResponderWhenTap(true);

    const int w = width() > 0 ? width() : 375;
    auto *header = new QWidget();
    header->resize(w, 105);
    header->setAutoFillBackground(true);
    QPalette band = header->palette();
    band.setColor(QPalette::Window, RQColor::weakWeakColor());
    header->setPalette(band);
    m_headView = BaseView::xibView<RQFeedbackHeadView>(header);
    m_headView->setGeometry(0, 15, w, 90);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 15, 0, 0);
    layout->addWidget(m_headView);
    tableView()->setTableHeaderView(header);
    QPointer<PlaceholderTextView> textView(m_headView->textView());
    RQAlertAnimation::after(0.6, this, [textView] {
        if (textView && textView->isVisible())
            textView->setFocus(Qt::OtherFocusReason);
    });

    setTableFooterViewButtonWithTitle(QStringLiteral("提交"), this, [this] { confirmClick(); }, QString());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    tableView()->reloadData();
}

RQTextField *RQFeedbackViewController::fieldOfRow(int row) const
{
    return row >= 0 && row < 2 ? m_fields[row].data() : nullptr;
}

int RQFeedbackViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 2;
}

double RQFeedbackViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

BaseTableViewCell *RQFeedbackViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                           const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<RQFeedbackCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQFeedbackCell>()));
    if (!cell)
        cell = BaseTableViewCell::xibView<RQFeedbackCell>();
    RQTextField *field = cell->textField();
    field->setDelegate(this);
    field->setProperty("tag", indexPath.row);
    if (indexPath.row == 0) {
        cell->headLabel()->setText(QStringLiteral("手机号码"));
        field->setObjectName(QStringLiteral("feedbackPhoneField"));
        field->setPlaceholderText(QStringLiteral("请填写手机号码"));
        field->setKeyboardType(kFeedbackKeyboardNumberPad);
        field->setText(m_phoneNumber);
    } else {
        cell->headLabel()->setText(QStringLiteral("邮箱地址"));
        field->setObjectName(QStringLiteral("feedbackEmailField"));
        field->setPlaceholderText(QStringLiteral("请填写邮箱地址"));
        field->setKeyboardType(kFeedbackKeyboardDefault);
        field->setText(m_email);
    }
    if (indexPath.row >= 0 && indexPath.row < 2)
        m_fields[indexPath.row] = field;
    return cell;
}

void RQFeedbackViewController::textFieldDidEndEditing(RQTextField *textField)
{
    const int tag = textField->property("tag").toInt();
    if (tag == 0)
        m_phoneNumber = textField->text();
    else if (tag == 1)
        m_email = textField->text();
}

void RQFeedbackViewController::readInputs()
{
    if (m_headView)
        m_feedbackMsg = m_headView->textView()->text();
    if (m_fields[0])
        m_phoneNumber = m_fields[0]->text();
    if (m_fields[1])
        m_email = m_fields[1]->text();
}

QString RQFeedbackViewController::checkInputDatas() const
{
    if (m_feedbackMsg.isEmpty())
        return QStringLiteral("请填写反馈意见");
    if (m_feedbackMsg.size() > kMaxFeedbackLength)
        return QStringLiteral("反馈意见不能超过500个字");
    if (m_phoneNumber.isEmpty())
        return QStringLiteral("请填写手机号码");
    if (m_email.isEmpty())
        return QStringLiteral("请填写邮箱地址");
    if (!RQStringCheck::validateMobileNumber(m_phoneNumber))
        return QStringLiteral("请填写正确的手机号码");
    if (!RQStringCheck::validateEmailAddress(m_email))
        return QStringLiteral("请填写正确的邮箱地址");
    return QString();
}

void RQFeedbackViewController::confirmClick()
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_feedback"), QStringLiteral("意见反馈"));
    resignViewFirstResponder();
    readInputs();
    const QString problem = checkInputDatas();
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    QPointer<RQFeedbackViewController> weakSelf(this);
    RQAccountRequest::requestFeedBackWithPhoneNumber(
        m_phoneNumber, m_email, m_feedbackMsg, this, [weakSelf](bool success, const RQError &error) {
            if (!success) {
                RQProgressHUB::showWithText(error.domain());
                return;
            }
            RQProgressHUB::showWithText(QStringLiteral("反馈成功"));
            if (weakSelf && weakSelf->navigationController())
                weakSelf->navigationController()->popToRootViewControllerAnimated(true);
        });
}

#include "moc_RQFeedbackViewController.cpp"
