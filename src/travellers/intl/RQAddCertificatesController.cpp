#include "RQAddCertificatesController.h"

#include "BaseNavigationController.h"
#include "DispersionAlignLabel.h"
#include "QrnActionSheet.h"
#include "QrnSelectDatePicker.h"
#include "RQCertificateEntityListRequest.h"
#include "RQColor.h"
#include "RQIntlCommonCell.h"
#include "RQIntlContactDelegates.h"
#include "RQNationalityController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQStringCheck.h"
#include "RQTableView.h"

#include <QLineEdit>
#include <QPointer>

namespace {

struct CertificateFormRow
{
    const char *title;
    const char *placeholder;
};

const CertificateFormRow kCertificateFormRows[] = {
    {"证件类型", "请选择证件类型"},
    {"证件号码", "请填写证件号码"},
    {"有效日期", "请选择有效日期"},
    {"签发地", "请选择签发地"},
};

} // namespace

RQAddCertificatesController::RQAddCertificatesController(const QString &interContactId, QWidget *parent)
    : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("addCertificate"));
    m_dataEntity.interContactId = interContactId;
    m_dataEntity.setNationality(QStringLiteral("中国"));
    m_dataEntity.setNationalityKey(QStringLiteral("CN"));
}

void RQAddCertificatesController::registerScreen()
{
    RQScreenRegistry::registerScreen(kScreenName,
                                     {{"interContactId", QMetaType::QString},
                                      {"isPersonCenter", QMetaType::Bool},
                                      {"type", QMetaType::LongLong},
                                      RQScreenRegistry::Argument::of<std::function<void()>>("successBlock")},
                                     [](const QVariantMap &arguments) -> BaseViewController * {
        auto *form = new RQAddCertificatesController(arguments.value(QStringLiteral("interContactId")).toString());
        form->setIsPersonCenter(arguments.value(QStringLiteral("isPersonCenter")).toBool());
        form->setType(arguments.value(QStringLiteral("type")).toLongLong());
        form->setSuccessBlock(arguments.value(QStringLiteral("successBlock")).value<std::function<void()>>());
        return form;
    });
}

void RQAddCertificatesController::setDelegate(RQAddCertificatesControllerDelegate *delegate, QObject *guard)
{
    m_delegate = delegate;
    m_delegateGuard = guard;
}

void RQAddCertificatesController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("添加证件"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setTableFooterViewButtonWithTitle(QStringLiteral("保存"), this, [this] { saveCertificate(); }, QString());
    setResignFirstResponderWhenTap(true);
    tableView()->reloadData();
}

QStringList RQAddCertificatesController::typeItems(qint64 formType)
{
    if (formType == 1)
        return {QStringLiteral("护照"), QStringLiteral("港澳通行证"), QStringLiteral("大陆居民往来台湾通行证"), QStringLiteral("台胞证"),
                QStringLiteral("回乡证")};
    if (formType == 2)
        return {QStringLiteral("护照"), QStringLiteral("港澳通行证"), QStringLiteral("大陆居民往来台湾通行证"), QStringLiteral("身份证")};
    return {QStringLiteral("护照"), QStringLiteral("港澳通行证"), QStringLiteral("大陆居民往来台湾通行证"), QStringLiteral("台胞证"),
            QStringLiteral("回乡证"), QStringLiteral("身份证")};
}

QString RQAddCertificatesController::typeCodeOfItem(qint64 formType, qint64 index)
{
    if (formType == 2 && index == 3)
        return QStringLiteral("6");
    return QString::number(index + 1);
}

QString RQAddCertificatesController::checkMessage(const RQCertificateEntity &document, qint64 formType)
{
    const bool full = formType != 2;
    if (document.type.isEmpty())
        return QStringLiteral("请选择证件类型");
    if (document.idNumber.isEmpty())
        return QStringLiteral("请填写证件号码");
    if (full && document.validityDate.isEmpty())
        return QStringLiteral("请选择有效日期");
    if (full && document.nationalityValue().isEmpty())
        return QStringLiteral("请选择签发地");
    if (RQStringCheck::isContainChinese(document.idNumber))
        return QStringLiteral("证件号码不能包含中文");
    if (document.idNumber.size() > 20)
        return QStringLiteral("证件号码不能超过20位");
    if (document.type == QLatin1String("6") && !RQStringCheck::isValidPersonIDCardNumber(document.idNumber))
        return QStringLiteral("身份证号码不合法");
    return QString();
}

QLineEdit *RQAddCertificatesController::fieldOfRow(int row) const
{
    auto *cell = qobject_cast<RQIntlCommonCell *>(
        const_cast<RQAddCertificatesController *>(this)->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    return cell ? cell->rightField() : nullptr;
}

int RQAddCertificatesController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return rowCount();
}

BaseTableViewCell *RQAddCertificatesController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row >= rowCount())
        return nullptr;
    auto *cell = new RQIntlCommonCell();
    cell->setObjectName(QStringLiteral("certificateFormRow_%1").arg(row));
    cell->leftLabel()->setText(QString::fromUtf8(kCertificateFormRows[row].title));
    cell->setFieldPlaceholder(QString::fromUtf8(kCertificateFormRows[row].placeholder));
    cell->setChoosing(row != 1);
    QLineEdit *field = cell->rightField();
    field->setObjectName(QStringLiteral("certificateField_%1").arg(100 + row));
    const QString values[] = {m_dataEntity.typeName(), m_dataEntity.idNumber, m_dataEntity.validityDate,
                              m_dataEntity.nationalityValue()};
    field->setText(values[row]);
    if (row == 1) {
        field->setProperty("tag", 101);
        connect(field, &QLineEdit::editingFinished, this, [this] { storeNumber(); });
    }
    return cell;
}

void RQAddCertificatesController::storeNumber()
{
    if (QLineEdit *field = fieldOfRow(1))
        m_dataEntity.idNumber = field->text();
}

double RQAddCertificatesController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQAddCertificatesController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQAddCertificatesController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

void RQAddCertificatesController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    resignViewFirstResponder();
    storeNumber();
    QPointer<RQAddCertificatesController> self(this);
    if (indexPath.row == 0) {
        QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault, typeItems(m_type));
        sheet->didFinishSelectIndex([self](qint64 index, const QString &) {
            if (self)
                self->chooseTypeItem(index);
        });
        sheet->show();
    } else if (indexPath.row == 2) {
        auto *picker = new QrnSelectDatePicker();
        picker->setObjectName(QStringLiteral("certificateValidityPicker"));
        picker->setDatePickerMode(QrnSelectDatePicker::ModeDate);
        picker->didFinishSelectedDate([self](const QDateTime &date) {
            if (self)
                self->chooseValidityDate(date.date());
        });
    } else if (indexPath.row == 3) {
        RQScreenRegistry::pushScreen(navigationController(), RQNationalityController::kScreenName,
                                     {{QStringLiteral("title"), QStringLiteral("选择签发地")}}, [self](const QVariant &result) {
                                         const QVariantMap entry = result.toMap();
                                         if (!self)
                                             return;
                                         self->storeNumber();
                                         self->m_dataEntity.setNationality(entry.value(QStringLiteral("name")).toString());
                                         self->m_dataEntity.setNationalityKey(entry.value(QStringLiteral("code")).toString());
                                         self->tableView()->reloadData();
                                     });
    }
}

void RQAddCertificatesController::chooseTypeItem(qint64 index)
{
    if (index < 0 || index >= typeItems(m_type).size())
        return;
    storeNumber();
    m_dataEntity.type = typeCodeOfItem(m_type, index);
    tableView()->reloadData();
}

void RQAddCertificatesController::chooseValidityDate(const QDate &date)
{
    storeNumber();
    m_dataEntity.validityDate = date.toString(QStringLiteral("yyyy-MM-dd"));
    tableView()->reloadData();
}

void RQAddCertificatesController::saveCertificate()
{
    resignViewFirstResponder();
    storeNumber();
    if (m_saving)
        return;
    const QString problem = checkMessage(m_dataEntity, m_type);
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    m_saving = true;
    RQProgressHUB::showNoInteractionsLoadingWithText(QString());
    QPointer<RQAddCertificatesController> self(this);
    auto done = [self](bool success, const ResponseData &response, const RQError &error) {
        if (!self)
            return;
        self->m_saving = false;
        RQProgressHUB::showWithText(success ? response.rspMsg : error.domain());
        if (!success)
            return;
        if (self->m_delegate && self->m_delegateGuard)
            self->m_delegate->addIntlContactCertificateSuccess();
        if (self->m_successBlock)
            self->m_successBlock();
        BaseNavigationController *navigation = self->navigationController();
        if (!navigation)
            return;
        // After a new traveller the form returns to the list the traveller was added from,
        // past the contact form; otherwise to the screen that opened it.
        if (self->m_addType == 1 && self->m_returnScreen && navigation->viewControllers().contains(self->m_returnScreen.data()))
            navigation->popToViewController(self->m_returnScreen, true);
        else
            navigation->popViewControllerAnimated(true);
    };
    if (m_isPersonCenter)
        RQCertificateEntityListRequest::addCertificateWithCertificateEntity(m_dataEntity, this, done);
    else
        RQCertificateEntityListRequest::addCertificateInfoWithCertificateEntity(m_dataEntity, this, done);
}

#include "moc_RQAddCertificatesController.cpp"
