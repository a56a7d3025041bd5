#include "RQAddContactViewController.h"

#include "BaseNavigationController.h"
#include "PassengerEntityListRequest.h"
#include "QrnActionSheet.h"
#include "RQAddContactCell.h"
#include "RQAddContactViewControllerDelegate.h"
#include "RQColor.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "TravellerDelay.h"
#include "XKeyboardTextField.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// The keyboard of the numbers and punctuation.
constexpr qint64 kKeyboardNumbersAndPunctuation = 2;

struct AddContactRow
{
    const char *caption;
    const char *placeholder;
    qint64 keyboard;
};

const AddContactRow kAddContactRows[] = {
    {"姓名", "请填写姓名", RQTextField::KeyboardTypeDefault},
    {"手机号码", "请填写手机号码", RQTextField::KeyboardTypeNumberPad},
    {"证件类型", "请选择证件类型", kKeyboardNumbersAndPunctuation},
    {"证件号码", "请填写证件号码", kKeyboardNumbersAndPunctuation},
};

} // namespace

RQAddContactViewController::RQAddContactViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("addContact"));
}

void RQAddContactViewController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setTableFooterViewButtonWithTitle(QStringLiteral("保存"), this, [this] { saveContact(); }, QString());
    if (QWidget *footer = tableView()->tableFooterView())
        footer->setObjectName(QStringLiteral("addContactSave"));
    setResignFirstResponderWhenTap(true);
    tableView()->reloadData();
}

QStringList RQAddContactViewController::documentTypeNames()
{
    return {QStringLiteral("身份证"), QStringLiteral("护照"), QStringLiteral("其他")};
}

QLineEdit *RQAddContactViewController::fieldOfRow(int row) const
{
    auto *cell = qobject_cast<RQAddContactCell *>(
        const_cast<RQAddContactViewController *>(this)->tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)));
    return cell ? cell->textField() : nullptr;
}

int RQAddContactViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 4;
}

BaseTableViewCell *RQAddContactViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const int row = indexPath.row;
    if (row < 0 || row > 3)
        return nullptr;
    auto *cell = new RQAddContactCell();
    cell->setObjectName(QStringLiteral("addContactRow_%1").arg(row));
    cell->captionLabel()->setText(QString::fromUtf8(kAddContactRows[row].caption));
    XKeyboardTextField *field = cell->textField();
    field->setObjectName(QStringLiteral("addContactField_%1").arg(row));
    field->setPlaceholderText(QString::fromUtf8(kAddContactRows[row].placeholder));
    field->setKeyboardType(kAddContactRows[row].keyboard);
    cell->setArrowHidden(row != 2);
    const QString values[] = {m_dataSource.passengername, m_dataSource.phonenumber, m_dataSource.idtypeName,
                              m_dataSource.idnumber};
    field->setText(values[row]);
    // The number pad types digits only; how many is the mobile check's to judge.
    if (row == 1)
        field->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), field));
    if (row == 2) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
        field->setAttribute(Qt::WA_TransparentForMouseEvents);
    } else {
        connect(field, &QLineEdit::editingFinished, this, [this, row, field] { storeField(row, field->text()); });
    }
    return cell;
}

void RQAddContactViewController::storeField(int row, const QString &text)
{
    if (row == 0)
        m_dataSource.passengername = text;
    else if (row == 1)
        m_dataSource.phonenumber = text;
    else if (row == 3)
        m_dataSource.idnumber = text;
}

double RQAddContactViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQAddContactViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQAddContactViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

void RQAddContactViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row != 2)
        return;
    resignViewFirstResponder();
    QrnActionSheet *sheet = QrnActionSheet::initSheetWithTitle(QString(), QrnActionSheet::StyleDefault, documentTypeNames());
    QPointer<RQAddContactViewController> self(this);
    sheet->didFinishSelectIndex([self](qint64 index, const QString &) {
        if (self)
            self->chooseDocumentType(index);
    });
    sheet->show();
}

void RQAddContactViewController::chooseDocumentType(qint64 index)
{
    if (index == 0)
        m_dataSource.idtypeName = QStringLiteral("身份证");
    else if (index == 1)
        m_dataSource.idtypeName = QStringLiteral("护照");
    else
        m_dataSource.idtypeName = QStringLiteral("其他");
    // The typed fields keep what was typed but not yet stored.
    for (int row : {0, 1, 3}) {
        if (QLineEdit *field = fieldOfRow(row))
            storeField(row, field->text());
    }
    tableView()->reloadData();
}

void RQAddContactViewController::saveContact()
{
    resignViewFirstResponder();
    for (int row : {0, 1, 3}) {
        if (QLineEdit *field = fieldOfRow(row))
            storeField(row, field->text());
    }
    if (m_saving)
        return;
    const QString problem = m_dataSource.validationMessage();
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    m_saving = true;
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQAddContactViewController> self(this);
    PassengerEntityListRequest::saveNewContactPerson(
        m_dataSource.passengername, m_dataSource.idTypeCode(), m_dataSource.idnumber,
        m_dataSource.phonenumber, this, [self](bool success, const QString &text, const RQError &) {
            if (!self)
                return;
            RQProgressHUB::showWithText(text);
            if (!success) {
                self->m_saving = false;
                return;
            }
            TravellerDelay::singleShot(self, 700, [self] {
                if (!self)
                    return;
                QPointer<QObject> delegate = self->m_delegate;
                if (BaseNavigationController *navigation = self->navigationController())
                    navigation->popViewControllerAnimated(true);
                if (auto *listener = dynamic_cast<RQAddContactViewControllerDelegate *>(delegate.data()))
                    listener->addContactSuccess(self);
            });
        });
}

#include "moc_RQAddContactViewController.cpp"
