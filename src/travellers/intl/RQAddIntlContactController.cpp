#include "RQAddIntlContactController.h"

#include "BaseNavigationController.h"
#include "DispersionAlignLabel.h"
#include "PassengerEntityListRequest.h"
#include "QrnActionSheet.h"
#include "QrnSelectDatePicker.h"
#include "RQAddCertificatesController.h"
#include "RQColor.h"
#include "RQIntlCommonCell.h"
#include "RQIntlContactDelegates.h"
#include "RQNationalityController.h"
#include "RQScreenRegistry.h"
#include "RQProgressHUB.h"
#include "RQStringCheck.h"
#include "RQTableView.h"
#include "XKeyboardTextField.h"

#include <QLineEdit>
#include <QPointer>

namespace {

struct IntlContactRow
{
    const char *title;
    const char *placeholder;
    bool chosen;
};

const IntlContactRow kIntlContactRows[] = {
    {"中文姓名", "请填写中文姓名", false}, {"英文姓", "请填写英文姓", false}, {"英文名", "请填写英文名", false},
    {"国籍", "请选择国籍", true},         {"性别", "请选择性别", true},     {"生日", "请选择生日日期", true},
    {"手机号码", "请填写手机号码", false},
};

// Chinese characters only; the middle dot of transliterated names ("阿依古丽·买买提") too.
bool isChineseName(const QString &name)
{
    QString plain = name;
    plain.remove(QChar(0x00B7));
    return !plain.isEmpty() && RQStringCheck::isChinese(plain);
}

} // namespace

RQAddIntlContactController::RQAddIntlContactController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("addIntlContact"));
}

void RQAddIntlContactController::setDelegate(RQAddIntlContactControllerDelegate *delegate, QObject *guard)
{
    m_delegate = delegate;
    m_delegateGuard = guard;
}

QString RQAddIntlContactController::titleForType(qint64 type)
{
    if (type == 1)
        return QStringLiteral("添加乘机人");
    if (type == 2)
        return QStringLiteral("添加乘车人");
    return QStringLiteral("添加联系人");
}

void RQAddIntlContactController::viewDidLoad()
{
    if (!m_hasEntity) {
        m_dataEntity.nationality = QStringLiteral("中国");
        m_dataEntity.nationalityKey = QStringLiteral("CN");
    }
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    setTitle(titleForType(m_type));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setTableFooterViewButtonWithTitle(QStringLiteral("保存"), this, [this] { saveContact(); }, QString());
    // The mobile number's keypad would cover 保存 at the foot of the rows.
    setKeepsTableFooterInViewWhileTyping(true);
    setResignFirstResponderWhenTap(true);
    tableView()->reloadData();
}

QLineEdit *RQAddIntlContactController::fieldOfRow(int row) const
{
    auto *cell = qobject_cast<RQIntlCommonCell *>(
        const_cast<RQAddIntlContactController *>(this)->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    return cell ? cell->rightField() : nullptr;
}

int RQAddIntlContactController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return rowCount();
}

BaseTableViewCell *RQAddIntlContactController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= rowCount())
        return nullptr;
    const IntlContactRow &rowSpec = kIntlContactRows[row];
    auto *cell = new RQIntlCommonCell();
    cell->setObjectName(QStringLiteral("intlContactFormRow_%1").arg(row));
    cell->leftLabel()->setText(QString::fromUtf8(rowSpec.title));
    cell->setFieldPlaceholder(QString::fromUtf8(rowSpec.placeholder));
    cell->setChoosing(rowSpec.chosen);
    XKeyboardTextField *field = cell->rightField();
    const int tag = 100 + row;
    field->setProperty("tag", tag);
    field->setObjectName(QStringLiteral("intlContactField_%1").arg(tag));
    const QString values[] = {m_dataEntity.chineseName, m_dataEntity.familyName, m_dataEntity.englishName,
                              m_dataEntity.nationality, m_dataEntity.gender,     m_dataEntity.birthday,
                              m_dataEntity.mobilenumber()};
    field->setText(values[row]);
    if (row == 6) {
        field->setKeyboardType(RQTextField::KeyboardTypePhonePad);
        field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    }
    if (!rowSpec.chosen)
        connect(field, &QLineEdit::editingFinished, this, [this, tag, field] { storeTypedText(tag, field->text()); });
    return cell;
}

void RQAddIntlContactController::storeTypedText(int tag, const QString &text)
{
    switch (tag) {
    case 100:
        m_dataEntity.chineseName = text;
        break;
    case 101:
        m_dataEntity.familyName = text;
        break;
    case 102:
        m_dataEntity.englishName = text;
        break;
    case 106:
        m_dataEntity.setMobileNumber(text);
        break;
    default:
        break;
    }
}

void RQAddIntlContactController::storeAllTypedText()
{
    for (int row : {0, 1, 2, 6}) {
        if (QLineEdit *field = row < rowCount() ? fieldOfRow(row) : nullptr)
            storeTypedText(100 + row, field->text());
    }
}

double RQAddIntlContactController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQAddIntlContactController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQAddIntlContactController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

void RQAddIntlContactController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    resignViewFirstResponder();
    storeAllTypedText();
    QPointer<RQAddIntlContactController> self(this);
    if (indexPath.row == 3) {
        RQScreenRegistry::pushScreen(navigationController(), RQNationalityController::kScreenName,
                                     {{QStringLiteral("title"), QStringLiteral("选择国籍")}}, [self](const QVariant &result) {
                                         const QVariantMap entry = result.toMap();
                                         if (!self)
                                             return;
                                         self->storeAllTypedText();
                                         const QString code = entry.value(QStringLiteral("code")).toString();
                                         const QString name = entry.value(QStringLiteral("name")).toString();
                                         if (!code.isEmpty() && !name.isEmpty()) {
                                             self->m_dataEntity.nationalityKey = code;
                                             self->m_dataEntity.nationality = name;
                                         }
                                         self->tableView()->reloadData();
                                     });
    } else if (indexPath.row == 4) {
        QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault,
                                                                  {QStringLiteral("男"), QStringLiteral("女")});
        sheet->didFinishSelectIndex([self](qint64, const QString &title) {
            if (self)
                self->chooseGender(title);
        });
        sheet->show();
    } else if (indexPath.row == 5) {
        auto *picker = new QrnSelectDatePicker();
        picker->setObjectName(QStringLiteral("intlBirthdayPicker"));
        picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
        picker->setIsBeforeTime(true);
        picker->setMinSelectDate(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
        picker->setMaxSelectDate(QDateTime::currentDateTime());
        picker->didFinishSelectedDate([self](const QDateTime &date) {
            if (self)
                self->chooseBirthday(date.date());
        });
    }
}

void RQAddIntlContactController::chooseGender(const QString &gender)
{
    storeAllTypedText();
    m_dataEntity.gender = gender;
    tableView()->reloadData();
}

void RQAddIntlContactController::chooseBirthday(const QDate &date)
{
    storeAllTypedText();
    m_dataEntity.birthday = date.toString(QStringLiteral("yyyy-MM-dd"));
    tableView()->reloadData();
}

QString RQAddIntlContactController::flightCheckMessage(const PassengerEntity &entity)
{
    if (entity.chineseName.isEmpty())
        return QStringLiteral("请填写中文姓名");
    if (entity.familyName.isEmpty())
        return QStringLiteral("请填写英文姓");
    if (entity.englishName.isEmpty())
        return QStringLiteral("请填写英文名");
    if (entity.nationality.isEmpty())
        return QStringLiteral("请选择国籍");
    if (entity.gender.isEmpty())
        return QStringLiteral("请选择性别");
    if (entity.birthday.isEmpty())
        return QStringLiteral("请选择生日日期");
    if (entity.mobilenumber().isEmpty())
        return QStringLiteral("请填写手机号码");
    if (!isChineseName(entity.chineseName))
        return QStringLiteral("请填写正确的中文名");
    if (!RQStringCheck::isEnglishName(entity.familyName))
        return QStringLiteral("请填写正确的英文姓");
    if (!RQStringCheck::isEnglishName(entity.englishName))
        return QStringLiteral("请填写正确的英文名");
    if (!RQStringCheck::validateMobileNumber(entity.mobilenumber()))
        return QStringLiteral("请填写正确的手机号码");
    if (entity.chineseName.size() > 10)
        return QStringLiteral("中文姓名不能超过10位");
    if (entity.familyName.size() > 20)
        return QStringLiteral("英文姓不能超过20位");
    if (entity.englishName.size() > 20)
        return QStringLiteral("英文名不能超过20位");
    return QString();
}

QString RQAddIntlContactController::trainCheckMessage(const PassengerEntity &entity)
{
    if (entity.chineseName.isEmpty())
        return QStringLiteral("请填写中文姓名");
    if (!isChineseName(entity.chineseName))
        return QStringLiteral("请填写正确的中文名");
    if (entity.chineseName.size() > 10)
        return QStringLiteral("中文姓名不能超过10位");
    return QString();
}

void RQAddIntlContactController::saveContact()
{
    resignViewFirstResponder();
    storeAllTypedText();
    if (m_saving)
        return;
    const QString problem = m_type == 2 ? trainCheckMessage(m_dataEntity) : flightCheckMessage(m_dataEntity);
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    m_saving = true;
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQAddIntlContactController> self(this);
    PassengerEntityListRequest::saveNewInternationalPerson(
        m_dataEntity, true, this, [self](bool success, const QString &contactId, const RQError &error) {
            if (!self)
                return;
            self->m_saving = false;
            if (success) {
                if (self->m_delegate && self->m_delegateGuard)
                    self->m_delegate->addIntlContactSuccess();
                if (!contactId.isEmpty()) {
                    auto *form = new RQAddCertificatesController(contactId);
                    form->setAddType(1);
                    form->setType(self->m_type);
                    form->setReturnScreen(self->m_delegateGuard ? qobject_cast<BaseViewController *>(self->m_delegateGuard.data())
                                                                : nullptr);
                    if (BaseNavigationController *navigation = self->navigationController())
                        navigation->pushViewController(form, true);
                }
            }
            RQProgressHUB::showWithText(error.domain());
        });
}

#include "moc_RQAddIntlContactController.cpp"
