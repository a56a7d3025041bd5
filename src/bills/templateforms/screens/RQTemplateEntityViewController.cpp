#include "RQTemplateEntityViewController.h"

#include "BaseNavigationController.h"
#include "RQBillFieldBinding.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHTTPManager.h"
#include "RQMoney.h"
#include "RQProgressHUB.h"
#include "RQServerAction.h"
#include "RQStringSize.h"

#include <QPointer>
#include <algorithm>

RQTemplateEntityViewController::RQTemplateEntityViewController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("templateEntry"));
    m_row = std::make_shared<BaseAreaEntity>();
}

void RQTemplateEntityViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("请输入数据"));
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    requestTemplateEntityData();
}

void RQTemplateEntityViewController::setTemplateEntity(const RQTemplateEntity &entity)
{
    m_templateEntity = entity;
    m_row = std::make_shared<BaseAreaEntity>();
    for (RQColumnEntity column : entity.TEMPLATE) {
        // Seeded once: a redraw shows what the user typed, not the server's value again.
        const QJsonValue value = entity.DATA.value(column.COL_CODE);
        column.rightData().label = value.isString() ? value.toString() : (value.isDouble() ? QString::number(value.toDouble()) : QString());
        if (!column.COL_ISEDIT)
            column.showType = RQColumnEntity::ShowReadOnly;
        else if (column.showType != RQColumnEntity::ShowNumber)
            column.showType = RQColumnEntity::ShowAmount;
        m_row->columns.append(column);
    }
}

void RQTemplateEntityViewController::requestTemplateEntityData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const std::optional<QString> action = RQServerAction::accepted(m_requestUrl, RQServerAction::PlainName);
    if (!action) {
        RQProgressHUB::showWithText(QStringLiteral("请求服务器失败, 请重试"));
        setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
        return;
    }
    QPointer<RQTemplateEntityViewController> self(this);
    RQHTTPManager::postURL(*action, m_infoDict, this, [self](bool success, const ResponseData &response, const RQError &error) {
        if (!self)
            return;
        if (success) {
            self->setTemplateEntity(RQTemplateEntity::fromJson(response.rspData.toObject()));
            if (!self->m_hasButton) {
                self->m_hasButton = true;
                self->setTableFooterViewButtonWithTitle(QStringLiteral("确定"), self, [self] {
                    if (self)
                        self->saveTaxOutOrSellData();
                }, QString());
            }
        }
        self->tableView()->reloadData();
        self->setTableViewBackgroundViewWithLoadingState(self->m_row->columns.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
        RQProgressHUB::showWithText(success ? response.rspMsg : error.domain());
    });
}

std::optional<RQTemplateEntity::SaveAction> RQTemplateEntityViewController::parsingAjaxAndParam() const
{
    if (m_templateEntity.SAVEURL.isEmpty())
        return std::nullopt;
    std::optional<RQTemplateEntity::SaveAction> save = m_templateEntity.saveAction();
    if (!save)
        return std::nullopt;
    for (const RQColumnEntity &column : std::as_const(m_row->columns))
        save->parameters.insert(column.COL_CODE, column.displayValue());
    return save;
}

void RQTemplateEntityViewController::saveTaxOutOrSellData()
{
    BaseViewController::resignViewFirstResponder();
    const QString last = m_row->columns.isEmpty() ? QString() : m_row->columns.last().displayValue();
    const RQMoney typed = RQMoney::fromText(last).value_or(RQMoney());
    const RQMoney tax = RQMoney::fromJson(m_templateEntity.DATA.value(QLatin1String("taxMoney"))).value_or(RQMoney());
    if (typed > tax) {
        RQProgressHUB::showWithText(QStringLiteral("金额必须小于等于税额"));
        return;
    }
    const std::optional<RQTemplateEntity::SaveAction> save = parsingAjaxAndParam();
    if (!save)
        return;
    RQProgressHUB::showLoadingWithText(QString());
    QPointer<RQTemplateEntityViewController> self(this);
    RQHTTPManager::postURL(save->action, save->parameters, this, [self](bool success, const ResponseData &response, const RQError &error) {
        RQProgressHUB::showWithText(success ? response.rspMsg : error.domain());
        if (!success || !self)
            return;
        if (self->m_callBack)
            self->m_callBack();
        if (BaseNavigationController *navigation = self->navigationController())
            navigation->popViewControllerAnimated(true);
    });
}

void RQTemplateEntityViewController::billFieldDidChange(const BaseAreaRef &, const QString &, QWidget *)
{
    // The field cell has written the text into its column already.
}

int RQTemplateEntityViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_row->columns.size());
}

BaseTableViewCell *RQTemplateEntityViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const QString code = m_row->columns.value(indexPath.row).COL_CODE;
    BaseTableViewCell *cell = RQBillFieldBinding::makeCell(m_row, code, this);
    return cell ? cell : new BaseTableViewCell();
}

double RQTemplateEntityViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_row->columns.size())
        return 44;
    return rowHeightForFieldName(m_row->columns.at(indexPath.row).COL_NAME);
}

double RQTemplateEntityViewController::rowHeightForFieldName(const QString &name)
{
    const double text = name.isEmpty() ? 0 : RQStringSize::heightWithFont(name, RQFont::systemFontOfSize(15), 90);
    return std::max(44.0, text + 20);
}

double RQTemplateEntityViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

#include "moc_RQTemplateEntityViewController.cpp"
