#include "RQAlertPersonalInfView.h"

#include "LoginManager.h"
#include "RQAlertView.h"
#include "RQFont.h"
#include "RQKeyWindow.h"
#include "RQProgressHUB.h"
#include "RQStringCheck.h"
#include "UserInfo.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

QLineEdit *makeField(QWidget *parent, const QString &name, const QString &placeholder)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setPlaceholderText(placeholder);
    field->setFont(RQFont::UIFontSizeOften2());
    return field;
}

} // namespace

RQAlertPersonalInfView::RQAlertPersonalInfView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("personalInfoPrompt"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    m_phoneTextField = makeField(this, QStringLiteral("phoneTextField"), QStringLiteral("手机号码"));
    m_emailTextField = makeField(this, QStringLiteral("emailTextField"), QStringLiteral("邮箱地址"));
    m_idcardTextField = makeField(this, QStringLiteral("idcardTextField"), QStringLiteral("证件号码"));
    auto *ok = new QPushButton(QStringLiteral("确定"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    connect(ok, &QPushButton::clicked, this, [this] { pressOKButton(); });
    auto *cancel = new QPushButton(QStringLiteral("取消"), this);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { pressCancelButton(); });
    m_okButton = ok;
    m_cancelButton = cancel;

    if (const std::optional<UserInfo> user = UserInfo::userInfo()) {
        m_phoneTextField->setText(user->empMobileNo);
        m_emailTextField->setText(user->email);
        m_idcardTextField->setText(user->empIdCardNo);
    }
    QWidget *window = RQKeyWindow::keyWindow();
    const int screenWidth = window ? window->width() : 375;
    resize(qRound(screenWidth * 0.9), 230);
}

RQAlertPersonalInfView *RQAlertPersonalInfView::showWithBlock(Block block)
{
    auto *view = new RQAlertPersonalInfView();
    view->m_block = std::move(block);
    auto *container = new RQAlertView();
    container->setContainerView(view);
    view->m_alertView = container;
    container->showInView(nullptr);
    return view;
}

void RQAlertPersonalInfView::pressOKButton(QObject *)
{
    // The typed values go into the user record held in memory (nothing is stored), also when a
    // check then fails, so a later prompt starts from them.
    std::optional<UserInfo> user = UserInfo::userInfo();
    if (user) {
        user->empMobileNo = m_phoneTextField->text();
        user->email = m_emailTextField->text();
        user->empIdCardNo = m_idcardTextField->text();
        user = UserInfo::_updateUserInfo(user);
    }
    const QString phone = user ? user->empMobileNo : QString();
    const QString email = user ? user->email : QString();
    const QString idCard = user ? user->empIdCardNo : QString();
    QString problem;
    if (phone.isEmpty())
        problem = QStringLiteral("请输入您的手机号码");
    else if (!RQStringCheck::isValidMobileNumber(phone))
        problem = QStringLiteral("请输入正确的手机号码");
    else if (email.isEmpty())
        problem = QStringLiteral("请输入您的邮箱地址");
    else if (!RQStringCheck::validateEmailAddress(email))
        problem = QStringLiteral("请输入正确的邮箱地址");
    else if (idCard.isEmpty())
        problem = QStringLiteral("请输入您的证件号码");
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    if (m_block)
        m_block(*user);
    pressCancelButton();
}

void RQAlertPersonalInfView::pressCancelButton(QObject *)
{
    if (!LoginManager::isLogin())
        UserInfo::deleteUserInfo();
    if (m_alertView)
        m_alertView->close();
}

void RQAlertPersonalInfView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    m_phoneTextField->setGeometry(15, 20, w - 30, 36);
    m_emailTextField->setGeometry(15, 66, w - 30, 36);
    m_idcardTextField->setGeometry(15, 112, w - 30, 36);
    m_cancelButton->setGeometry(0, height() - 50, w / 2, 50);
    m_okButton->setGeometry(w / 2, height() - 50, w - w / 2, 50);
}

#include "moc_RQAlertPersonalInfView.cpp"
