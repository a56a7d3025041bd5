#pragma once

#include "BaseTableViewController.h"
#include "LoginVIPInf.h"
#include "RQBaseButton.h"
#include "RQLoginAlertView.h"
#include "RQLoginFootView.h"
#include "RQTextField.h"
#include "RQTextFieldDelegate.h"

#include <QPointer>
#include <functional>
#include <optional>

class BaseNavigationController;
class ResponseData;
class UserInfo;

// Signs the user in: login name and password (prefilled from the stored credentials while
// remember-password is on), the login request, the corporation choice for accounts of several
// corporations, the stored user record and credentials, "kNotificationKeyLoginSuccess", then
// the success action given by LoginManager.
class RQLoginViewController : public BaseTableViewController, public RQTextFieldDelegate
{
    Q_OBJECT
public:
    enum CellType { CellTypeUsername = 1, CellTypePassword = 2 };

    explicit RQLoginViewController(QWidget *parent = nullptr);
    ~RQLoginViewController() override;

    void setLoginSuccessBlock(std::function<void()> block) { m_loginSuccessBlock = std::move(block); }
    bool hasLoginSuccessBlock() const { return bool(m_loginSuccessBlock); }
    // The screen's own copy of the credentials (typing writes into it).
    const LoginVIPInf &loginVIPInf() const { return m_loginVIPInf; }

    RQTextField *usernameTextField() const { return m_usernameTextField; }
    RQTextField *passwordTextField() const { return m_passwordTextField; }
    RQBaseButton *conserveButton() const { return m_conserveButton; }
    RQLoginFootView *footView() const { return m_footView; }
    // The corporation chooser while it is open.
    RQLoginAlertView *corporationChooser() const { return m_chooser; }

    static CellType cellTypeWithIndex(int row);

    void loginButtonClick();
    void conserveButtonClick();
    void getBackPwdClick();
    // The password change screen over this one. From the password-rule warning both bar
    // buttons are hidden: only a changed password leaves it.
    void pushChangePassword(bool hideNavigationButtons);
    static void pushChangePassword(BaseNavigationController *navigation, bool hideNavigationButtons);
    bool checkInputDatas();
    void loginRequestWithCorpid(const QString &corpid);
    void handleLoginWithResponseData(const ResponseData &response);
    // Warns when the account was last used on another device, as the reply's user record says.
    void checkDeviceUUID(const UserInfo &user);
    void postNotification();
    void readUsernNameAndPwd();
    void perfectUserInfo();

    // Taps of the unlabelled right button, process-wide: nine quick ones open the environment
    // dialog.
    static int rightButtonTapCount();
    static void resetRightButtonTaps();
    // How the environment dialog opens (the application installs it at start).
    static void setEnvironmentDialogOpener(std::function<void()> opener);

    void pressRightBarButton(QObject *sender) override;
    void pressLeftBarButton(QObject *sender) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

    void textFieldDidEndEditing(RQTextField *textField) override;
    void textFieldDidChanged(RQTextField *textField);

protected:
    void viewDidLoad() override;

private:
    void initViews();
    void finishLogin();

    LoginVIPInf m_loginVIPInf;
    std::function<void()> m_loginSuccessBlock;
    QPointer<RQBaseButton> m_conserveButton;
    QPointer<RQTextField> m_usernameTextField;
    QPointer<RQTextField> m_passwordTextField;
    QPointer<RQLoginFootView> m_footView;
    QPointer<RQLoginAlertView> m_chooser;
};
