#pragma once

#include "BaseTableViewController.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>

#include "RQCountDownButton.h"
#include "RQTextField.h"

#include <QLabel>

class RQButton;
class RQSmsCodeSender;

// One road of the password recovery: by e-mail (login name, e-mail address, picture code; the
// server mails the reset) or by phone (login name, mobile number, SMS code, then the new
// password on the next screen). The server checks the codes.
class RQGetBackPwdViewController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    enum GetBackType { GetBackByEmail = 1, GetBackByPhone = 2 };
    enum CellKind { KindAccount = 0, KindEmail = 1, KindImageCode = 2, KindPhone = 4, KindSmsCode = 5 };

    explicit RQGetBackPwdViewController(int getBackType, QWidget *parent = nullptr);

    int getBackType() const { return m_getBackType; }
    QString userAccount() const { return m_userAccount; }
    QString userEmail() const { return m_userEmail; }
    QString phoneNum() const { return m_phoneNum; }
    QString validateCode() const { return m_validateCode; }
    QString platform() const { return m_platform; }
    void setPlatform(const QString &platform) { m_platform = platform; }

    RQTextField *textFieldOfKind(int kind) const;
    QLabel *validateImageView() const { return m_validateImageView; }
    RQCountDownButton *codeBtn() const;
    RQButton *footerButton() const;

    int cellTypeWithIndex(int row) const;
    void confirmBtnClick();
    void validateButtonClick();
    void countDownBtnClick();
    void startCountDown();
    void nextStep();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void textFieldDidEndEditing(RQTextField *textField) override;

protected:
    void viewDidLoad() override;

private:
    void initViews();
    void storeText(int kind, const QString &text);
    void readFields();
    RQSmsCodeSender *codeSender();
    QString checkMailBackInputDatas() const;
    QString checkGetCodeNeedInputDatas() const;
    QString checkPhoneBackInputDatas() const;
    RQTextField *configureField(RQTextField *field, int kind);

    int m_getBackType = GetBackByEmail;
    QString m_userAccount;
    QString m_userEmail;
    QString m_phoneNum;
    QString m_validateCode;
    QString m_platform;
    QPointer<RQTextField> m_fields[6];
    QPointer<RQTextField> m_validateCodeField;
    QPointer<QLabel> m_validateImageView;
    QPointer<RQBaseButton> m_validateButton;
    QPointer<RQSmsCodeSender> m_codeSender;
    bool m_focusedFirstField = false;
};
