#include "RQLoginViewController.h"


#include "AlertAction.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "DeviceManager.h"
#include "KeychainStore.h"
#include "LoginManager.h"
#include "RQAccountRequest.h"
#include "RQAlertPersonalInfView.h"
#include "RQButton.h"
#include "RQClock.h"
#include "RQLoginAlertView.h"
#include "RQLoginCell.h"
#include "RQLoginFootView.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQStringCheck.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "RequestCommomData.h"
#include "ThirdPartyManager.h"
#include "UserCorpEntityList.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPointer>

namespace {

// Taps of the unlabelled right button, shared by every login screen.
double g_lastTapTime = 0;
int g_tapCount = 0;
constexpr int kTapsToOpenEnvironment = 9;
constexpr double kTapInterval = 1.3;
// The environment dialog belongs to the application shell, which installs how it opens.
std::function<void()> g_environmentDialogOpener;

} // namespace

void RQLoginViewController::setEnvironmentDialogOpener(std::function<void()> opener)
{
    g_environmentDialogOpener = std::move(opener);
}

RQLoginViewController::RQLoginViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("login"));
}

RQLoginViewController::~RQLoginViewController()
{
    if (m_chooser)
        m_chooser->deleteLater();
}

RQLoginViewController::CellType RQLoginViewController::cellTypeWithIndex(int row)
{
    return row == 0 ? CellTypeUsername : CellTypePassword;
}

int RQLoginViewController::rightButtonTapCount()
{
    return g_tapCount;
}

void RQLoginViewController::resetRightButtonTaps()
{
    g_lastTapTime = 0;
    g_tapCount = 0;
}

void RQLoginViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("登录"));
    setRightBarButtonWithTitle(QStringLiteral("     "), QString());
    // A blank button: nine taps on it open the environment dialog.
    setResignFirstResponderWhenTap(true);
    readUsernNameAndPwd();
    initViews();
}

void RQLoginViewController::readUsernNameAndPwd()
{
    std::optional<LoginVIPInf> record = UserInfo::loginVIPInfo();
    if (record) {
        record->readPlainPassword();
    } else {
        record = LoginVIPInf();
        record->username = LoginManager::lastestLoginUsername();
    }
    if (!RQUserDefaults::rememberPwdBtnSelected())
        record->setPassword(QString());
    record->platform = RequestCommomData::share()->platform;
    // Only the screen's copy changes: the shared record's RSA form is every request's "sign".
    m_loginVIPInf = *record;
}

void RQLoginViewController::initViews()
{
    m_footView = BaseView::xibView<RQLoginFootView>();
    m_footView->resize(width() > 0 ? width() : 375, m_footView->sizeHint().height());
    m_conserveButton = m_footView->conserveButton();
    m_conserveButton->setSelected(RQUserDefaults::rememberPwdBtnSelected());
    connect(m_conserveButton, &QAbstractButton::clicked, this, [this] { conserveButtonClick(); });
    connect(m_footView->getBackPwd(), &QAbstractButton::clicked, this, [this] { getBackPwdClick(); });
    m_footView->confirmButton()->addTarget(this, [this] { loginButtonClick(); });
    tableView()->setTableFooterView(m_footView);
    tableView()->reloadData();
}

int RQLoginViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 2;
}

double RQLoginViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

BaseTableViewCell *RQLoginViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<RQLoginCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQLoginCell>()));
    if (!cell) {
        cell = BaseTableViewCell::xibView<RQLoginCell>();
        RQTextField *field = cell->textField();
        connect(field, &RQTextField::editingChanged, this, [this, field] { textFieldDidChanged(field); });
    }
    RQTextField *field = cell->textField();
    field->setDelegate(this);
    field->setProperty("tag", indexPath.row);
    field->setEchoMode(QLineEdit::Normal);
    field->setKeyboardType(2); // numbers and punctuation
    if (cellTypeWithIndex(indexPath.row) == CellTypeUsername) {
        cell->headLabel()->setText(QStringLiteral("用户账号"));
        field->setPlaceholderText(QStringLiteral("请填写用户账号"));
        field->setText(m_loginVIPInf.username);
        m_usernameTextField = field;
    } else {
        cell->headLabel()->setText(QStringLiteral("密码"));
        field->setPlaceholderText(QStringLiteral("请填写密码"));
        field->setEchoMode(QLineEdit::Password);
        field->setText(m_loginVIPInf.password());
        m_passwordTextField = field;
    }
    return cell;
}

void RQLoginViewController::textFieldDidChanged(RQTextField *textField)
{
    if (textField != m_usernameTextField || !m_passwordTextField)
        return;
    // A remembered password is shown only next to its own login name.
    if (textField->text() == m_loginVIPInf.username) {
        m_passwordTextField->setText(m_loginVIPInf.password());
    } else {
        m_passwordTextField->clear();
        m_loginVIPInf.setPassword(QString());
    }
}

void RQLoginViewController::textFieldDidEndEditing(RQTextField *textField)
{
    if (textField == m_usernameTextField)
        m_loginVIPInf.username = textField->text();
    else if (textField == m_passwordTextField)
        m_loginVIPInf.setPassword(textField->text());
}

void RQLoginViewController::loginButtonClick()
{
    resignViewFirstResponder();
    // The fields are read again: a field may still hold focus when the button is triggered.
    if (m_usernameTextField)
        m_loginVIPInf.username = m_usernameTextField->text();
    if (m_passwordTextField)
        m_loginVIPInf.setPassword(m_passwordTextField->text());
    if (!checkInputDatas())
        return;
    loginRequestWithCorpid(QString());
}

bool RQLoginViewController::checkInputDatas()
{
    if (m_loginVIPInf.username.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写用户账号/手机号码"));
        return false;
    }
    if (m_loginVIPInf.password().isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请填写密码"));
        return false;
    }
    return true;
}

void RQLoginViewController::loginRequestWithCorpid(const QString &corpid)
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("登录中..."));
    QPointer<RQLoginViewController> weakSelf(this);
    RQAccountRequest::requestLoginWithLoginVIPInfo(
        m_loginVIPInf, corpid, this, [weakSelf](bool success, const ResponseData &response, const RQError &error) {
            if (!weakSelf)
                return;
            if (!success) {
                RQProgressHUB::showWithText(error.domain().isEmpty() ? QStringLiteral("登录失败") : error.domain());
                return;
            }
            weakSelf->handleLoginWithResponseData(response);
        });
}

void RQLoginViewController::handleLoginWithResponseData(const ResponseData &response)
{
    const std::optional<UserCorpEntityList> corporations = UserCorpEntityList::dataWithResponseData(response);
    const QList<UserCorpEntity> list = corporations ? corporations->dataList : QList<UserCorpEntity>();
    if (list.size() >= 2) {
        RQProgressHUB::dismiss();
        QStringList names;
        for (const UserCorpEntity &corporation : list)
            names << corporation.name;
        if (m_chooser)
            m_chooser->dismiss();
        m_chooser = new RQLoginAlertView(names);
        m_chooser->show();
        QPointer<RQLoginViewController> weakSelf(this);
        m_chooser->didFinishSelectIndex([weakSelf, list](int index) {
            if (weakSelf && index >= 0 && index < list.size())
                weakSelf->loginRequestWithCorpid(list.at(index).ID);
        });
        return;
    }

    // Without a user record the server has not signed anybody in.
    const std::optional<UserInfo> user = UserInfo::userInfoWithJsonResponseData(response);
    if (!user) {
        RQProgressHUB::showWithText(QStringLiteral("登录失败"));
        return;
    }
    if (RQStringCheck::isValidPasspord(m_loginVIPInf.password())) {
        checkDeviceUUID(*user);
    } else {
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("温馨提示"), QStringLiteral("您的密码不符合规范，请修改！"),
            {AlertAction::actionWithTitle(QStringLiteral("修改密码"), AlertAction::StylePlain,
                                          [self = QPointer<RQLoginViewController>(this)](AlertAction *) {
                                              if (self)
                                                  self->pushChangePassword(true);
                                          })});
        alert->messageLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        alert->show();
    }
    RQProgressHUB::dismiss();
    user->saveUserInfoAndLoginVIPInf(m_loginVIPInf);
    finishLogin();
}

void RQLoginViewController::finishLogin()
{
    postNotification();
    if (m_loginSuccessBlock) {
        // The block may close this screen.
        const std::function<void()> block = m_loginSuccessBlock;
        block();
    } else {
        LoginManager::closeLoginViewControllerAtViewController(this);
    }
}

void RQLoginViewController::checkDeviceUUID(const UserInfo &user)
{
    const MachineEntity &machine = user.machineInfo;
    const QString machineCode = machine.machineCode.isNull() ? QStringLiteral("") : machine.machineCode;
    const QString model = machine.machine.isNull() ? QStringLiteral("") : machine.machine;
    const QString loginTime = machine.loginTime.isNull() ? QStringLiteral("") : machine.loginTime;
    if (machineCode.isEmpty() || model.isEmpty() || loginTime.isEmpty())
        return;
    const QString stored = KeychainStore::shared()->stringForKey(DeviceManager::kMachineCodeKey, DeviceManager::kMachineCodeService);
    if (machineCode == stored || machineCode == DeviceManager::share()->deviceUUID())
        return;
    const QString message = QStringLiteral("您的账号上次在其他设备上登录，设备型号是%1，登录时间为%2，如果不是您本人登录，请注意修改密码。")
                                .arg(model, loginTime);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("温馨提示"), message,
        // The login has closed by the time the user answers: the change goes on the navigation
        // the login screen was in.
        {AlertAction::actionWithTitle(QStringLiteral("修改密码"), AlertAction::StylePlain,
                                      [navigation = QPointer<BaseNavigationController>(navigationController())](AlertAction *) {
                                          if (navigation)
                                              pushChangePassword(navigation, false);
                                      }),
         AlertAction::actionWithTitle(QStringLiteral("知道了"), AlertAction::StylePlain, nullptr)});
    alert->setObjectName(QStringLiteral("otherDeviceAlert"));
    alert->messageLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    alert->show();
}

void RQLoginViewController::postNotification()
{
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationKeyLoginSuccess));
}

void RQLoginViewController::conserveButtonClick()
{
    if (!m_conserveButton)
        return;
    m_conserveButton->setSelected(!m_conserveButton->isSelected());
    RQUserDefaults::setRememberPwdBtnSelected(m_conserveButton->isSelected());
}

void RQLoginViewController::getBackPwdClick()
{
    ThirdPartyManager::logEventID(QStringLiteral("enter_find_password"), QStringLiteral("（进入）找回密码"));
    resignViewFirstResponder();
    RQScreenRegistry::pushScreen(navigationController(), RQScreenRegistry::kGetBackPassword);
}

void RQLoginViewController::pushChangePassword(bool hideNavigationButtons)
{
    pushChangePassword(navigationController(), hideNavigationButtons);
}

void RQLoginViewController::pushChangePassword(BaseNavigationController *navigation, bool hideNavigationButtons)
{
    RQScreenRegistry::pushScreen(navigation, RQScreenRegistry::kChangePassword,
                                 {{QStringLiteral("hideNavigationButtons"), hideNavigationButtons}});
}

void RQLoginViewController::pressRightBarButton(QObject *)
{
    resignViewFirstResponder();
    const double now = RQClock::timeIntervalSince1970();
    if (g_lastTapTime > 0 && now - g_lastTapTime < kTapInterval && g_tapCount != kTapsToOpenEnvironment) {
        ++g_tapCount;
        g_lastTapTime = now;
        if (g_tapCount == kTapsToOpenEnvironment && g_environmentDialogOpener)
            g_environmentDialogOpener();
        return;
    }
    g_tapCount = 1;
    g_lastTapTime = now;
}

void RQLoginViewController::pressLeftBarButton(QObject *)
{
    LoginManager::closeLoginViewControllerAtViewController(this);
}

void RQLoginViewController::perfectUserInfo()
{
    RQAlertPersonalInfView::showWithBlock([](UserInfo &) {});
}

#include "moc_RQLoginViewController.cpp"
