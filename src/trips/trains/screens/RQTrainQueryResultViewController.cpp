/*
 * Runs the result screen: it requests the trains for the day in the booking state, hands the reply
 * to the model and shows the model's displayList as table rows. A change of day goes through
 * clearAndRequest and asks again, while a change of order, toggle or filter goes through
 * rebuildRows and works on the reply already held. The booking state is shared, so the day and the
 * train chosen here are seen by its other holders. A sequence number lets through only the reply
 * to the latest request.
 */
#include "RQTrainQueryResultViewController.h"

#include "BaseNavigationController.h"
#include "RQCalendarViewController.h"
#include "RQChooseSeatGradeViewController.h"
#include "RQProgressHUB.h"
#include "RQResultTopView.h"
#include "RQResultSortBar.h"
#include "RQScreenRegistry.h"
#include "RQServerTime.h"
#include "RQTableView.h"
#include "RQTrainQueryCell.h"
#include "RQTrainsFilterView.h"

#include <QPushButton>

namespace {

// The limits for stepping to another day are judged by the server's time, not by the device's
// clock.
RQDate serverNow()
{
    return RQDate::dateWithDate(RQServerTime::currentTime());
}

} // namespace

RQTrainQueryResultViewController::RQTrainQueryResultViewController(std::shared_ptr<RQTrainData> data, QWidget *parent)
    : BaseTableViewController(parent), m_data(std::move(data))
{
    setObjectName(kScreenName);
    // The other methods use m_data without a null check, so a missing state is replaced by a fresh
    // one.
    if (!m_data)
        m_data = std::make_shared<RQTrainData>();
}

RQTrainQueryResultViewController::~RQTrainQueryResultViewController()
{
    // The filter panel is made without this screen as its parent, so it has to be deleted here.
    // deleteLater leaves that to the event loop, so a panel still running its own code is not
    // destroyed in the middle of it.
    if (m_filterView)
        m_filterView->deleteLater();
}

void RQTrainQueryResultViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("%1-%2").arg(m_data->fromCityEntity.name, m_data->toCityEntity.name));
    setNeedCellLastLineOnPlainTableView(true);
    // Hundreds of trains: only the rows near the screen are made, so a sort or filter tap
    // redraws within a frame.
    tableView()->setReusesRows(true);
    // The bars are made before the request because the request disables them; the other way round
    // they would stay usable during loading.
    initViews();
    requestTrainDataList();
}

void RQTrainQueryResultViewController::initViews()
{
    auto *top = new RQResultTopView(QStringLiteral("trainResultTopView"), this);
    connect(top, &RQResultTopView::previousDayTapped, this, &RQTrainQueryResultViewController::pressPreviousDay);
    connect(top, &RQResultTopView::dayTapped, this, &RQTrainQueryResultViewController::centerDateBtnClick);
    connect(top, &RQResultTopView::nextDayTapped, this, &RQTrainQueryResultViewController::pressNextDay);
    m_centerBtn = top->centerBtn();
    m_topView = top;
    setTopView(top);
    // Has to come after m_topView is set, otherwise the call does nothing and the bar shows no
    // day.
    updataCenterBtnTitle();

    auto *bottom = new RQResultSortBar(QStringLiteral("trainListBottomView"), this);
    m_sortButton = bottom->addButton(QStringLiteral("sortButton"), RQTrainQueryResultModel::orderTitle(m_model.recommendIndex));
    // The toggles follow the model, not the button's own checking.
    m_gdButton = bottom->addButton(QStringLiteral("GDButton"), QStringLiteral("只看高铁"), true);
    m_ticketButton = bottom->addButton(QStringLiteral("ticketButton"), QStringLiteral("只看有票"), true);
    m_filterButton = bottom->addButton(QStringLiteral("filterButton"), QStringLiteral("筛选"));
    connect(m_sortButton, &QPushButton::clicked, this, &RQTrainQueryResultViewController::recommendBtnClick);
    connect(m_gdButton, &QPushButton::clicked, this, &RQTrainQueryResultViewController::gdButtonClick);
    connect(m_ticketButton, &QPushButton::clicked, this, &RQTrainQueryResultViewController::selectAllTicket);
    connect(m_filterButton, &QPushButton::clicked, this, &RQTrainQueryResultViewController::siftBtnClick);
    m_bottomView = bottom;
    setBottomView(bottom);
}

void RQTrainQueryResultViewController::updataCenterBtnTitle()
{
    if (m_topView)
        m_topView->setDate(m_data->trainDate);
}

void RQTrainQueryResultViewController::setBarsEnabled(bool enabled)
{
    if (m_topView)
        m_topView->setEnabled(enabled);
    if (m_bottomView)
        m_bottomView->setEnabled(enabled);
}

void RQTrainQueryResultViewController::requestTrainDataList()
{
    setTableViewBackgroundViewWithLoadingState(1);
    setBarsEnabled(false);
    // Each request keeps its own number. If request 2 starts while 1 is still under way, the reply
    // to 1 finds m_requestSequence at 2 and is ignored.
    const quint64 sequence = ++m_requestSequence;
    // The reply may come after the screen is gone; the pointer is then null and nothing is
    // touched.
    QPointer<RQTrainQueryResultViewController> self(this);
    RQTrainEntityList::requestTrainListWithTrainData(
        *m_data, this, [self, sequence](bool success, const std::optional<RQTrainEntityList> &list, const RQError &error) {
            if (self && sequence == self->m_requestSequence)
                self->showReply(success ? list : std::nullopt, error);
        });
}

// Raising the number also closes the request just answered: a reply accepted as number 3 leaves 4
// behind, so the same callback coming again is ignored.
void RQTrainQueryResultViewController::showReply(const std::optional<RQTrainEntityList> &list, const RQError &error)
{
    // A reply still under way for an earlier day is dropped.
    ++m_requestSequence;
    m_model.setReply(list);
    if (m_model.entityList) {
        rebuildRows();
    } else {
        // rebuild() is not run on this path, so the list is emptied by hand before the table asks
        // for its number of rows.
        m_model.displayList.clear();
        setTableViewBackgroundViewWithError(error);
        tableView()->reloadData();
    }
    // The bars come back after a failure too, so another day can still be tried.
    setBarsEnabled(true);
}

void RQTrainQueryResultViewController::rebuildRows()
{
    // The panel is asked anew at each rebuild; until it has been opened once there is no
    // predicate.
    m_model.predicate = m_filterView ? m_filterView->predicate() : std::nullopt;
    m_model.rebuild();
    // The state depends on the rebuilt list, so it is picked after rebuild(): 9 when no train is
    // left, 10 when there are rows.
    setTableViewBackgroundViewWithLoadingState(m_model.displayList.isEmpty() ? 9 : 10);
    tableView()->reloadData();
}

// Call this after the new day is in m_data, since both the day bar and the request read it from
// there. The old reply is let go first.
void RQTrainQueryResultViewController::clearAndRequest()
{
    m_model.setReply(std::nullopt);
    tableView()->reloadData();
    updataCenterBtnTitle();
    requestTrainDataList();
}

void RQTrainQueryResultViewController::pressPreviousDay()
{
    // A returned text is the reason for a refusal: it is shown and the present list stays, with no
    // new request.
    if (const auto refused = RQTrainQueryResultModel::stepToPreviousDay(*m_data, serverNow())) {
        RQProgressHUB::showWithText(*refused);
        return;
    }
    clearAndRequest();
}

void RQTrainQueryResultViewController::pressNextDay()
{
    if (const auto refused = RQTrainQueryResultModel::stepToNextDay(*m_data, serverNow())) {
        RQProgressHUB::showWithText(*refused);
        return;
    }
    clearAndRequest();
}

void RQTrainQueryResultViewController::centerDateBtnClick()
{
    if (!navigationController())
        return;
    const auto [first, last] = RQTrainQueryResultModel::calendarRange(*m_data, serverNow(), RQDate::today());
    QVariantMap arguments{
        {QStringLiteral("earliestDate"), first.dateString()},
        {QStringLiteral("latestDate"), last.dateString()},
        {QStringLiteral("title"), QStringLiteral("选择日期")},
    };
    // A rebook opens the calendar without a day already chosen.
    if (!m_data->isRebook())
        arguments.insert(QStringLiteral("beginDate"), m_data->traindate());
    QPointer<RQTrainQueryResultViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments, [self](const QVariant &result) {
        // An empty day means that none came back from the calendar, and the present search stays
        // as it is.
        const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
        if (!self || day.isEmpty())
            return;
        self->m_data->trainDate = RQDate::dateWithDateString(day, QStringLiteral("yyyy-MM-dd"));
        self->clearAndRequest();
    });
}

void RQTrainQueryResultViewController::recommendBtnClick()
{
    // toggleOrder changes the order and returns its title, so the button and the rows cannot
    // disagree.
    m_sortButton->setText(m_model.toggleOrder());
    rebuildRows();
}

void RQTrainQueryResultViewController::gdButtonClick()
{
    // The flag means "all types", the opposite of the button: the first tap on a true flag makes
    // it false and the button checked. setChecked overrides whatever the click itself did to the
    // button.
    m_model.isAllType = !m_model.isAllType;
    m_gdButton->setChecked(!m_model.isAllType);
    rebuildRows();
}

void RQTrainQueryResultViewController::selectAllTicket()
{
    m_model.isAllTicket = !m_model.isAllTicket;
    m_ticketButton->setChecked(!m_model.isAllTicket);
    rebuildRows();
}

RQTrainsFilterView *RQTrainQueryResultViewController::siftBtnClick()
{
    // The panel is made once and shown again later, so it keeps its choices. m_filterData is used
    // only when a panel has to be made.
    if (!m_filterView) {
        m_filterView = new RQTrainsFilterView(m_filterData);
        QPointer<RQTrainQueryResultViewController> self(this);
        m_filterView->setConfirmDelegate([self](RQTrainsFilterView *panel) {
            if (!self)
                return;
            // The rows are always rebuilt from the reply with the panel's test.
            self->m_filterData = panel->dataSource();
            self->rebuildRows();
        });
    }
    // The panel gets the whole reply and not displayList, so trains hidden by the present filter
    // still count for its choices.
    m_filterView->setDataList(m_model.entityList ? m_model.entityList->dataList : QList<TrainEntity>());
    m_filterView->showPanel();
    return m_filterView;
}

void RQTrainQueryResultViewController::chooseTrainAtRow(int row)
{
    if (row < 0 || row >= m_model.displayList.size() || !navigationController())
        return;
    // The train is written into the booking state before the push, because the seat grade screen
    // is given that same state.
    RQTrainQueryResultModel::chooseTrain(*m_data, m_model.displayList.at(row));
    navigationController()->pushViewController(new RQChooseSeatGradeViewController(m_data), true);
}

int RQTrainQueryResultViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_model.displayList.size());
}

BaseTableViewCell *RQTrainQueryResultViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // Rows put away by the last reload or by scrolling are filled again, not made anew.
    auto *cell = qobject_cast<RQTrainQueryCell *>(tableView()->dequeueReusableCellWithIdentifier(QStringLiteral("RQTrainQueryCell")));
    if (!cell)
        cell = new RQTrainQueryCell();
    // A reused cell still carries the name of its former row, so the name is set at every fill.
    cell->setObjectName(QStringLiteral("trainResultRow%1").arg(indexPath.row));
    if (indexPath.row < m_model.displayList.size())
        cell->setEntity(m_model.displayList.at(indexPath.row), m_model.displayTextsAt(indexPath.row));
    return cell;
}

double RQTrainQueryResultViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    // Has to hold the cell's fixed layout, whose lowest labels end at 42 + 22 = 64.
    return 77;
}

void RQTrainQueryResultViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    chooseTrainAtRow(indexPath.row);
}

#include "moc_RQTrainQueryResultViewController.cpp"
