/*
 * Builds a two-column menu of report tiles from the entries that the user's report rights yield,
 * or shows a no-role notice when there are none. viewDidLoad fills m_dataArray and then makes one
 * cell per entry in the same order, so a cell's index is also its entry's index, which the tap
 * handlers and openEntry rely on. layoutGrid places the cells and runs again when the page is
 * resized. A tap goes to openEntry, which logs the visit and pushes the screen chosen by the
 * entry's chartType.
 */
#include "CostSelectViewController.h"

#include "AnalysisBaseViewController.h"
#include "ApprovalTimeViewComtroller.h"
#include "BaseNavigationController.h"
#include "CostSelectCell.h"
#include "LoanViewController.h"
#include "RQTableView.h"
#include "RQWarningView.h"
#include "SegmentViewController.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"


CostSelectViewController::CostSelectViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("costSelect"));
}

QSizeF CostSelectViewController::itemSize(double screenWidth)
{
    // The 90 is made up of the two side insets of 30 and a gap of 30 between the columns: a width
    // of 390 gives tiles of 150 by 179.
    const double w = (screenWidth - 90) / 2;
    return QSizeF(w, w + 29);
}

void CostSelectViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("报表汇总"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    const auto user = UserInfo::userInfo();
    m_dataArray = CostInformation::entriesForRights(user ? user->reportRight : QStringList());
    if (m_dataArray.isEmpty()) {
        m_warningView = new RQWarningView(rect(), this);
        m_warningView->setWarningViewWithLoadingState(RQWarningView::NoRole);
        m_warningView->show();
        // No grid is built on this path, so m_grid and m_collectionView stay null; resizeEvent
        // tests m_grid before it lays anything out.
        return;
    }
    // The grid follows the finger like the application's lists, bouncing at both ends.
    m_collectionView = new RQTableView(this);
    m_collectionView->setObjectName(QStringLiteral("collectionView"));
    m_collectionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setBackgroundColor(Qt::white);
    m_grid = new QWidget();
    m_grid->setObjectName(QStringLiteral("grid"));
    for (int i = 0; i < m_dataArray.size(); ++i) {
        auto *cell = new CostSelectCell(m_grid);
        cell->contentLabel()->setText(m_dataArray.at(i).contentText);
        cell->contentImageView()->setImageName(m_dataArray.at(i).image);
        cell->setObjectName(QStringLiteral("costEntry%1").arg(m_dataArray.at(i).chartType));
        // The index is captured by value, so the order of m_dataArray must not change once the
        // cells exist.
        cell->setTapHandler([this, i] { openEntry(i); });
        m_cells << cell;
    }
    // The grid gets its size before it becomes the list's header.
    layoutGrid();
    m_collectionView->setTableHeaderView(m_grid);
    m_collectionView->reloadData();
}

void CostSelectViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    // Both pointers are null until viewDidLoad has run, and it sets only one of them, so a resize
    // before loading passes through here without effect.
    if (m_warningView)
        m_warningView->setGeometry(rect());
    if (m_grid)
        layoutGrid();
}

void CostSelectViewController::layoutGrid()
{
    // Insets of 30 on every side, two items a row, 18 between rows.
    const QSizeF item = itemSize(width());
    // Comes to 30 at any width, because itemSize leaves out 90 and the side insets take 60 of it.
    const double gap = width() - 60 - 2 * item.width();
    m_collectionView->setGeometry(rect());
    for (int i = 0; i < m_cells.size(); ++i) {
        // Cell 3 lands in row 1, column 1: at width 390 that is x = 30 + 150 + 30 = 210 and y = 30
        // + 179 + 18 = 227.
        const int row = i / 2, column = i % 2;
        m_cells.at(i)->setGeometry(int(30 + column * (item.width() + gap)), int(30 + row * (item.height() + 18)),
                                   int(item.width()), int(item.height()));
    }
    // Rounds up so that an odd last tile still has its row: 5 cells make 3 rows, and at width 390
    // a grid 60 + 3 * 179 + 2 * 18 = 633 high.
    const int rows = int((m_cells.size() + 1) / 2);
    m_grid->resize(width(), int(60 + rows * item.height() + std::max(0, rows - 1) * 18));
    // After a later resize the header is set again, now with its new size; during the first layout
    // the grid is not the header yet and this is skipped.
    if (m_collectionView->tableHeaderView() == m_grid)
        m_collectionView->setTableHeaderView(m_grid);
}

void CostSelectViewController::openEntry(int index)
{
    if (index < 0 || index >= m_dataArray.size())
        return;
    const CostInformation &entry = m_dataArray.at(index);
    struct Visit {
        const char *eventId;
        const char *eventLabel;
        const char *code;
        const char *name;
        const char *description;
    };
    // Keyed by chartType, not by the position in the menu. Kinds 0 to 2 carry an event id and
    // label; the others hold null there, and only the branch for 0 to 2 reads these two fields.
    static const QHash<qint64, Visit> visits{
        {0, {"enter_analyse_execute_budget", "（进入）预算执行分析", "M00004", "APP预算执行分析报表查询", "查询预算执行分析报表"}},
        {1, {"enter_analyse_form_budget", "（进入）预算构成分析", "M00005", "APP预算构成分析报表查询", "查询预算构成分析报表"}},
        {2, {"enter_analyse_personal_budget", "（进入）个人预算分析", "M00006", "APP个人预算分析报表查询", "查询个人预算分析报表"}},
        {6, {nullptr, nullptr, "M00007", "APP审批时效分析报表查询", "查询审批时效分析报表"}},
        {4, {nullptr, nullptr, "M00008", "APP个人借款报表查询", "查询个人借款报表"}},
        {5, {nullptr, nullptr, "M00009", "APP员工借款报表查询", "查询员工借款报表"}},
    };
    // A kind without a record here opens nothing and logs nothing.
    if (!visits.contains(entry.chartType))
        return;
    const Visit visit = visits.value(entry.chartType);
    BaseViewController *screen = nullptr;
    // The lookup above has already ruled out negative kinds and 3, so this means 0, 1 or 2, and
    // the last branch is left with kind 6 alone.
    if (entry.chartType <= 2) {
        ThirdPartyManager::logEventID(QString::fromUtf8(visit.eventId), QString::fromUtf8(visit.eventLabel));
        screen = new AnalysisBaseViewController(entry.chartType);
    } else if (entry.chartType == 4 || entry.chartType == 5) {
        screen = LoanViewController::segmentViewControllerWithType(entry.chartType == 4 ? 0 : 1);
    } else {
        screen = ApprovalTimeViewComtroller::segmentViewController();
    }
    // Logged for every kind that gets this far, so kinds 0 to 2 leave two records for one visit.
    ThirdPartyManager::logEventID(QString::fromUtf8(visit.code), QString::fromUtf8(visit.name), QString::fromUtf8(visit.description), true);
    pushOrDiscard(screen);
}
