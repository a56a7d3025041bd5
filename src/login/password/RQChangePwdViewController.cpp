#include "RQChangePwdViewController.h"

#include "BottomButtonView.h"
#include "LoginManager.h"
#include "RQAccountRequest.h"
#include "RQButton.h"
#include "RQChangePwdCell.h"
#include "RQColor.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQTextField.h"
#include "ThirdPartyManager.h"

#include <QLabel>

namespace {

struct ChangePwdRow {
    const char *caption;
    const char *placeholder;
};

const ChangePwdRow kChangePwdRows[3] = {
    {"当前密码", "请填写当前密码"},
    {"新设密码", "请填写新设密码"},
    {"确认密码", "请再次填写新设密码"},
};

} // namespace

RQChangePwdViewController::RQChangePwdViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("changePassword"));
}

void RQChangePwdViewController::viewDidLoad()
{
    // Always grouped, whatever style it was made with.
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    initViews();
    if (m_hidesNavigationButtons)
        setLeftBarButtonHidden(true, true);
}

void RQChangePwdViewController::initViews()
{
    setTitle(QStringLiteral("修改密码"));
    setResignFirstResponderWhenTap(true);
    setTableFooterViewButtonWithTitle(QStringLiteral("确定"), this, [this] { confirmBtnClick(); }, QString());
    if (QWidget *footer = tableView()->tableFooterView())
        footer->setAutoFillBackground(false);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    tableView()->reloadData();
}

RQButton *RQChangePwdViewController::confirmButton() const
{
    auto *footer = qobject_cast<BottomButtonView *>(const_cast<RQChangePwdViewController *>(this)->tableView()->tableFooterView());
    return footer ? footer->button() : nullptr;
}

RQTextField *RQChangePwdViewController::textFieldAtRow(int row) const
{
    return row >= 0 && row < 3 ? m_fields[row].data() : nullptr;
}

int RQChangePwdViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 3;
}

double RQChangePwdViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQChangePwdViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQChangePwdViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

BaseTableViewCell *RQChangePwdViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                            const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<RQChangePwdCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQChangePwdCell>()));
    if (!cell) {
        cell = BaseTableViewCell::xibView<RQChangePwdCell>();
        RQTextField *field = cell->textField();
        // Kept as typed, so the button reads the latest text even while a field has the focus.
        connect(field, &RQTextField::editingChanged, this,
                [this, field] { storeText(field->property("tag").toInt(), field->text()); });
    }
    const int row = qBound(0, indexPath.row, 2);
    RQTextField *field = cell->textField();
    field->setDelegate(this);
    field->setProperty("tag", row);
    field->setObjectName(QStringLiteral("passwordField%1").arg(row));
    cell->headLabel()->setText(QString::fromUtf8(kChangePwdRows[row].caption));
    field->setPlaceholderText(QString::fromUtf8(kChangePwdRows[row].placeholder));
    const QString values[3] = {m_oldPwd, m_firstNewPwd, m_secondNewPwd};
    field->setText(values[row]);
    m_fields[row] = field;
    return cell;
}

void RQChangePwdViewController::textFieldDidEndEditing(RQTextField *textField)
{
    storeText(textField->property("tag").toInt(), textField->text());
}

void RQChangePwdViewController::storeText(int row, const QString &text)
{
    if (row == 0)
        m_oldPwd = text;
    else if (row == 1)
        m_firstNewPwd = text;
    else if (row == 2)
        m_secondNewPwd = text;
}

QString RQChangePwdViewController::checkInputDatas() const
{
    if (m_oldPwd.isEmpty())
        return QStringLiteral("请填写当前密码");
    if (m_firstNewPwd.isEmpty())
        return QStringLiteral("请填写新设密码");
    if (m_secondNewPwd.isEmpty())
        return QStringLiteral("请再次填写新设密码");
    if (m_firstNewPwd != m_secondNewPwd)
        return QStringLiteral("两次填写新设密码不一致");
    return QString();
}

void RQChangePwdViewController::confirmBtnClick()
{
    resignViewFirstResponder();
    for (int row = 0; row < 3; ++row) {
        if (m_fields[row])
            storeText(row, m_fields[row]->text());
    }
    ThirdPartyManager::logEventID(QStringLiteral("operation_update_password"), QStringLiteral("修改密码"));
    const QString problem = checkInputDatas();
    if (!problem.isEmpty()) {
        RQProgressHUB::showWithText(problem);
        return;
    }
    RQProgressHUB::showLoadingWithText(QStringLiteral("修改密码中..."));
    QPointer<RQChangePwdViewController> weakSelf(this);
    RQAccountRequest::resetOldPassword(m_oldPwd, m_firstNewPwd, this,
                                       [weakSelf](bool success, const ResponseData &, const RQError &error) {
                                           if (!weakSelf)
                                               return;
                                           if (success) {
                                               LoginManager::changePasswordAndReLoginWithViewController(weakSelf);
                                               return;
                                           }
                                           RQProgressHUB::showWithText(error.domain().isEmpty()
                                                                           ? QStringLiteral("密码修改失败")
                                                                           : error.domain());
                                       });
}

#include "moc_RQChangePwdViewController.cpp"
