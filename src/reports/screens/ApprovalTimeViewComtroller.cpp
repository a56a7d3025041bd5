/*
 * Runs the approval-time report, three pages that differ only in their tag and share one HUD
 * counter. Loading a page builds the ring, list, labels, filter bar and order switch and then
 * sends the first request; the order switch, a new bill type choice and a return to the page send
 * further ones. An accepted answer is stored, then written into the labels, then turned into rows
 * that the list reads through its data source methods. The bill type choice travels as a
 * notification, so it reaches each loaded page and not just the one where it was made.
 */
#include "ApprovalTimeViewComtroller.h"

#include "ApprovalTimeCell.h"
#include "ApprovalTimeTopViewCell.h"
#include "BaseNavigationController.h"
#include "CircleView.h"
#include "DeviceManager.h"
#include "RQClock.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQHTTPRequestReports.h"
#include "RQMultipleOptionsController.h"
#include "RQNotificationCenter.h"
#include "RQScreen.h"
#include "RQSegmentedControl.h"
#include "RQTableView.h"
#include "ReportHudCounter.h"
#include "ReportPages.h"
#include "SegmentViewController.h"

#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <cmath>

// Only identity and title are set here; the child views stay null until viewDidLoad. Tag 0 is the
// month, 1 the quarter, and other values count as the year.
ApprovalTimeViewComtroller::ApprovalTimeViewComtroller(qint64 tag, std::shared_ptr<ReportHudCounter> hud, QWidget *parent)
    : BaseViewController(parent), m_hud(std::move(hud))
{
    setTag(quint64(tag));
    setObjectName(QStringLiteral("approvalTimePage%1").arg(tag));
    setTitle(tag == 0 ? QStringLiteral("当月") : (tag == 1 ? QStringLiteral("当季") : QStringLiteral("当年")));
}

SegmentViewController *ApprovalTimeViewComtroller::segmentViewController()
{
    // One counter goes to all three pages, so overlapping requests of different pages are counted
    // together.
    auto hud = std::make_shared<ReportHudCounter>();
    QList<BaseViewController *> pages;
    for (qint64 tag = 0; tag < 3; ++tag)
        pages << new ApprovalTimeViewComtroller(tag, hud);
    return ReportPages::segmentContainer(QStringLiteral("approvalTime"), QStringLiteral("审批时效分析"), pages);
}

void ApprovalTimeViewComtroller::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    ReportPages::paintWhite(this);
    setAutoFillBackground(true);
    // The observer holds the page weakly: a call after the page is gone finds a null pointer and
    // does nothing.
    QPointer<ApprovalTimeViewComtroller> self(this);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kApprovaTimeUpdateDimNameNotification),
                                      [self](const RQNotification &note) {
                                          if (self)
                                              self->updateDimName(note.object);
                                      });
    m_bottomOrderType = QStringLiteral("D");
    m_topTimeDim = QStringLiteral("CM");
    // A page without a width yet is laid out for 375, which gives a ring of 200 placed at x 87.
    const int w = width() > 0 ? width() : 375;
    const int d = int(w * 0.5333333333333333);
    // A 315° gauge open at the bottom, empty until the user's figures come.
    m_circleView = new CircleView(QRect((w - d) / 2, 50, d, d), this);
    const double c = m_circleView->circleWidth;
    // Angles are in radians: 1.9635 is 5π/8, or 112.5°. The c / 100 moves only the start, since it
    // cancels out in the end angle, which is 19π/8 (427.5°, the same direction as 67.5°). The gap
    // from 67.5° to 112.5° is therefore 45° wide, centred on 90°.
    m_circleView->bgStartRadian = c / 100 + 1.9634954084936207;
    m_circleView->bgEndRadian = m_circleView->bgStartRadian + 2 * M_PI - M_PI / 4 - c / 100;
    m_circleView->needWholeBackgroundCircle = false;
    // Equal start and end angles make an arc of no length; updateLabelView sets the real ones.
    m_circleView->startRadian = 0;
    m_circleView->endRadian = 0;
    m_circleView->beginAnimation();
    // The ranking's height and the order switch's place are measured on the screen, not the page.
    const QRectF screen = RQScreen::mainScreenBounds();
    // The list ends 169 points above the bottom of the screen: with a height of 667 and a ring of
    // 200 it runs from 270 to 498. A very low screen gives height 0 instead of a negative one.
    setUpTableView(QRect(10, d + 70, w - 20, std::max(0, int(screen.height()) - d - 239)));
    // The order matters: the labels are children of the ring, the order switch is handed to the
    // list, and the answer to requestData writes into all of them, so the request comes last.
    setUpLabelView(d);
    setUpTopView(w);
    setUpBottomView(int(screen.width()), int(screen.height()));
    requestData();
}

void ApprovalTimeViewComtroller::setUpTableView(const QRect &frame)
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
    // There are no rows yet, so this shows an empty list until the first answer.
    m_tableView->reloadData();
}

void ApprovalTimeViewComtroller::setUpLabelView(int d)
{
    // Positions count from the ring's own corner, as the labels are its children. For a diameter
    // of 200 the four centre labels start at y 62, 92, 127 and 144; the rank sits two ring widths
    // above the lower edge, in the gap of the gauge.
    const double c = m_circleView->circleWidth;
    const QColor blue = RQColor::navigationBarColor();
    const QColor grey(0x99, 0x99, 0x99);
    m_topLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("0分"), 24, blue);
    m_topLabel->setGeometry(0, d / 2 - 38, d, 25);
    m_middleLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("/0次"), 24, blue);
    m_middleLabel->setGeometry(0, d / 2 - 8, d, 25);
    m_captionLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("公司平均"), 11, grey);
    m_captionLabel->setGeometry(0, d / 2 + 27, d, 25);
    m_bottomLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("0分/0次"), 11, grey);
    m_bottomLabel->setGeometry(0, d / 2 + 44, d, 25);
    m_rankLabel = ReportPages::ringLabel(m_circleView, QStringLiteral("暂无排名"), 11, grey);
    m_rankLabel->setGeometry(0, int(d - 2 * c), d, int(c) + 4);
}

void ApprovalTimeViewComtroller::setUpTopView(int w)
{
    m_topView = ApprovalTimeTopViewCell::initWithNib(this);
    m_topView->setLineStyle(CommonTableViewCell::LineStyleMargins);
    m_topView->setGeometry(15, 10, w - 30, 35);
    // Mouse events of the bar pass through eventFilter first, which turns a release into opening
    // the chooser.
    m_topView->installEventFilter(this);
    m_topView->show();
    m_topView->raise();
}

void ApprovalTimeViewComtroller::setUpBottomView(int screenWidth, int screenHeight)
{
    m_orderSwitch = new RQSegmentedControl(this);
    m_orderSwitch->setObjectName(QStringLiteral("orderSwitch"));
    m_orderSwitch->insertSegmentWithTitle(QStringLiteral("TOP 10"), 0);
    m_orderSwitch->insertSegmentWithTitle(QStringLiteral("LAST 10"), 1);
    m_orderSwitch->setTintColor(RQColor::navigationBarColor());
    m_orderSwitch->setBackgroundColor(Qt::white);
    // Selected before the signal is connected, so this first choice cannot send a request of its
    // own.
    m_orderSwitch->setSelectedSegmentIndex(0);
    // Higher on the tall screens with a home indicator.
    const int y = DeviceManager::deviceType() == 5 ? screenHeight - 221 : screenHeight - 187;
    // With a height of 667 the switch starts at 480, or at 446 on device type 5, while the list
    // reaches down to 498.
    m_orderSwitch->setGeometry(15, y, screenWidth - 30, 30);
    // The ranking's frame reaches under the switch: its last row scrolls up clear of it.
    m_tableView->keepRowsAbove(m_orderSwitch);
    connect(m_orderSwitch, &RQSegmentedControl::valueChanged, this, [this](int index) {
        // The order has to change before the request, which reads it for its parameters. The rows
        // on show keep their medals until the new answer rebuilds them.
        m_bottomOrderType = index == 0 ? QStringLiteral("D") : QStringLiteral("A");
        requestData();
    });
}

QWidget *ApprovalTimeViewComtroller::billTypeBar() const
{
    return m_topView;
}

QLabel *ApprovalTimeViewComtroller::billTypeLabel() const
{
    // Null until the page has loaded, like the bar itself.
    return m_topView ? m_topView->contentLabel() : nullptr;
}

bool ApprovalTimeViewComtroller::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_topView && event->type() == QEvent::MouseButtonRelease) {
        openBillTypeChooser();
        // Returning true ends the handling here, so the bar does not get the release as well.
        return true;
    }
    return BaseViewController::eventFilter(watched, event);
}

void ApprovalTimeViewComtroller::requestData()
{
    // The period follows from the tag on each request: CM for 0, CS for 1 and CY for the rest.
    // Without a bill type choice an empty text is sent as the filter.
    m_topTimeDim = tag() == 0 ? QStringLiteral("CM") : (tag() == 1 ? QStringLiteral("CS") : QStringLiteral("CY"));
    const QVariantMap parameters = RQHTTPRequestReports::approvalTimeParameters(
        m_bottomOrderType, m_topTimeDim, m_result ? m_result->billTypes : QString(), RQClock::now().date());
    // A new question on this page makes its earlier answers stale.
    if (m_ticket.isRunning())
        m_hud->succeeded();
    const quint64 ticket = m_ticket.begin();
    m_hud->begin(QStringLiteral("请稍候..."), false);
    QPointer<ApprovalTimeViewComtroller> self(this);
    std::shared_ptr<ReportHudCounter> hud = m_hud;
    RQHTTPRequestReports::post(QStringLiteral("queryApprovalAgeingInfoApp"), parameters, this,
                               [self, ticket](bool success, const ResponseData &response, const RQError &error) {
                                   // The page is tested before its ticket, which is a member of
                                   // it. Only the answer to the latest request goes on.
                                   if (!self || !self->m_ticket.finish(ticket))
                                       return;
                                   // When this is false the page keeps the figures and rows it
                                   // had.
                                   if (!ReportPages::takeAnswer(*self->m_hud, success, error.domain()))
                                       return;
                                   // Stored first, because the next two calls read the optional
                                   // without testing it. As late answers were dropped above, the
                                   // order type that reloadRows reads is the one this answer was
                                   // asked with.
                                   self->m_approvals = Approvals::fromResponse(response);
                                   self->updateLabelView();
                                   self->reloadRows();
                                   self->m_hud->succeeded();
                               });
}

void ApprovalTimeViewComtroller::updateLabelView()
{
    // Needs an answer in m_approvals. The company average is written with or without personal
    // figures.
    const Approvals &a = *m_approvals;
    m_middleLabel->setVisible(a.hasPersonnalData);
    m_middleLabel->setText(QStringLiteral("/次"));
    m_topLabel->setText(a.personnalData.personShowTime());
    m_bottomLabel->setText(a.hasCompanyAvgAgeing ? a.companyAvgAgeing.companyShowTime() + QStringLiteral("/次") : QStringLiteral("/次"));
    m_rankLabel->setText(QStringLiteral("第  %1  名").arg(a.place));
    // Without personal figures the texts set above are replaced and the return skips the ring,
    // which is filled only for an answer that has them.
    if (!a.hasPersonnalData) {
        m_topLabel->setText(QStringLiteral("暂无数据"));
        m_rankLabel->setText(QStringLiteral("暂无排名"));
        RQLabelExtension::setTextColor(m_topLabel, QColor(0x99, 0x99, 0x99));
        return;
    }
    // An earlier answer may have left the label grey, so the colour is set again each time.
    RQLabelExtension::setTextColor(m_topLabel, RQColor::navigationBarColor());
    // The arc covers the full 315° whatever the average is; it shows that there are figures, not
    // how large they are.
    m_circleView->startRadian = 1.9634954084936207;
    m_circleView->endRadian = 1.9634954084936207 + 2 * M_PI - M_PI / 4;
    m_circleView->beginAnimation();
}

void ApprovalTimeViewComtroller::reloadRows()
{
    m_rows.clear();
    const bool top = m_bottomOrderType == QLatin1String("D");
    const QList<ApprovalTimeEntity> &ranking = m_approvals->rankList;
    // Twelve approvers in order "D" give ten rows numbered 1 to 10, with medals on the first
    // three. In order "A" the numbers also start at 1, but no row gets a medal.
    for (qsizetype r = 0; r < ranking.size() && r < 10; ++r)
        m_rows.append({top && r < 3, QString::number(r + 1), ranking.at(r).personname, ranking.at(r).personShowTime() + QStringLiteral("/次")});
    m_tableView->reloadData();
}

int ApprovalTimeViewComtroller::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_rows.size());
}

BaseTableViewCell *ApprovalTimeViewComtroller::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    // The cell may have served another row, so everything that differs between rows is set below
    // in both directions, including what is hidden.
    auto *cell = qobject_cast<ApprovalTimeCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("ApprovalTimeCell")));
    if (!cell)
        cell = BaseTableViewCell::xibView<ApprovalTimeCell>();
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    const int r = indexPath.row;
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, r % 2 == 0 ? QColor(245, 245, 245) : QColor(Qt::white));
    cell->setPalette(p);
    // value() gives an empty row for an index out of range, and the const reference keeps that
    // returned copy alive to the end of the method.
    const Row &row = m_rows.value(r);
    // The first three of "TOP 10" wear a medal in place of their number.
    if (row.medal) {
        // Picture names count from zero: the first place uses gold0, the third gold2.
        cell->contentImageView()->setImageName(QStringLiteral("gold%1").arg(r));
        cell->contentImageView()->show();
        cell->contentLabel()->hide();
    } else {
        cell->contentImageView()->setImageName(QString());
        cell->contentImageView()->hide();
        cell->contentLabel()->setText(row.number);
        cell->contentLabel()->show();
    }
    cell->leftLabel()->setText(row.name);
    cell->rightLabel()->setText(row.time);
    return cell;
}

double ApprovalTimeViewComtroller::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 35;
}

void ApprovalTimeViewComtroller::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    didSelectDataAtIndex(indexPath.row);
}

QList<QWidget *> ApprovalTimeViewComtroller::rowWidgets() const
{
    QList<QWidget *> shown;
    // Ends at once while there is no list. Rows for which the list has no cell are left out, so
    // the result can be shorter than rows().
    for (int r = 0; m_tableView && r < m_tableView->numberOfRowsInSection(0); ++r) {
        if (BaseTableViewCell *cell = m_tableView->cellForRowAtIndexPath({0, r}))
            shown << cell;
    }
    return shown;
}

void ApprovalTimeViewComtroller::openBillTypeChooser()
{
    auto *chooser = new RQMultipleOptionsController();
    chooser->setTitle(QStringLiteral("单据名称"));
    chooser->setType(5);
    // The chooser gets the IDs of the last choice, if there was one.
    if (m_result)
        chooser->setSelectedObj(m_result->IDs);
    // The block captures nothing of the page and so does not depend on its lifetime. An empty
    // selection posts nothing and leaves the present filter in place.
    chooser->setBlock([](const QList<MultipleOptionsEntity> &selected) {
        if (selected.isEmpty())
            return;
        MultipleOptionsResult result;
        result.updateDataWithSelectedArr(selected);
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kApprovaTimeUpdateDimNameNotification), QVariant::fromValue(result));
    });
    pushOrDiscard(chooser);
}

void ApprovalTimeViewComtroller::updateDimName(const QVariant &object)
{
    // Anything but a MultipleOptionsResult is ignored, and the filter stays.
    if (!object.canConvert<MultipleOptionsResult>())
        return;
    // Stored before the request, which takes its bill types from here.
    m_result = object.value<MultipleOptionsResult>();
    m_topView->contentLabel()->setText(m_result->names);
    requestData();
}

void ApprovalTimeViewComtroller::segmentViewControllerDidSelectedIndex(SegmentViewController *, quint64 index)
{
    // Each page compares the index with its own tag, so only the chosen one asks again. A page
    // that has not loaded is skipped: its labels and list are still null, and viewDidLoad sends
    // its first request.
    if (index == tag() && isViewLoaded())
        requestData();
}
