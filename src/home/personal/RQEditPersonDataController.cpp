#include "RQEditPersonDataController.h"

#include "BaseNavigationController.h"
#include "BottomButtonView.h"
#include "RQAccountRequest.h"
#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQCountDownButton.h"
#include "RQFont.h"
#include "RQIndexPath.h"
#include "RQNormalInputCell.h"
#include "RQNotificationCenter.h"
#include "RQPhoneCodeCell.h"
#include "RQProgressHUB.h"
#include "RQSmsCodeSender.h"
#include "RQStringCheck.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "SeparatorLineView.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"
#include "XKeyboardTextField.h"

#include <QJsonValue>
#include <QLabel>

namespace {

// The field's keyboard: 0 default, 2 numbers and punctuation, 4 number pad, 7 e-mail.
constexpr qint64 kEditKeyboardDefault = 0;
constexpr qint64 kEditKeyboardNumbers = 2;
constexpr qint64 kEditKeyboardNumberPad = 4;
constexpr qint64 kEditKeyboardEmail = 7;

struct EditRowLook
{
    QString caption;
    QString placeholder;
    qint64 keyboard;
};

EditRowLook editRowLook(qint64 type)
{
    switch (type) {
    case RQEditPersonDataController::EditPhone:
        return {QStringLiteral("手机号码"), QStringLiteral("请填写新手机号码"), kEditKeyboardNumberPad};
    case RQEditPersonDataController::EditEmail:
        return {QStringLiteral("电子邮箱"), QStringLiteral("请填写新邮箱地址"), kEditKeyboardEmail};
    case RQEditPersonDataController::EditIdCard:
        return {QStringLiteral("证件号码"), QStringLiteral("请填写新证件号码"), kEditKeyboardNumbers};
    case RQEditPersonDataController::EditFirstName:
        return {QStringLiteral("英文姓"), QStringLiteral("请填写英文姓"), kEditKeyboardDefault};
    case RQEditPersonDataController::EditSecondName:
        return {QStringLiteral("英文名"), QStringLiteral("请填写英文名"), kEditKeyboardDefault};
    case RQEditPersonDataController::EditNationality:
        return {QStringLiteral("国籍"), QStringLiteral("请填写国籍"), kEditKeyboardDefault};
    default:
        return {QStringLiteral("手机号码"), QStringLiteral("请填写新手机号码"), kEditKeyboardNumberPad};
    }
}

// The three checks of an English name: present, Latin letters and blanks, at most 20.
QString englishNameProblem(const QString &name, const QString &empty, const QString &wrong, const QString &tooLong)
{
    if (name.isEmpty())
        return empty;
    if (!RQStringCheck::isEnglishName(name))
        return wrong;
    if (name.size() > 20)
        return tooLong;
    return QString();
}

} // namespace

RQEditPersonDataController::RQEditPersonDataController(qint64 type, QWidget *parent)
    : BaseTableViewController(1, parent), m_type(type)
{
    setObjectName(QStringLiteral("editPersonData"));
}

RQCountDownButton *RQEditPersonDataController::codeBtn() const
{
    return m_codeSender ? m_codeSender->button() : nullptr;
}

void RQEditPersonDataController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    setResignFirstResponderWhenTap(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [this] { footBtnClick(); }, QString());
    if (auto *footer = qobject_cast<BottomButtonView *>(tableView()->tableFooterView()); footer && footer->lineView())
        footer->lineView()->hide();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    tableView()->reloadData();
}

int RQEditPersonDataController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_type == EditPhone ? 2 : 1;
}

double RQEditPersonDataController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQEditPersonDataController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQEditPersonDataController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

BaseTableViewCell *RQEditPersonDataController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                             const RQIndexPath &indexPath)
{
    if (indexPath.row == 0) {
        auto *cell = qobject_cast<RQNormalInputCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQNormalInputCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQNormalInputCell>();
        cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
        const EditRowLook look = editRowLook(m_type);
        cell->updateTitle(look.caption, look.placeholder);
        RQTextField *field = cell->textField();
        field->setObjectName(QStringLiteral("editPersonField"));
        field->setKeyboardType(look.keyboard);
        field->setDelegate(this);
        field->setProperty("tag", 0);
        m_inputField = field;
        if (!m_focusedFirstField) {
            // The keyboard opens on the field once the page is in place.
            m_focusedFirstField = true;
            QPointer<RQTextField> target(field);
            RQAlertAnimation::after(0.6, this, [target] {
                if (target && target->isVisible())
                    target->setFocus(Qt::OtherFocusReason);
            });
        }
        return cell;
    }
    if (m_type == EditPhone && indexPath.row == 1) {
        auto *cell = qobject_cast<RQPhoneCodeCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQPhoneCodeCell>()));
        if (!cell)
            cell = BaseTableViewCell::xibView<RQPhoneCodeCell>();
        cell->headLabel()->setText(QStringLiteral("验证码"));
        RQTextField *field = cell->textField();
        field->setObjectName(QStringLiteral("editPersonCodeField"));
        field->setKeyboardType(kEditKeyboardNumbers);
        field->setDelegate(this);
        field->setProperty("tag", 1);
        field->setPlaceholderText(QStringLiteral("请填写验证码"));
        field->setFont(RQFont::UIFontSizeOften1());
        m_codeField = field;
        codeSender()->placeIn(cell->codeBgView());
        return cell;
    }
    return new BaseTableViewCell(QStringLiteral("UITableViewCell"));
}

void RQEditPersonDataController::textFieldDidEndEditing(RQTextField *textField)
{
    storeText(textField->property("tag").toInt(), textField->text());
}

void RQEditPersonDataController::storeText(int tag, const QString &text)
{
    if (tag == 1) {
        m_phoneCode = text;
        return;
    }
    switch (m_type) {
    case EditEmail:
        m_email = text;
        break;
    case EditIdCard:
        m_idcard = text;
        break;
    case EditFirstName:
        m_firstName = text;
        break;
    case EditSecondName:
        m_secondName = text;
        break;
    case EditNationality:
        m_nationality = text;
        break;
    default:
        m_phoneNum = text;
        break;
    }
}

void RQEditPersonDataController::readFields()
{
    if (m_inputField)
        storeText(0, m_inputField->text());
    if (m_codeField)
        storeText(1, m_codeField->text());
}

QString RQEditPersonDataController::checkInputDatas() const
{
    switch (m_type) {
    case EditPhone:
        if (m_phoneNum.isEmpty())
            return QStringLiteral("请填写手机号码");
        if (!RQStringCheck::validateMobileNumber(m_phoneNum))
            return QStringLiteral("请填写正确的手机号码");
        if (m_phoneCode.isEmpty())
            return QStringLiteral("请填写验证码");
        return QString();
    case EditEmail:
        if (m_email.isEmpty())
            return QStringLiteral("请填写邮箱地址");
        if (!RQStringCheck::validateEmailAddress(m_email))
            return QStringLiteral("请填写正确的邮箱地址");
        return QString();
    case EditIdCard:
        if (m_idcard.isEmpty())
            return QStringLiteral("请填写证件号码");
        if (RQStringCheck::isContainChinese(m_idcard))
            return QStringLiteral("证件号码不能包含中文");
        return QString();
    case EditFirstName:
        return englishNameProblem(m_firstName, QStringLiteral("请填写英文姓"), QStringLiteral("请填写正确的英文姓"),
                                  QStringLiteral("英文姓不能超过20位"));
    case EditSecondName:
        return englishNameProblem(m_secondName, QStringLiteral("请填写英文名"), QStringLiteral("请填写正确的英文名"),
                                  QStringLiteral("英文名不能超过20位"));
    case EditNationality:
        return m_nationality.isEmpty() ? QStringLiteral("请填写国籍") : QString();
    default:
        return QStringLiteral("填写数据有误,请检查您填写的数据");
    }
}

void RQEditPersonDataController::footBtnClick()
{
    resignViewFirstResponder();
    readFields();
    const QString problem = checkInputDatas();
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    RQProgressHUB::showLoadingWithText(QStringLiteral("修改中..."));
    sendChange();
}

void RQEditPersonDataController::sendChange()
{
    QPointer<RQEditPersonDataController> weakSelf(this);
    auto done = [weakSelf](bool success, const QJsonValue &, const RQError &error) {
        RQProgressHUB::showWithText(error.domain());
        if (weakSelf && success)
            weakSelf->changeAccepted();
    };
    switch (m_type) {
    case EditPhone:
        ThirdPartyManager::logEventID(QStringLiteral("operation_modify_phone"), QStringLiteral("修改手机号码"));
        RQAccountRequest::requestUpLoadPhoneNumber(m_phoneNum, m_phoneCode, this, done);
        break;
    case EditEmail:
        ThirdPartyManager::logEventID(QStringLiteral("operation_modify_email"), QStringLiteral("修改电子邮箱"));
        RQAccountRequest::requestUpLoadEmail(m_email, this, done);
        break;
    case EditIdCard:
        ThirdPartyManager::logEventID(QStringLiteral("operation_modify No"), QStringLiteral("修改证件号码"));
        RQAccountRequest::requestUpLoadIdCard(m_idcard, this, done);
        break;
    default:
        // Only the item edited goes out; the request leaves every empty field out, so the
        // other name, the birthday and the gender stay as the server has them.
        RQAccountRequest::requestUpdateUserInfo(m_firstName, m_secondName, m_nationality, m_nationalityKey, QString(),
                                                QString(), this, done);
        break;
    }
}

void RQEditPersonDataController::changeAccepted()
{
    if (std::optional<UserInfo> user = UserInfo::userInfo()) {
        switch (m_type) {
        case EditPhone:
            user->empMobileNo = m_phoneNum;
            break;
        case EditEmail:
            user->email = m_email;
            break;
        case EditIdCard:
            user->empIdCardNo = m_idcard;
            break;
        default:
            if (!m_firstName.isEmpty())
                user->firstName = m_firstName;
            if (!m_secondName.isEmpty())
                user->secondName = m_secondName;
            if (!m_nationality.isEmpty()) {
                user->nationality = m_nationality;
                user->nationalityKey = m_nationalityKey;
            }
            break;
        }
        user->save();
    }
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kUploadDataSuccessNote));
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

QString RQEditPersonDataController::checkGetCodeNeedInputDatas() const
{
    if (m_phoneNum.isEmpty())
        return QStringLiteral("请填写手机号码");
    if (!RQStringCheck::validateMobileNumber(m_phoneNum))
        return QStringLiteral("请填写正确的手机号码");
    return QString();
}

void RQEditPersonDataController::countDownBtnClick()
{
    resignViewFirstResponder();
    readFields();
    const QString phoneNum = m_phoneNum;
    codeSender()->send(checkGetCodeNeedInputDatas(), [phoneNum](const QObject *context, RQAccountRequest::DataBlock done) {
        RQAccountRequest::requestPhoneCodeWithPhoneNumber(phoneNum, context, std::move(done));
    });
}

RQSmsCodeSender *RQEditPersonDataController::codeSender()
{
    if (!m_codeSender)
        m_codeSender = new RQSmsCodeSender(QStringLiteral("editPersonCodeButton"), [this] { countDownBtnClick(); }, this);
    return m_codeSender;
}

#include "moc_RQEditPersonDataController.cpp"
