#include "InvoiceUseStatusViewController.h"

#include "BaseSectionHeaderView.h"
#include "RQColor.h"
#include "SegmentViewController.h"

#include <QLabel>

RQInoviceUseStatusCellTableViewCell::RQInoviceUseStatusCellTableViewCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQInoviceUseStatusCellTableViewCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    const char *captions[] = {"月度费用", "发票号码", "价税合计", "税额", "时间"};
    for (int i = 0; i < 5; ++i) {
        m_captions[i] = new QLabel(QString::fromUtf8(captions[i]), this);
        m_captions[i]->setStyleSheet(QStringLiteral("color: #999999; font-size: 13px;"));
        m_labels[i] = new QLabel(this);
        m_labels[i]->setStyleSheet(QStringLiteral("color: #333333; font-size: 13px;"));
    }
}

void RQInoviceUseStatusCellTableViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    for (int i = 0; i < 5; ++i) {
        m_captions[i]->setGeometry(15, 12 + i * 26, 90, 22);
        m_labels[i]->setGeometry(110, 12 + i * 26, width() - 125, 22);
    }
}

InvoiceUseStatusViewController::InvoiceUseStatusViewController(quint64 type, QWidget *parent)
    : BaseTableViewController(parent), m_type(type)
{
    setObjectName(type == 0 ? QStringLiteral("invoiceUseUnfinished") : QStringLiteral("invoiceUseFinished"));
    setTitle(type == 0 ? QStringLiteral("未完成") : QStringLiteral("已完成"));
}

SegmentViewController *InvoiceUseStatusViewController::segmentViewControllerExistTabBar(bool existTabBar)
{
    auto *unfinished = new InvoiceUseStatusViewController(0);
    auto *finished = new InvoiceUseStatusViewController(1);
    auto *container = new SegmentViewController();
    container->setObjectName(QStringLiteral("invoiceUseStatus"));
    container->setIsExistTabBar(existTabBar);
    container->setTitle(QStringLiteral("我的专票"));
    container->setViewControllers({unfinished, finished});
    container->segmentControl()->setBackgroundColor(RQColor::clearColor());
    container->setDelegateArray({unfinished, finished});
    unfinished->m_segmentedControl = container->segmentControl();
    finished->m_segmentedControl = container->segmentControl();
    QPalette p = container->palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    container->setPalette(p);
    // The query has nothing to ask yet: the base screen's action does nothing.
    container->setRightBarButtonWithTarget(unfinished, QStringLiteral("查询"), QString());
    container->setScrollEnable(false);
    return container;
}

void InvoiceUseStatusViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    QPalette page = palette();
    page.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(page);
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    tableView()->reloadData();
}

int InvoiceUseStatusViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int InvoiceUseStatusViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return kRows;
}

BaseTableViewCell *InvoiceUseStatusViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &)
{
    auto *cell = static_cast<RQInoviceUseStatusCellTableViewCell *>(
        table->dequeueReusableCellWithIdentifier(QStringLiteral("RQInoviceUseStatusCellTableViewCell")));
    if (!cell)
        cell = new RQInoviceUseStatusCellTableViewCell();
    cell->resize(table->viewport()->width(), 150);
    return cell;
}

double InvoiceUseStatusViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 150;
}

double InvoiceUseStatusViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 0 : 10;
}

QWidget *InvoiceUseStatusViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    auto *header = new BaseSectionHeaderView;
    header->resize(width(), section == 0 ? 0 : 10);
    return header;
}

#include "moc_InvoiceUseStatusViewController.cpp"
