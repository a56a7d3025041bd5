#pragma once

#include "BaseTableViewController.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>

#include "RQTextField.h"

class RQButton;

// The last step of the recovery by phone: the new password twice, sent with the checked SMS
// code; afterwards back to the login screen.
class RQSetNewPwdController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    explicit RQSetNewPwdController(QWidget *parent = nullptr);

    void setPlatform(const QString &platform) { m_platform = platform; }
    void setPhoneNumber(const QString &phoneNumber) { m_phoneNumber = phoneNumber; }
    void setLoginName(const QString &loginName) { m_loginName = loginName; }
    void setPhoneCode(const QString &phoneCode) { m_phoneCode = phoneCode; }
    QString passWord1() const { return m_passWord1; }
    QString passWord2() const { return m_passWord2; }
    RQTextField *textFieldAtRow(int row) const;
    RQButton *confirmButton() const;

    void confirmDatas();
    void popToLoginViewController();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    bool checkInputDatas();
    void storeText(int row, const QString &text);

    QString m_passWord1;
    QString m_passWord2;
    QString m_platform;
    QString m_phoneNumber;
    QString m_loginName;
    QString m_phoneCode;
    QPointer<RQTextField> m_fields[2];
    bool m_focusedFirstField = false;
};
