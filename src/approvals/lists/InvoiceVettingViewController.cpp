#include "InvoiceVettingViewController.h"

#include "BaseNavigationController.h"
#include "BillFlowAppPress.h"
#include "RQBaseButton.h"
#include "RQBillReloadBlock.h"
#include "RQColor.h"
#include "RQInvoiceVettingBottomView.h"
#include "RQInvoiceVettingCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQBillScreenRoute.h"
#include "RQScreenRegistry.h"
#include "SegmentViewController.h"
#include "ThirdPartyManager.h"

#include <QPointer>
#include <QTimer>
#include <utility>

namespace {
// The filter screen of the approval lists, made by name so the page does not own it.
const QString kVettingFilterScreen = QStringLiteral("InvoiceVettingFilterViewController");
} // namespace

InvoiceVettingViewController::InvoiceVettingViewController(qint64 type, std::shared_ptr<RQIVFilterEntity> filterEntity,
                                                           QWidget *parent)
    : BaseTableViewController(parent), m_type(type),
      m_filterEntity(filterEntity ? std::move(filterEntity) : std::make_shared<RQIVFilterEntity>())
{
    setObjectName(type == 0 ? QStringLiteral("invoiceVettingToDo") : QStringLiteral("invoiceVettingDone"));
    setTitle(type == 0 ? QStringLiteral("未审批") : QStringLiteral("已审批"));
}

SegmentViewController *InvoiceVettingViewController::segmentInvoiceVettingViewController()
{
    auto filter = std::make_shared<RQIVFilterEntity>();
    auto *toDo = new InvoiceVettingViewController(0, filter);
    auto *done = new InvoiceVettingViewController(1, filter);
    auto *container = new SegmentViewController();
    container->setObjectName(QStringLiteral("invoiceVetting"));
    container->setTitle(QStringLiteral("审批"));
    container->setViewControllers({toDo, done});
    container->segmentControl()->setBackgroundColor(RQColor::clearColor());
    toDo->setSegmentedControlHost(container);
    done->setSegmentedControlHost(container);
    QPalette p = container->palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    container->setPalette(p);
    container->setRightBarButtonWithTarget(toDo, QStringLiteral(" 筛选"), QStringLiteral("whiteScreen"));
    return container;
}

void InvoiceVettingViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setBackgroundColor(RQColor::grayCellBgColor());
    updateHeaderView();
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setResignFirstResponderWhenTap(true);
    setReloadCallBack([this] {
        m_dataSource.setPageIndex(1);
        reloadUIDataWithAnimation(true);
    });
    RQNotificationCenter::addObserver(this, &InvoiceVettingViewController::notificationReloadData,
                                      QString::fromLatin1(kNotificationInvoiceVettingSearch));
    // A plan or bill approved, returned or withdrawn on its own screen leaves the lists at once.
    QPointer<InvoiceVettingViewController> self(this);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged), [self](const RQNotification &) {
        if (self)
            self->notificationTripPlanChanged();
    });
    reloadUIDataWithAnimation(true);
}

void InvoiceVettingViewController::notificationTripPlanChanged()
{
    // An agree or return made on these pages reloads them itself, in the same turn as this
    // notice: a first page sent in this turn, or one sent before the queued reload runs,
    // already shows the change. The reload leaves the HUD to the screen that made the change.
    if (m_firstPageSentThisTurn)
        return;
    const quint64 sent = m_firstPageRequests;
    QTimer::singleShot(0, this, [this, sent] {
        if (m_firstPageRequests != sent)
            return;
        m_dataSource.setPageIndex(1);
        reloadUIDataWithAnimation(false, HudOnSuccess::Keep);
    });
}

void InvoiceVettingViewController::reloadUIDataWithAnimation(bool animated, HudOnSuccess hud)
{
    if (animated)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const quint64 page = m_dataSource.pageIndex();
    if (page <= 1) {
        ++m_firstPageRequests;
        if (!m_firstPageSentThisTurn) {
            m_firstPageSentThisTurn = true;
            QTimer::singleShot(0, this, [this] { m_firstPageSentThisTurn = false; });
        }
    }
    QPointer<InvoiceVettingViewController> self(this);
    InvoiceEntityList::requestBillApprListWithBillType(
        m_type, *m_filterEntity, page, this,
        [self, page, hud](bool success, const std::optional<InvoiceEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (error.code() == -999) {
                // Signed out since the request: the lists stay as they were, nothing is shown.
                self->endRefreshing();
                return;
            }
            if (success && list) {
                if (page <= 1) {
                    self->m_dataSource = *list;
                    self->m_selectedIds.clear();
                } else {
                    self->m_dataSource.addDataListFromEntityList(*list);
                    self->m_dataSource.recordsTotal = list->recordsTotal;
                }
                self->m_dataSource.setPageIndex(page + 1);
            }
            self->updateUIDisplay();
            self->endRefreshing();
            if (success) {
                if (!self->m_dataSource.dataList.isEmpty())
                    self->setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
                else
                    self->setTableViewBackgroundViewWithLoadingState(self->m_type == 0 ? 5 : RQWarningView::NoData);
            } else {
                self->setTableViewBackgroundViewWithError(error);
            }
            // The reply's text, success or not ("操作成功" for a page that loaded).
            if (!success || hud == HudOnSuccess::Show)
                RQProgressHUB::showWithText(error.domain());
        });
}

void InvoiceVettingViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    reloadUIDataWithAnimation(false);
}

void InvoiceVettingViewController::notificationReloadData(const RQNotification &notification)
{
    m_dataSource.setPageIndex(1);
    if (notification.object.metaType() == QMetaType::fromType<RQIVFilterEntity>()) {
        m_filterEntity->updateDataWithFilterEntity(notification.object.value<RQIVFilterEntity>());
        beginRefreshing(RefreshHeader);
        return;
    }
    reloadUIDataWithAnimation(true);
}

QString InvoiceVettingViewController::segmentTitle() const
{
    if (m_type != 0)
        return QStringLiteral("已审批");
    if (m_dataSource.dataList.isEmpty())
        return QStringLiteral("未审批");
    return QStringLiteral("未审批(%1/%2)").arg(m_selectedIds.size()).arg(m_dataSource.recordsTotal);
}

void InvoiceVettingViewController::updateHeaderView()
{
    if (m_container)
        m_container->segmentControl()->setTitleForSegmentAtIndex(segmentTitle(), m_type == 0 ? 0 : 1);
}

void InvoiceVettingViewController::updateUIDisplay()
{
    updateHeaderView();
    if (m_dataSource.dataList.isEmpty()) {
        if (bottomView())
            setBottomView(nullptr);
    } else if (m_type == 0 && !m_vettingBottomView) {
        auto *bar = new RQInvoiceVettingBottomView();
        m_vettingBottomView = bar;
        setBottomView(bar);
        connect(bar->agreeButton(), &QAbstractButton::clicked, this, [this] { pressAgreeButton(); });
        connect(bar->selectedButton(), &QAbstractButton::clicked, this, [this] { pressSelectedButton(); });
        connect(bar->tuihuiButton(), &QAbstractButton::clicked, this, [this] { pressTuihuiButton(); });
    }
    updateBottomView();
    tableView()->reloadData();
}

void InvoiceVettingViewController::updateBottomView()
{
    if (!m_vettingBottomView)
        return;
    const qsizetype rows = m_dataSource.dataList.size();
    m_vettingBottomView->selectedButton()->setSelected(!m_selectedIds.isEmpty());
    m_vettingBottomView->setHidden(rows == 0);
    m_vettingBottomView->agreeButton()->setEnabled(!m_selectedIds.isEmpty());
    m_vettingBottomView->tuihuiButton()->setEnabled(m_selectedIds.size() == 1);
}

QList<BillFlowApp> InvoiceVettingViewController::selectedTasks() const
{
    QList<BillFlowApp> tasks;
    for (const QString &id : m_selectedIds) {
        for (const InvoiceEntity &row : m_dataSource.dataList) {
            if (row.ID == id) {
                tasks.append(row);
                break;
            }
        }
    }
    return tasks;
}

void InvoiceVettingViewController::pressSelectedButton()
{
    // Marked as soon as one row is chosen: a tap then empties the choice.
    if (m_vettingBottomView && m_vettingBottomView->selectedButton()->isSelected()) {
        m_selectedIds.clear();
    } else {
        m_selectedIds.clear();
        for (const InvoiceEntity &row : m_dataSource.dataList)
            m_selectedIds.append(row.ID);
    }
    updateHeaderView();
    updateBottomView();
    tableView()->reloadData();
}

void InvoiceVettingViewController::toggleSelectionAtRow(int row)
{
    const InvoiceEntity *entry = m_dataSource.objectAtIndex(row);
    if (!entry || m_type != 0)
        return;
    if (!m_selectedIds.removeOne(entry->ID))
        m_selectedIds.append(entry->ID);
    updateHeaderView();
    updateBottomView();
    tableView()->reloadData();
}

void InvoiceVettingViewController::pressAgreeButton()
{
    ThirdPartyManager::logEventID(QStringLiteral("operation_bill_batch_approval"), QStringLiteral("批量审批单据"));
    if (m_selectedIds.isEmpty())
        return;
    if (m_selectedIds.size() > kMaxBatchCount) {
        RQProgressHUB::showWithText(QStringLiteral("批量审批最多选择15条单据"));
        return;
    }
    BillFlowAppPress::pressAgreeBillButtonWithBillFlowArray(
        selectedTasks(), QString(), this, [](bool success, const ResponseData &, const RQError &) {
            if (success)
                RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationInvoiceVettingSearch));
        });
}

void InvoiceVettingViewController::pressTuihuiButton()
{
    const QList<BillFlowApp> tasks = selectedTasks();
    if (tasks.isEmpty())
        return;
    QPointer<InvoiceVettingViewController> self(this);
    BillFlowAppPress::pressTuihuiBillButtonWithBillFlow(tasks.first(), this,
                                                        [self](bool success, const ResponseData &, const RQError &) {
                                                            if (success && self)
                                                                self->beginRefreshing(RefreshHeader);
                                                        });
}

void InvoiceVettingViewController::pressRightBarButton(QObject *)
{
    const std::shared_ptr<RQIVFilterEntity> filter = m_filterEntity;
    QVariantMap arguments{{QStringLiteral("filterEntity"), QVariant::fromValue(*filter)}};
    RQScreenRegistry::pushScreen(navigationController(), kVettingFilterScreen, arguments);
}

int InvoiceVettingViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.dataList.size());
}

int InvoiceVettingViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *InvoiceVettingViewController::tableViewCellForRowAtIndexPath(RQTableView *table,
                                                                                 const RQIndexPath &indexPath)
{
    InvoiceEntity *entry = m_dataSource.objectAtIndex(indexPath.section);
    if (!entry)
        return nullptr;
    auto *cell = static_cast<RQInvoiceVettingCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQInvoiceVettingCell>()));
    if (!cell)
        cell = new RQInvoiceVettingCell();
    cell->resize(table->viewport()->width(), cell->height());
    cell->selectedButton()->setEnabled(m_type == 0);
    cell->selectedButton()->setSelected(m_selectedIds.contains(entry->ID));
    cell->setDataSource(entry);
    cell->setInvoiceType(m_type);
    cell->setDelegate(this);
    return cell;
}

double InvoiceVettingViewController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    InvoiceEntity *entry = m_dataSource.objectAtIndex(indexPath.section);
    if (!entry)
        return 0;
    // The row measures itself once filled.
    RQInvoiceVettingCell measure;
    measure.resize(table->viewport()->width(), 100);
    InvoiceEntity copy = *entry;
    measure.setDataSource(&copy);
    return measure.cellHeight();
}

double InvoiceVettingViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 0 : 10;
}

QWidget *InvoiceVettingViewController::tableViewViewForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? nullptr : BaseTableViewController::sectionGapView(width(), 10);
}

void InvoiceVettingViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const InvoiceEntity *entry = m_dataSource.objectAtIndex(indexPath.section);
    BaseNavigationController *navigation = navigationController();
    if (!entry || !navigation)
        return;
    if (entry->isTripPlan()) {
        RQBillScreenRoute::tripPlan(entry->billNo).push(navigation);
        return;
    }
    const RQBillReloadBlock reload = [](const QString &) {
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationInvoiceVettingSearch));
    };
    RQBillScreenRoute::document(
        {{QStringLiteral("billId"), entry->ID},
         {QStringLiteral("taskId"), entry->taskId},
         {QStringLiteral("nodeId"), entry->nodeId},
         {QStringLiteral("type"), m_type == 0 ? 3 : 4},
         {QStringLiteral("pageStatus"), m_type == 0 ? QStringLiteral("flowTask") : QStringLiteral("completeFlowTask")},
         {QStringLiteral("billNumber"), entry->billNo},
         {QStringLiteral("invoiceEntity"), entry->jsonDictionary().toVariantMap()},
         {QStringLiteral("reloadCallBack"), QVariant::fromValue(reload)}})
        .push(navigation);
}

void InvoiceVettingViewController::cellDidPressShowAllButton(RQInvoiceVettingCell *cell, RQBaseButton *button)
{
    if (InvoiceEntity *entry = cell ? cell->dataSource() : nullptr) {
        entry->showAllDetail = !button->isSelected();
        tableView()->reloadData();
    }
}

void InvoiceVettingViewController::cellDidPressSelectedButton(RQInvoiceVettingCell *cell, RQBaseButton *)
{
    if (!cell || !cell->dataSource())
        return;
    for (int i = 0; i < m_dataSource.dataList.size(); ++i) {
        if (&m_dataSource.dataList[i] == cell->dataSource()) {
            toggleSelectionAtRow(i);
            return;
        }
    }
}

#include "moc_InvoiceVettingViewController.cpp"
