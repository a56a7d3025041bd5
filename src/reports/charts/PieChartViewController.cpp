#include "PieChartViewController.h"

#include "AnalysisCompanySelectView.h"
#include "AnalysisTimeView.h"
#include "BaseNavigationController.h"
#include "PieCell.h"
#include "PieChartViewControllerDelegate.h"
#include "RQChartModule.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQMultipleOptionsController.h"
#include "RQQueryMbillParameter.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "ReportUnit.h"
#include "UserInfo.h"

#include <QGraphicsView>
#include <QLabel>
#include <QPointer>
#include <cmath>

namespace {

QString userValue(QString UserInfo::*field)
{
    const auto user = UserInfo::userInfo();
    return user ? (*user).*field : QString();
}

} // namespace

QString PieChartViewController::shareText(double percent)
{
    // At most one decimal: 12.5 %, 12 %.
    QString text = QString::number(std::round(percent * 10) / 10, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text + QStringLiteral(" %");
}

PieChartViewController::PieChartViewController(qint64 chartType, QWidget *parent) : BaseViewController(parent), m_chartType(chartType)
{
    setObjectName(QStringLiteral("pieChart"));
}

QList<QColor> PieChartViewController::palette()
{
    static const QList<QColor> colors{QColor("#cae07b"), QColor("#fe957f"), QColor("#fde47d"), QColor("#7dcbdf"),
                                      QColor("#e37cfa"), QColor("#8a9bff"), QColor("#ef69a3"), QColor("#43ce84"),
                                      QColor("#f7b852"), QColor("#5dc6f1"), QColor("#9459e6"), QColor("#e34b49")};
    return colors;
}

void PieChartViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QPalette p = QWidget::palette();
    p.setColor(QPalette::Window, Qt::white);
    QWidget::setPalette(p);
    setAutoFillBackground(true);
    const int w = width() > 0 ? width() : 375;
    m_orgView = new AnalysisCompanySelectView(QRect(15, 15, 300, 25), this);
    m_orgView->setType(QStringLiteral("ORG"));
    m_orgView->setCompanyName(m_orgResult ? m_orgResult->names : userValue(&UserInfo::orgName));
    m_orgView->setTapHandler([this](AnalysisCompanySelectView *view) { openChooser(view); });
    m_depView = new AnalysisCompanySelectView(QRect(w / 2 - 20, 15, 120, 25), this);
    m_depView->setType(QStringLiteral("DEP"));
    m_depView->setCompanyName(m_depResult ? m_depResult->names : userValue(&UserInfo::depatementName));
    m_depView->setTapHandler([this](AnalysisCompanySelectView *view) { openChooser(view); });
    // Choosers sit in one row: the organisation on the left, the department on the right.
    m_orgView->resize(w / 2 - 40, 25);
    m_orgView->setCompanyName(m_orgView->companyName());
    m_orgView->setVisible(m_chartType != 2);
    m_depView->setVisible(m_chartType != 2);

    m_chartArea = new QWidget(this);
    if (RQChartEngine *engine = RQChartModule::engine())
        m_chartView = engine->createChartView(RQChartEngine::Kind::Pie, RQChartModule::fonts(), m_chartArea);
    m_centerLabel = new QLabel(m_chartArea);
    m_centerLabel->setAlignment(Qt::AlignCenter);
    m_centerLabel->setFont(RQFont::systemFontOfSize(14));
    m_centerLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_noDataLabel = new QLabel(m_chartArea);
    m_noDataLabel->setAlignment(Qt::AlignCenter);
    QPalette np = m_noDataLabel->palette();
    np.setColor(QPalette::WindowText, RQColor::navigationBarColor());
    m_noDataLabel->setPalette(np);
    m_noDataLabel->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_timeView = AnalysisTimeView::analysisTimeViewWithType(0, QRect((w - 205) / 2, 0, 205, 25), this);
    m_timeView->setTapHandler([this](AnalysisTimeView::Tap tap) {
        if (!m_delegate)
            return;
        if (tap == AnalysisTimeView::Left)
            m_delegate->leftTimeSelectButtonPressed();
        else if (tap == AnalysisTimeView::Right)
            m_delegate->rightTimeSelectButtonPressed();
        else
            m_delegate->middleTimeSelectButtonPressed();
    });

    // The list: no separators, nothing under its last row.
    m_tableView = new RQTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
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
    updateNoDataTextDescription(false);
    updateTimeView();
    layoutViews();
    analysisDatas();
}

void PieChartViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_chartArea)
        layoutViews();
}

void PieChartViewController::layoutViews()
{
    const int w = width();
    const int top = m_chartType == 2 ? 5 : 45;
    // Half the screen's view high, whatever sits above it.
    const int pieHeight = height() / 2;
    m_chartArea->setGeometry(0, top, w, pieHeight);
    if (m_chartView)
        m_chartView->setGeometry(0, 0, w, pieHeight);
    m_centerLabel->setGeometry(0, 0, w, pieHeight);
    m_noDataLabel->setGeometry(0, 0, w, pieHeight);
    m_timeView->move((w - 205) / 2, top + pieHeight - 5);
    m_tableView->setGeometry(0, top + pieHeight + 35, w, std::max(0, height() - top - pieHeight - 35));
}

void PieChartViewController::setTimeInformation(const TimeInformation &time)
{
    m_timeInformation = time;
    updateTimeView();
}

void PieChartViewController::updateTimeView()
{
    if (!m_timeView || !m_timeInformation)
        return;
    const TimeInformation &time = *m_timeInformation;
    if (m_mode == 0) {
        m_timeView->setType(0);
        m_timeView->loadLabelStringArray({time.startMonthInfo().monthTitle(), time.endMonthInfo().monthTitle()});
    } else if (m_mode == 2) {
        m_timeView->setType(1);
        m_timeView->loadLabelStringArray({QStringLiteral("%1年Q%2").arg(time.quarterInfo().year, time.quarterInfo().quarter)});
    } else if (m_mode == 1) {
        m_timeView->setType(1);
        m_timeView->loadLabelStringArray({QStringLiteral("%1年").arg(time.yearInfo().year)});
    }
}

void PieChartViewController::setDepResult(const std::optional<MultipleOptionsResult> &result)
{
    m_depResult = result;
    if (m_depView)
        m_depView->setCompanyName(result ? result->names : userValue(&UserInfo::depatementName));
}

void PieChartViewController::setOrgResult(const std::optional<MultipleOptionsResult> &result)
{
    m_orgResult = result;
    if (m_orgView)
        m_orgView->setCompanyName(result ? result->names : userValue(&UserInfo::orgName));
}

void PieChartViewController::updateNoDataTextDescription(bool noData)
{
    m_noDataText = noData ? QStringLiteral("该时间段暂无数据") : QString();
    if (m_noDataLabel)
        m_noDataLabel->setText(m_slices.isEmpty() ? m_noDataText : QString());
}

QString PieChartViewController::noDataText() const
{
    return m_noDataText;
}

QString PieChartViewController::centerText() const
{
    return m_centerLabel && m_holeShown ? m_centerLabel->text() : QString();
}

void PieChartViewController::reloadData()
{
    if (isViewLoaded())
        analysisDatas();
}

void PieChartViewController::analysisDatas()
{
    const bool composition = m_chartType != 2;
    const double total = composition ? m_information.total() : m_personInformation.total();
    const QString sumText = composition ? m_information.uiSum() : m_personInformation.uiSum();
    m_holeShown = total >= 0.01;
    m_centerLabel->setText(m_holeShown ? sumText : QString());

    m_slices.clear();
    m_rows.clear();
    const QList<QColor> colors = palette();
    QList<QPair<QString, double>> sliceItems;
    QList<QString> sliceIds;
    if (composition) {
        for (const ComposingInformationSingle &item : m_information.uiDataArray())
            sliceItems.append({item.dimaccountname, item.uiSum});
    } else {
        for (const PersonalBudgeSingleInformation &item : m_personInformation.uiDataArray())
            sliceItems.append({item.dimaccountname, item.asum});
    }
    double sliceSum = 0;
    for (const auto &item : sliceItems)
        sliceSum += item.second;
    RQChartEngine::Pie pie;
    // One data set; its values read as shares of the whole, one decimal and " %".
    pie.label = QStringLiteral("y轴显示");
    pie.hole = m_holeShown ? 0.58 : 0.0;
    pie.transparentCircle = m_holeShown ? 0.61 : 0.0;
    pie.valueColor = Qt::black;
    pie.animationMs = RQChartModule::animationMs(1400);
    pie.easing = QEasingCurve::OutBack;
    for (qsizetype i = 0; i < sliceItems.size(); ++i) {
        const QColor color = colors.at(i % colors.size());
        m_slices.append({sliceItems.at(i).first, sliceItems.at(i).second, color});
        const double share = sliceSum > 0 ? sliceItems.at(i).second / sliceSum * 100 : 0;
        pie.slices.append({shareText(share), sliceItems.at(i).second, color, true});
    }
    RQChartEngine::Fonts faces = RQChartModule::fonts();
    faces.values = RQFont::systemLightFontOfSize(11);
    if (RQChartEngine *engine = m_chartView ? RQChartModule::engine() : nullptr)
        engine->setPie(m_chartView, pie, faces);
    // List rows: composition slices then the small subjects; personal budget its slices.
    if (composition) {
        const QList<ComposingInformationSingle> big = m_information.uiDataArray();
        QList<ComposingInformationSingle> all = big;
        all += m_information.uiDataArrayAddition();
        for (qsizetype r = 0; r < all.size(); ++r) {
            const ComposingInformationSingle &item = all.at(r);
            const QString id = item.dimaccountid == QLatin1String("0") ? m_information.subjectids() : item.dimaccountid;
            m_rows.append({item.dimaccountname, ReportUnit::listAmountText(item.uiSum),
                           r < big.size() ? colors.at(r % colors.size()) : QColor(Qt::transparent), id});
        }
    } else {
        const QList<PersonalBudgeSingleInformation> items = m_personInformation.uiDataArrayAddition();
        const double whole = m_personInformation.total();
        for (qsizetype r = 0; r < items.size(); ++r) {
            const PersonalBudgeSingleInformation &item = items.at(r);
            const bool small = whole == 0 || item.asum / whole < 0.01;
            m_rows.append({item.dimaccountname, ReportUnit::listAmountText(item.asum),
                           small ? QColor(Qt::transparent) : colors.at(r % colors.size()), item.dimaccountid});
        }
    }
    m_tableView->reloadData();
    if (m_slices.isEmpty())
        m_noDataLabel->setText(m_noDataText);
    else
        m_noDataLabel->setText(m_chartView ? QString() : RQChartModule::UnavailableText);
}

int PieChartViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_rows.size());
}

BaseTableViewCell *PieChartViewController::tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath)
{
    auto *cell = qobject_cast<PieCell *>(tableView->dequeueReusableCellWithIdentifier(QStringLiteral("PieCell")));
    if (!cell)
        cell = BaseTableViewCell::xibView<PieCell>();
    cell->setSelectionStyle(BaseTableViewCell::SelectionStyleNone);
    const int r = indexPath.row;
    QPalette p = cell->palette();
    p.setColor(QPalette::Window, r % 2 == 0 ? QColor(245, 245, 245) : QColor(Qt::white));
    cell->setPalette(p);
    const Row &row = m_rows.value(r);
    cell->setSquareColor(row.color);
    cell->nameLabel()->setText(row.name);
    cell->numberLabel()->setText(row.amount);
    return cell;
}

double PieChartViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 30;
}

void PieChartViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    didSelectDataAtIndex(indexPath.row);
}

QList<PieCell *> PieChartViewController::cells() const
{
    QList<PieCell *> shown;
    for (int r = 0; m_tableView && r < m_tableView->numberOfRowsInSection(0); ++r) {
        if (auto *cell = qobject_cast<PieCell *>(m_tableView->cellForRowAtIndexPath({0, r})))
            shown << cell;
    }
    return shown;
}

void PieChartViewController::didSelectDataAtIndex(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    const Row &item = m_rows.at(row);
    if (m_chartType == 1) {
        if (m_delegate)
            m_delegate->pieChartDidSelectSubjectId(item.subjectId, item.name);
        return;
    }
    RQQueryMbillParameter parameter;
    QString deptId = userValue(&UserInfo::depatementId);
    qint64 listType = 4;
    if (m_chartType == 3) {
        if (!m_delegate || !m_delegate->detailCanSelect())
            return;
        listType = 3;
        if (m_depResult && !m_depResult->IDs.isEmpty())
            deptId = m_depResult->IDs;
        parameter.subjectid = item.subjectId;
    } else {
        parameter.subjectid = item.subjectId;
        parameter.reimburse = QString::number(m_delegate ? m_delegate->parentTopSelectIndex() : 0);
    }
    parameter.deptid = deptId;
    RQScreenRegistry::pushScreen(navigationController(), RQScreenRegistry::kBillList,
                                 {{QStringLiteral("type"), listType},
                                  {QStringLiteral("parameter"), parameter.jsonDictionary().toVariantMap()},
                                  {QStringLiteral("deptId"), deptId}});
}

void PieChartViewController::openChooser(AnalysisCompanySelectView *view)
{
    const bool org = view->type() == QLatin1String("ORG");
    auto *chooser = new RQMultipleOptionsController();
    chooser->setTitle(org ? QStringLiteral("选择机构") : QStringLiteral("选择部门"));
    chooser->setType(org ? 8 : 9);
    const std::optional<MultipleOptionsResult> &current = org ? m_orgResult : m_depResult;
    chooser->setSelectedObj(current && !current->IDs.isEmpty() ? current->IDs
                                                                : userValue(org ? &UserInfo::orgId : &UserInfo::depatementId));
    QPointer<PieChartViewController> self(this);
    const QString type = view->type();
    chooser->setBlock([self, org, type](const QList<MultipleOptionsEntity> &selected) {
        if (!self)
            return;
        MultipleOptionsResult result;
        result.updateDataWithSelectedArr(selected);
        if (org)
            self->setOrgResult(result);
        else
            self->setDepResult(result);
        if (self->m_delegate)
            self->m_delegate->pieChartDidSelect(result, type);
    });
    pushOrDiscard(chooser);
}
