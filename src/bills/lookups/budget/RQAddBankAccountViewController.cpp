#include "RQAddBankAccountViewController.h"

#include "DispersionAlignLabel.h"
#include "MultipleOptionsView.h"
#include "RQColor.h"
#include "RQIntlCommonCell.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

RQAddBankAccountViewController::RQAddBankAccountViewController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQAddBankAccountViewController"));
    setTitle(QStringLiteral("添加银行账号"));
}

void RQAddBankAccountViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    // No request stores an account yet: the button is there for the form to be finished on.
    setTableFooterViewButtonWithTitle(QStringLiteral("保存"), this, [] {}, QString());
}

int RQAddBankAccountViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 6;
}

BaseTableViewCell *RQAddBankAccountViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    static const char *titles[] = {"银行", "用户名", "卡号", "卡／折", "账户属性", "是否默认"};
    static const char *holders[] = {"请输入开户银行名称", "请输入用户名", "请输入银行卡号", "请选择", "请选择账户属性", ""};
    const int kind = kindOfRow(indexPath.row);
    auto *cell = new RQIntlCommonCell();
    cell->setObjectName(QStringLiteral("bankAccountRow%1").arg(indexPath.row));
    cell->leftLabel()->setText(QString::fromUtf8(titles[kind]));
    cell->setFieldPlaceholder(QString::fromUtf8(holders[kind]));
    cell->rightField()->setReadOnly(true);
    cell->rightArrow()->hide();
    cell->rightSwitch()->hide();
    switch (kind) {
    case 0:
    case 1:
    case 2:
        cell->rightField()->setReadOnly(false);
        break;
    case 3:
        cell->setChoosing(true);
        cell->rightField()->setText(m_entity.cardType);
        break;
    // The rows that take no typing take no focus, so no keyboard bar opens for them.
    case 4:
        cell->rightArrow()->show();
        cell->rightField()->setFocusPolicy(Qt::NoFocus);
        break;
    case 5:
        cell->rightSwitch()->show();
        cell->rightField()->setFocusPolicy(Qt::NoFocus);
        break;
    default:
        break;
    }
    return cell;
}

double RQAddBankAccountViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

void RQAddBankAccountViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (kindOfRow(indexPath.row) != 3)
        return;
    MultipleOptionsResult options;
    options.addOptionsEntity(MultipleOptionsEntity::dataWithName(QStringLiteral("卡"), QStringLiteral("0")));
    options.addOptionsEntity(MultipleOptionsEntity::dataWithName(QStringLiteral("折"), QStringLiteral("1")));
    auto *panel = new MultipleOptionsView(options);
    panel->setTitle(QStringLiteral("卡／折"));
    QPointer<RQAddBankAccountViewController> self(this);
    panel->setDelegate([self](const MultipleOptionsResult &chosen) {
        if (!self)
            return;
        self->m_entity.cardType = chosen.names;
        self->tableView()->reloadData();
    });
    m_cardPanel = panel;
    panel->show();
}

#include "moc_RQAddBankAccountViewController.cpp"
