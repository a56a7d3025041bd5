/*
 * Shows one page of a loan report: it requests the figures, turns the answer into a ring and rows,
 * and opens the bill list behind a tapped row. viewDidLoad builds the ring, labels and table and
 * then calls requestData, whose answer refills m_rows and goes through updateLabelView. m_loanType
 * decides which request is sent and how a tapped row is read, while the page's tag decides the
 * period. The two pages of a report share one ReportHudCounter, on which requestData counts its
 * requests.
 */
#include "LoanViewController.h"

#include "AnalysisCompanySelectView.h"
#include "BaseNavigationController.h"
#include "CircleView.h"
#include "LoanCell.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQHTTPRequestReports.h"
#include "RQMultipleOptionsController.h"
#include "RQQueryMbillParameter.h"
#include "RQScreen.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "ReportHudCounter.h"
#include "ReportPages.h"
#include "SegmentViewController.h"
#include "UserInfo.h"

#include <QLabel>
#include <QPointer>
#include <cmath>

LoanViewController::LoanViewController(qint64 loanType, qint64 tag, std::shared_ptr<ReportHudCounter> hud, QWidget *parent)
    : BaseViewController(parent), m_loanType(loanType), m_hud(std::move(hud))
{
    // timedim() and the segment callback both read the tag, so it has to match the page's position
    // in the container: 0 for the first page, 1 for the second.
    setTag(quint64(tag));
    setObjectName(QStringLiteral("loanPage%1").arg(tag));
    setTitle(tag == 0 ? QStringLiteral("年度") : QStringLiteral("累积"));
}

SegmentViewController *LoanViewController::segmentViewControllerWithType(qint64 loanType)
{
    auto hud = std::make_shared<ReportHudCounter>();
    auto *year = new LoanViewController(loanType, 0, hud);
    auto *all = new LoanViewController(loanType, 1, hud);
    return ReportPages::segmentContainer(QStringLiteral("loanReport"),
                                         loanType == 1 ? QStringLiteral("员工欠款") : QStringLiteral("个人借款"), {year, all});
}

void LoanViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ReportPages::paintWhite(this);
    setAutoFillBackground(true);
    // A page that has no width yet is laid out for 375, which gives a ring 200 across starting at
    // x = 87.
    const int w = width() > 0 ? width() : 375;
    const int d = int(w * 0.5333333333333333);
    m_circleView = new CircleView(QRect((w - d) / 2, 50, d, d), this);
    setUpLabelView(d);
    // The table's height is measured on the screen's, not the page's.
    const int screenHeight = int(RQScreen::mainScreenBounds().height());
    // The ring ends at d + 50, so the table starts 50 below it. With a width of 375 and a screen
    // 812 high, that is y = 300 and a height of 812 - 200 - 214 = 398.
    setUpTableView(QRect(10, d + 100, w - 20, std::max(0, screenHeight - d - 214)));
    // Comes last because the answer writes to the labels, the ring and the table made above.
    requestData();
}

void LoanViewController::setUpLabelView(int d)
{
    // An empty arc from the top until the figures come.
    m_circleView->startRadian = -M_PI / 2;
    m_circleView->endRadian = -M_PI / 2;
    m_circleView->beginAnimation();
    const QColor grey(0x99, 0x99, 0x99);
    m_topLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("未还款或未冲销金额"), 11, grey);
    m_topLabel->setGeometry(0, d / 2 - 41, d, 25);
    m_middleLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("0  元"), 24, RQColor::navigationBarColor());
    m_middleLabel->setGeometry(0, d / 2 - 15, d, 25);
    m_bottomLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("总借款     0元"), 11, grey);
    m_bottomLabel->setGeometry(0, d / 2 + 30, d, 25);
    const auto user = UserInfo::userInfo();
    m_companyView = new AnalysisCompanySelectView(QRect(15, 15, 300, 25), this);
    m_companyView->setType(QStringLiteral("DEP"));
    m_companyView->setCompanyName(user ? user->depatementName : QString());
    m_companyView->setTapHandler([this](AnalysisCompanySelectView *) { openDepartmentChooser(); });
    // The bar is made for both kinds of report, but only the employee request takes a department,
    // so it is hidden on the personal one.
    m_companyView->setVisible(m_loanType == 1);
}

void LoanViewController::setUpTableView(const QRect &frame)
{
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setGeometry(frame);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setBackgroundColor(Qt::white);
    m_tableView->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    // An empty footer of no height: nothing to scroll into under the last row (a new widget
    // would bring its default 480 points).
    auto *footer = new QWidget();
    footer->resize(0, 0);
    m_tableView->setTableFooterView(footer);
    m_tableView->setDataSource(this);
    m_tableView->setDelegate(this);
    // Measured on the screen, the frame reaches past the page's bottom: the last row scrolls up
    // into sight.
    m_tableView->keepRowsAbove(nullptr);
    m_tableView->reloadData();
}

void LoanViewController::requestData()
{
    const QDate today = RQClock::now().date();
    const bool debts = m_loanType == 1;
    // m_result stays unset until a department has been chosen; the employee request is given an
    // empty id until then.
    const QVariantMap parameters = debts ? RQHTTPRequestReports::companyLoanParameters(timedim(), m_result ? m_result->IDs : QString(), today)
                                         : RQHTTPRequestReports::personLoanParameters(timedim(), today);
    // A request still running is superseded by the new one. Its count is settled here, because a
    // late answer that fails the ticket check below returns without touching the counter.
    if (m_ticket.isRunning())
        m_hud->succeeded();
    const quint64 ticket = m_ticket.begin();
    m_hud->begin(QStringLiteral("请稍候..."), true);
    QPointer<LoanViewController> self(this);
    RQHTTPRequestReports::post(debts ? QStringLiteral("queryEmpDebtInfoApp") : QStringLiteral("queryPersonalLoansInfoApp"), parameters, this,
                               [self, ticket, debts](bool success, const ResponseData &response, const RQError &error) {
                                   // The order matters: the page may be gone when the answer
                                   // comes, so the pointer is tested before the ticket is read
                                   // through it. An answer whose ticket is no longer current is
                                   // dropped, so it cannot overwrite newer figures.
                                   if (!self || !self->m_ticket.finish(ticket))
                                       return;
                                   // On a failure takeAnswer has already lowered the count, so
                                   // succeeded must not be called as well; the rows and the ring
                                   // keep their last figures.
                                   if (!ReportPages::takeAnswer(*self->m_hud, success, error.domain()))
                                       return;
                                   if (debts) {
                                       // If no entity comes out of the answer, a default one takes
                                       // its place and the page is redrawn from that. The entity
                                       // is kept because didSelectDataAtIndex later reads the
                                       // debtor's login name from it.
                                       self->m_companyLoanEntity = BaseEntity::dataWithResponseData<CompanyLoanEntity>(response).value_or(CompanyLoanEntity());
                                       self->m_rows = LoanShowData::loanShowDatasFromCompany(*self->m_companyLoanEntity);
                                       self->updateLabelView(*self->m_companyLoanEntity);
                                   } else {
                                       const PersonalLoanEntity person = BaseEntity::dataWithResponseData<PersonalLoanEntity>(response).value_or(PersonalLoanEntity());
                                       self->m_rows = LoanShowData::loanShowDatasFromPersonal(person);
                                       self->updateLabelView(person);
                                   }
                                   // The table asks for its rows through m_rows, so it is reloaded
                                   // only after they have been replaced.
                                   self->m_tableView->reloadData();
                                   self->m_hud->succeeded();
                               });
}

// Serves both reports, since a CompanyLoanEntity can be passed here too.
void LoanViewController::updateLabelView(const PersonalLoanEntity &entity)
{
    m_ratio = entity.debtRatio();
    m_middleLabel->setText(entity.debt() + QStringLiteral("  元"));
    m_bottomLabel->setText(QStringLiteral("总借款    ") + entity.totalamounts() + QStringLiteral("  元"));
    m_circleView->startRadian = -M_PI / 2;
    // The arc starts at the top and covers the ratio's share of a full turn: 0.25 ends at angle 0,
    // a quarter of the way round.
    m_circleView->endRadian = -M_PI / 2 + 2 * M_PI * m_ratio;
    m_circleView->beginAnimation();
}

int LoanViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_rows.size());
}

BaseTableViewCell *LoanViewController::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<LoanCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("LoanCell")));
    // A new cell is made only when there is none to reuse. A reused one still carries its former
    // row's name, colour and texts, so all of these are set again below.
    if (!cell)
        cell = BaseTableViewCell::xibView<LoanCell>();
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    const int r = indexPath.row;
    cell->setObjectName(QStringLiteral("loanRow%1").arg(r));
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, r % 2 == 0 ? QColor(245, 245, 245) : QColor(Qt::white));
    cell->setPalette(p);
    // value() gives a default entry for a row outside the list, so such a row gets that entry's
    // texts instead of an out-of-range access.
    cell->leftLabel()->setText(m_rows.value(r).leftString);
    cell->rightLabel()->setText(m_rows.value(r).rightString);
    return cell;
}

double LoanViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 35;
}

void LoanViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    didSelectDataAtIndex(indexPath.row);
}

QList<QWidget *> LoanViewController::rowWidgets() const
{
    QList<QWidget *> shown;
    // The pointer is part of the loop condition so that the list is simply empty before the table
    // has been built; rows for which the table returns no cell are left out.
    for (int r = 0; m_tableView && r < m_tableView->numberOfRowsInSection(0); ++r) {
        if (BaseTableViewCell *cell = m_tableView->cellForRowAtIndexPath({0, r}))
            shown << cell;
    }
    return shown;
}

void LoanViewController::didSelectDataAtIndex(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const auto user = UserInfo::userInfo();
    RQQueryMbillParameter parameter;
    parameter.timedim = timedim();
    parameter.year = RQClock::now().date().toString(QStringLiteral("yyyy"));
    // These defaults serve the employee report; the personal branch replaces both the type and the
    // title.
    qint64 listType = 5;
    QString title = QStringLiteral("未还清的借款单");
    QString deptId;
    if (m_loanType == 0) {
        parameter.empid = user ? user->employeeId : QString();
        // The three arrays are read by row, so they must keep the order of the rows made for the
        // personal report, of which there may be at most three. Row 1 gives type 8, the title
        // "已还款的借款单" and repayment "1".
        static const qint64 types[] = {7, 8, 5};
        static const char *const titles[] = {"所有借款单", "已还款的借款单", "未还清的借款单"};
        static const char *const repayments[] = {"0", "1", "2"};
        listType = types[row];
        title = QString::fromUtf8(titles[row]);
        parameter.repayment = QString::fromLatin1(repayments[row]);
    } else {
        // Row n has to stand for debtor n of the entity the rows were built from; a row past the
        // end of that list opens nothing.
        if (!m_companyLoanEntity || row >= m_companyLoanEntity->empDebtInfo.size())
            return;
        parameter.username = m_companyLoanEntity->empDebtInfo.at(row).loginname;
        parameter.repayment = QStringLiteral("2");
        // The chosen department comes first, then the user's own; with neither, the id is empty.
        deptId = m_result && !m_result->IDs.isEmpty() ? m_result->IDs : (user ? user->depatementId : QString());
        parameter.deptid = deptId;
    }
    BaseViewController *list = RQScreenRegistry::makeScreen(RQScreenRegistry::kBillList,
                                                             {{QStringLiteral("type"), listType},
                                                              {QStringLiteral("parameter"), parameter.jsonDictionary().toVariantMap()},
                                                              {QStringLiteral("deptId"), deptId}});
    // The registry may return no screen for the bill list, and the tap then has no effect.
    if (!list)
        return;
    list->setTitle(title);
    pushOrDiscard(list);
}

void LoanViewController::openDepartmentChooser()
{
    const auto user = UserInfo::userInfo();
    auto *chooser = new RQMultipleOptionsController();
    chooser->setTitle(QStringLiteral("选择部门"));
    chooser->setType(9);
    chooser->setSelectedObj(m_result && !m_result->IDs.isEmpty() ? m_result->IDs : (user ? user->depatementId : QString()));
    QPointer<LoanViewController> self(this);
    chooser->setBlock([self](const QList<MultipleOptionsEntity> &selected) {
        if (!self)
            return;
        MultipleOptionsResult result;
        result.updateDataWithSelectedArr(selected);
        self->m_companyView->setCompanyName(result.names);
        // Stored before the request goes out, because requestData reads the chosen IDs from
        // m_result; the other way round it would ask for the previous department.
        self->m_result = result;
        self->requestData();
    });
    pushOrDiscard(chooser);
}

void LoanViewController::segmentViewControllerDidSelectedIndex(SegmentViewController *, quint64 index)
{
    // Each page hears of a switch, so only the one whose tag matches asks again. A page that is
    // not loaded yet is passed over, as its own viewDidLoad sends the first request.
    if (index == tag() && isViewLoaded())
        requestData();
}
