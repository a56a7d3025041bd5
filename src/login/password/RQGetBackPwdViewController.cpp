#include "RQGetBackPwdViewController.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQAccountRequest.h"
#include "RQButton.h"
#include "RQCountDownButton.h"
#include "RQImage.h"
#include "RQImageCodeCell.h"
#include "RQNormalInputCell.h"
#include "RQPhoneCodeCell.h"
#include "RQProgressHUB.h"
#include "RQSecurityClock.h"
#include "RQSetNewPwdController.h"
#include "RQSmsCodeSender.h"
#include "RQStringCheck.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "RQUserDefaults.h"
#include "XKeyboardTextField.h"

#include <QImage>
#include <QJsonValue>
#include <QLabel>
#include <QPixmap>

namespace {

// The field's keyboard: 2 numbers and punctuation, 4 number pad, 7 e-mail.
constexpr qint64 kGetBackKeyboardNumbers = 2;
constexpr qint64 kGetBackKeyboardNumberPad = 4;
constexpr qint64 kGetBackKeyboardEmail = 7;

QString errorTextOf(const RQError &error)
{
    return error.domain();
}

} // namespace

RQGetBackPwdViewController::RQGetBackPwdViewController(int getBackType, QWidget *parent)
    : BaseTableViewController(parent), m_getBackType(getBackType == GetBackByPhone ? GetBackByPhone : GetBackByEmail)
{
    setObjectName(m_getBackType == GetBackByEmail ? QStringLiteral("getBackByEmail") : QStringLiteral("getBackByPhone"));
    setTitle(m_getBackType == GetBackByEmail ? QStringLiteral("邮箱找回") : QStringLiteral("手机找回"));
}

void RQGetBackPwdViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (m_platform.isEmpty())
        m_platform = RQUserDefaults::inUsePlatform();
    initViews();
}

void RQGetBackPwdViewController::initViews()
{
    setResignFirstResponderWhenTap(true);
    setNeedCellLastLineOnPlainTableView(true);
    if (m_getBackType == GetBackByEmail)
        setTableFooterViewButtonWithTitle(QStringLiteral("提交"), this, [this] { confirmBtnClick(); }, QString());
    else
        setTableFooterViewButtonWithTitle(QStringLiteral("下一步"), this, [this] { nextStep(); }, QString());
    tableView()->reloadData();
}

RQButton *RQGetBackPwdViewController::footerButton() const
{
    auto *footer = qobject_cast<BottomButtonView *>(const_cast<RQGetBackPwdViewController *>(this)->tableView()->tableFooterView());
    return footer ? footer->button() : nullptr;
}

RQTextField *RQGetBackPwdViewController::textFieldOfKind(int kind) const
{
    return kind >= 0 && kind < 6 ? m_fields[kind].data() : nullptr;
}

int RQGetBackPwdViewController::cellTypeWithIndex(int row) const
{
    if (row == 0)
        return KindAccount;
    if (m_getBackType == GetBackByEmail)
        return row == 1 ? KindEmail : KindImageCode;
    return row == 1 ? KindPhone : KindSmsCode;
}

int RQGetBackPwdViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 3;
}

double RQGetBackPwdViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

RQTextField *RQGetBackPwdViewController::configureField(RQTextField *field, int kind)
{
    field->setDelegate(this);
    field->setProperty("tag", kind);
    field->setObjectName(QStringLiteral("getBackField%1").arg(kind));
    if (!field->property("tvxGetBackWired").toBool()) {
        field->setProperty("tvxGetBackWired", true);
        connect(field, &RQTextField::editingChanged, this,
                [this, field] { storeText(field->property("tag").toInt(), field->text()); });
    }
    m_fields[kind] = field;
    return field;
}

BaseTableViewCell *RQGetBackPwdViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                             const RQIndexPath &indexPath)
{
    const int kind = cellTypeWithIndex(indexPath.row);
    BaseTableViewCell *result = nullptr;
    if (kind == KindImageCode) {
        auto *cell = qobject_cast<RQImageCodeCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQImageCodeCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQImageCodeCell>();
        cell->headLabel()->setText(QStringLiteral("验证码"));
        RQTextField *field = configureField(cell->textField(), kind);
        field->setPlaceholderText(QStringLiteral("请填写验证码"));
        field->setKeyboardType(kGetBackKeyboardNumbers);
        field->setText(m_validateCode);
        m_validateCodeField = field;
        m_validateImageView = cell->validateImageView();
        if (m_validateButton != cell->validateButton()) {
            m_validateButton = cell->validateButton();
            connect(m_validateButton, &QAbstractButton::clicked, this, [this] { validateButtonClick(); });
        }
        // Every configuration of the row shows a new picture.
        validateButtonClick();
        result = cell;
    } else if (kind == KindSmsCode) {
        auto *cell = qobject_cast<RQPhoneCodeCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPhoneCodeCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQPhoneCodeCell>();
        cell->headLabel()->setText(QStringLiteral("验证码"));
        RQTextField *field = configureField(cell->textField(), kind);
        field->setPlaceholderText(QStringLiteral("请填写验证码"));
        field->setKeyboardType(kGetBackKeyboardNumbers);
        field->setText(m_validateCode);
        codeSender()->placeIn(cell->codeBgView());
        result = cell;
    } else {
        auto *cell = qobject_cast<RQNormalInputCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQNormalInputCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQNormalInputCell>();
        RQTextField *field = configureField(cell->textField(), kind);
        if (kind == KindAccount) {
            cell->updateTitle(QStringLiteral("用户账号"), QStringLiteral("请填写用户账号"));
            field->setKeyboardType(kGetBackKeyboardNumbers);
            field->setText(m_userAccount);
            if (!m_focusedFirstField) {
                m_focusedFirstField = true;
                QPointer<RQGetBackPwdViewController> self(this);
                RQSecurityClock::startSingleShot(this, 600, [self] {
                    // The account row's field as it is now (a reload may have handed the first
                    // one to another row), and only on the tab on screen: the other tab's page is
                    // laid out beside it, "visible" but clipped away, and must not take what the
                    // user types.
                    RQTextField *target = self ? self->textFieldOfKind(KindAccount) : nullptr;
                    if (target && target->isVisible() && !target->visibleRegion().isEmpty())
                        target->setFocus(Qt::OtherFocusReason);
                });
            }
        } else if (kind == KindEmail) {
            cell->updateTitle(QStringLiteral("邮箱地址"), QStringLiteral("请填写邮箱地址"));
            field->setKeyboardType(kGetBackKeyboardEmail);
            field->setText(m_userEmail);
        } else {
            cell->updateTitle(QStringLiteral("手机号码"), QStringLiteral("请填写手机号码"));
            field->setKeyboardType(kGetBackKeyboardNumberPad);
            field->setText(m_phoneNum);
        }
        result = cell;
    }
    return result;
}

void RQGetBackPwdViewController::textFieldDidEndEditing(RQTextField *textField)
{
    storeText(textField->property("tag").toInt(), textField->text());
}

void RQGetBackPwdViewController::storeText(int kind, const QString &text)
{
    switch (kind) {
    case KindAccount:
        m_userAccount = text;
        break;
    case KindEmail:
        m_userEmail = text;
        break;
    case KindImageCode:
    case KindSmsCode:
        m_validateCode = text;
        break;
    case KindPhone:
        m_phoneNum = text;
        break;
    default:
        break;
    }
}

void RQGetBackPwdViewController::readFields()
{
    for (int kind = 0; kind < 6; ++kind) {
        // The picture code's field is emptied for every new picture while the code typed stays
        // stored; what is typed there is stored as it is typed and when its editing ends.
        if (kind == KindImageCode)
            continue;
        if (m_fields[kind] && m_fields[kind]->property("tag").toInt() == kind)
            storeText(kind, m_fields[kind]->text());
    }
}

void RQGetBackPwdViewController::validateButtonClick()
{
    // The typed code belongs to the old picture; the stored one stays until typing changes it.
    if (m_validateCodeField) {
        const QSignalBlocker quiet(m_validateCodeField);
        m_validateCodeField->clear();
    }
    if (m_validateImageView && m_validateImageView->pixmap().isNull())
        m_validateImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("placeholder_Small")));
    QPointer<RQGetBackPwdViewController> weakSelf(this);
    RQAccountRequest::getImageCodeUrlWithUserName(
        QString(), this, [weakSelf](bool success, const QJsonValue &rspData, const RQError &) {
            if (!weakSelf)
                return;
            const QString text = rspData.toString();
            QImage image;
            if (success && !text.isEmpty())
                image = QImage::fromData(QByteArray::fromBase64(text.toLatin1()));
            if (!image.isNull()) {
                if (weakSelf->m_validateImageView)
                    weakSelf->m_validateImageView->setPixmap(QPixmap::fromImage(image));
                return;
            }
            if (weakSelf->navigationController())
                RQProgressHUB::showWithText(QStringLiteral("验证码图片获取失败,请重试!"));
        });
}

QString RQGetBackPwdViewController::checkMailBackInputDatas() const
{
    if (m_userAccount.isEmpty())
        return QStringLiteral("请填写用户账号");
    if (m_userEmail.isEmpty())
        return QStringLiteral("请填写邮箱地址");
    if (m_validateCode.isEmpty())
        return QStringLiteral("请填写验证码");
    if (m_validateCode.size() < 4)
        return QStringLiteral("请填写正确的验证码");
    if (!RQStringCheck::validateEmailAddress(m_userEmail))
        return QStringLiteral("请填写正确的邮箱地址");
    return QString();
}

void RQGetBackPwdViewController::confirmBtnClick()
{
    resignViewFirstResponder();
    readFields();
    const QString problem = checkMailBackInputDatas();
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQGetBackPwdViewController> weakSelf(this);
    RQAccountRequest::sendReSetPasswordMail(
        m_userEmail, m_userAccount, m_validateCode, this,
        [weakSelf](bool success, const ResponseData &, const RQError &error) {
            if (!weakSelf)
                return;
            RQProgressHUB::showWithText(errorTextOf(error));
            if (success && weakSelf->navigationController())
                weakSelf->navigationController()->popViewControllerAnimated(true);
        });
}

RQCountDownButton *RQGetBackPwdViewController::codeBtn() const
{
    return m_codeSender ? m_codeSender->button() : nullptr;
}

RQSmsCodeSender *RQGetBackPwdViewController::codeSender()
{
    if (!m_codeSender)
        m_codeSender = new RQSmsCodeSender(QStringLiteral("smsCodeButton"), [this] { countDownBtnClick(); }, this);
    return m_codeSender;
}

QString RQGetBackPwdViewController::checkGetCodeNeedInputDatas() const
{
    if (m_userAccount.isEmpty())
        return QStringLiteral("请填写用户账号");
    if (m_phoneNum.isEmpty())
        return QStringLiteral("请填写手机号码");
    if (!RQStringCheck::validateMobileNumber(m_phoneNum))
        return QStringLiteral("请填写正确的手机号码");
    return QString();
}

void RQGetBackPwdViewController::countDownBtnClick()
{
    resignViewFirstResponder();
    readFields();
    const QString phoneNum = m_phoneNum;
    const QString account = m_userAccount;
    codeSender()->send(checkGetCodeNeedInputDatas(),
                       [phoneNum, account](const QObject *context, RQAccountRequest::DataBlock done) {
                           RQAccountRequest::requestSmsWithPhoneNumber(phoneNum, account, context, std::move(done));
                       });
}

void RQGetBackPwdViewController::startCountDown()
{
    if (RQCountDownButton *button = codeBtn())
        button->startCodeCountDown(60);
}

QString RQGetBackPwdViewController::checkPhoneBackInputDatas() const
{
    if (m_userAccount.isEmpty())
        return QStringLiteral("请填写用户账号");
    if (m_phoneNum.isEmpty())
        return QStringLiteral("请填写手机号码");
    if (m_validateCode.isEmpty())
        return QStringLiteral("请填写验证码");
    if (!RQStringCheck::validateMobileNumber(m_phoneNum))
        return QStringLiteral("请填写正确的手机号码");
    return QString();
}

void RQGetBackPwdViewController::nextStep()
{
    resignViewFirstResponder();
    readFields();
    const QString problem = checkPhoneBackInputDatas();
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQGetBackPwdViewController> weakSelf(this);
    RQAccountRequest::requestCheckPhoneCode(
        m_validateCode, m_phoneNum, m_userAccount, this,
        [weakSelf](bool success, const QJsonValue &, const RQError &error) {
            if (!weakSelf)
                return;
            RQProgressHUB::showWithText(errorTextOf(error));
            if (!success)
                return;
            BaseNavigationController *navigation = weakSelf->navigationController();
            if (!navigation)
                return;
            auto *next = new RQSetNewPwdController();
            next->setPlatform(weakSelf->m_platform);
            next->setPhoneNumber(weakSelf->m_phoneNum);
            next->setLoginName(weakSelf->m_userAccount);
            next->setPhoneCode(weakSelf->m_validateCode);
            navigation->pushViewController(next, true);
        });
}

#include "moc_RQGetBackPwdViewController.cpp"
