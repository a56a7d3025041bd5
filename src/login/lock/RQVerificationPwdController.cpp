#include "RQVerificationPwdController.h"

#include "BottomButtonView.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQLoginCell.h"
#include "RQProgressHUB.h"
#include "RQSecurityClock.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "UserInfo.h"

#include <QLabel>

RQVerificationPwdController::RQVerificationPwdController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("verificationPwd"));
}

void RQVerificationPwdController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("密码验证"));
    setResignFirstResponderWhenTap(true);
    m_loginVIPInf = UserInfo::loginVIPInfo();
    setNeedCellLastLineOnPlainTableView(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("密码验证"), this, [this] { footBtnClick(); }, QString());
    tableView()->reloadData();
}

RQButton *RQVerificationPwdController::footerButton() const
{
    auto *footer = qobject_cast<BottomButtonView *>(const_cast<RQVerificationPwdController *>(this)->tableView()->tableFooterView());
    return footer ? footer->button() : nullptr;
}

int RQVerificationPwdController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 2;
}

double RQVerificationPwdController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

BaseTableViewCell *RQVerificationPwdController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = BaseTableViewCell::xibView<RQLoginCell>();
    RQTextField *field = cell->textField();
    if (indexPath.row == 0) {
        cell->headLabel()->setText(QStringLiteral("用户账号"));
        field->setObjectName(QStringLiteral("accountField"));
        field->setText(m_loginVIPInf ? m_loginVIPInf->username : QString());
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        QPalette palette = field->palette();
        palette.setColor(QPalette::Text, RQColor::ordinaryDeepColor());
        field->setPalette(palette);
        m_accountField = field;
        return cell;
    }
    cell->headLabel()->setText(QStringLiteral("密码"));
    field->setObjectName(QStringLiteral("passwordField"));
    field->setEchoMode(QLineEdit::Password);
    field->setKeyboardType(2); // numbers and punctuation
    field->setPlaceholderText(QStringLiteral("请填写登录密码"));
    field->setText(m_inputPwd);
    field->setDelegate(this);
    connect(field, &RQTextField::editingChanged, this, [this, field] { m_inputPwd = field->text(); });
    m_passwordField = field;
    if (!m_focusedPassword) {
        m_focusedPassword = true;
        // The table may be loaded again before the timer fires, so the field shown then is the
        // one that takes the focus, not the one made first.
        RQSecurityClock::startSingleShot(this, 600, [this] {
            if (m_passwordField && m_passwordField->isVisible())
                m_passwordField->setFocus(Qt::OtherFocusReason);
        });
    }
    return cell;
}

void RQVerificationPwdController::textFieldDidEndEditing(RQTextField *textField)
{
    if (textField == m_passwordField)
        m_inputPwd = textField->text();
}

void RQVerificationPwdController::footBtnClick()
{
    resignViewFirstResponder();
    if (m_passwordField)
        m_inputPwd = m_passwordField->text();
    if (m_inputPwd.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请输入登录密码"));
        return;
    }
    if (m_loginVIPInf && m_loginVIPInf->isEqualPassword(m_inputPwd)) {
        if (m_responseBlock)
            m_responseBlock(QVariant(1));
        return;
    }
    RQProgressHUB::showWithText(QStringLiteral("登录密码错误, 请重新输入"));
}

#include "moc_RQVerificationPwdController.cpp"
