#include "RQSetNewPwdController.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQAccountRequest.h"
#include "RQButton.h"
#include "RQChangePwdCell.h"
#include "RQProgressHUB.h"
#include "RQSecurityClock.h"
#include "RQTableView.h"
#include "RQTextField.h"

#include <QJsonValue>
#include <QLabel>

RQSetNewPwdController::RQSetNewPwdController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("setNewPassword"));
}

void RQSetNewPwdController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("设置新密码"));
    setResignFirstResponderWhenTap(true);
    setNeedCellLastLineOnPlainTableView(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确认"), this, [this] { confirmDatas(); }, QString());
    tableView()->reloadData();
}

RQButton *RQSetNewPwdController::confirmButton() const
{
    auto *footer = qobject_cast<BottomButtonView *>(const_cast<RQSetNewPwdController *>(this)->tableView()->tableFooterView());
    return footer ? footer->button() : nullptr;
}

RQTextField *RQSetNewPwdController::textFieldAtRow(int row) const
{
    return row == 0 || row == 1 ? m_fields[row].data() : nullptr;
}

int RQSetNewPwdController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 2;
}

double RQSetNewPwdController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

BaseTableViewCell *RQSetNewPwdController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<RQChangePwdCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQChangePwdCell>()));
    const bool made = !cell;
    if (!cell) {
        cell = BaseTableViewCell::xibView<RQChangePwdCell>();
        RQTextField *field = cell->textField();
        connect(field, &RQTextField::editingChanged, this,
                [this, field] { storeText(field->property("tag").toInt(), field->text()); });
    }
    const int row = indexPath.row == 1 ? 1 : 0;
    RQTextField *field = cell->textField();
    field->setDelegate(this);
    field->setProperty("tag", row);
    field->setObjectName(QStringLiteral("newPasswordField%1").arg(row));
    field->setEchoMode(QLineEdit::Password);
    cell->headLabel()->setText(row == 0 ? QStringLiteral("新设密码") : QStringLiteral("确认密码"));
    field->setPlaceholderText(row == 0 ? QStringLiteral("请填写新密码") : QStringLiteral("请再次填写新密码"));
    field->setText(row == 0 ? m_passWord1 : m_passWord2);
    m_fields[row] = field;
    if (row == 0 && made && !m_focusedFirstField) {
        m_focusedFirstField = true;
        QPointer<RQSetNewPwdController> self(this);
        RQSecurityClock::startSingleShot(this, 600, [self] {
            // The first row's field as it is now: a reload may have handed the cell made for
            // row 0 to row 1.
            RQTextField *target = self ? self->textFieldAtRow(0) : nullptr;
            if (target && target->isVisible())
                target->setFocus(Qt::OtherFocusReason);
        });
    }
    return cell;
}

void RQSetNewPwdController::textFieldDidEndEditing(RQTextField *textField)
{
    storeText(textField->property("tag").toInt(), textField->text());
}

void RQSetNewPwdController::storeText(int row, const QString &text)
{
    if (row == 0)
        m_passWord1 = text;
    else if (row == 1)
        m_passWord2 = text;
}

bool RQSetNewPwdController::checkInputDatas()
{
    if (m_passWord1.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写新密码"));
        return false;
    }
    if (m_passWord2.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请再次填写新密码"));
        return false;
    }
    if (m_passWord1 != m_passWord2) {
        RQProgressHUB::showWithText(QStringLiteral("两次填写新设密码不一致"));
        m_passWord1.clear();
        m_passWord2.clear();
        tableView()->reloadData();
        return false;
    }
    return true;
}

void RQSetNewPwdController::confirmDatas()
{
    resignViewFirstResponder();
    for (int row = 0; row < 2; ++row) {
        if (m_fields[row])
            storeText(row, m_fields[row]->text());
    }
    if (!checkInputDatas())
        return;
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQSetNewPwdController> weakSelf(this);
    RQAccountRequest::requestSmsResetPassword(
        m_passWord2, m_phoneNumber, m_loginName, m_phoneCode, this,
        [weakSelf](bool success, const QJsonValue &, const RQError &error) {
            if (!weakSelf)
                return;
            RQProgressHUB::showWithText(error.domain());
            if (success)
                RQSecurityClock::startSingleShot(weakSelf, 350, [weakSelf] {
                    if (weakSelf)
                        weakSelf->popToLoginViewController();
                });
        });
}

void RQSetNewPwdController::popToLoginViewController()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const QList<BaseViewController *> stack = navigation->viewControllers();
    if (stack.size() >= 2)
        navigation->popToViewController(stack.at(1), true);
}

#include "moc_RQSetNewPwdController.cpp"
