#pragma once

#include "BaseTableViewController.h"
#include "LoginVIPInf.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <optional>

#include "RQTextField.h"

class RQButton;

// "密码验证": the login password, checked on the device against the stored credentials' one-way
// form, before a lock is turned on. The block hears 1 when it is right; the screen does not
// close itself. A wrong password only says so: the user stays, signed in, and may try again.
class RQVerificationPwdController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    explicit RQVerificationPwdController(QWidget *parent = nullptr);

    void setResponseBlock(std::function<void(const QVariant &)> block) { m_responseBlock = std::move(block); }
    RQTextField *passwordField() const { return m_passwordField; }
    RQTextField *accountField() const { return m_accountField; }
    RQButton *footerButton() const;

    void footBtnClick();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    std::function<void(const QVariant &)> m_responseBlock;
    std::optional<LoginVIPInf> m_loginVIPInf;
    QString m_inputPwd;
    QPointer<RQTextField> m_passwordField;
    QPointer<RQTextField> m_accountField;
    bool m_focusedPassword = false;
};
