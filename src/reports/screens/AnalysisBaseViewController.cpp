#include "AnalysisBaseViewController.h"

#include "AlertAction.h"
#include "AlertViewController.h"
#include "AnalysisBottomView.h"
#include "AnalysisPeriodRule.h"
#include "AnalysisTopView.h"
#include "BarChartViewController.h"
#include "BaseNavigationController.h"
#include "DeviceManager.h"
#include "ComposingInformation.h"
#include "LineCharViewController.h"
#include "PersonalBudgeInformation.h"
#include "PieChartViewController.h"
#include "RQColor.h"
#include "RQHTTPRequestReports.h"
#include "RQMultipleOptionsController.h"
#include "RQProgressHUB.h"
#include "RQScreen.h"
#include "RQSegmentedControl.h"
#include "RQSubjectChoiceViewController.h"
#include "RQUserDefaults.h"
#include "UserInfo.h"
#include "YearMonthPickerView.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

namespace {

const QString kLoadingText = QStringLiteral("正在加载数据");
int g_transitionMs = 300;

QStringList topTitles(qint64 kind)
{
    if (kind == 0)
        return {QStringLiteral("执行率"), QStringLiteral("实际数"), QStringLiteral("预算数")};
    if (kind == 2)
        return {QStringLiteral("全部"), QStringLiteral("已报销"), QStringLiteral("未报销")};
    return {QStringLiteral("预算数"), QStringLiteral("实际数")};
}

QStringList bottomTitles(qint64 kind)
{
    if (kind == 0 || kind == 2)
        return {QStringLiteral("月度"), QStringLiteral("季度"), QStringLiteral("年度")};
    return {QStringLiteral("月度"), QStringLiteral("年度")};
}

QString screenTitle(qint64 kind)
{
    switch (kind) {
    case 0: return QStringLiteral("预算执行分析");
    case 1: return QStringLiteral("预算构成分析");
    case 2: return QStringLiteral("个人预算分析");
    default: return QString();
    }
}

} // namespace

AnalysisBaseViewController::AnalysisBaseViewController(qint64 chartType, QWidget *parent)
    : BaseViewController(parent), m_chartType(chartType)
{
    setObjectName(QStringLiteral("analysis"));
    if (chartType == 0) {
        auto *line = new LineCharViewController();
        line->setYearsToShow(1);
        m_charts << line;
        for (int i = 1; i <= 2; ++i) {
            auto *bars = new BarChartViewController();
            bars->setDelegate(this);
            m_charts << bars;
        }
    } else {
        const int pages = chartType == 2 ? 3 : 2;
        for (int i = 0; i < pages; ++i) {
            auto *pie = new PieChartViewController(chartType);
            pie->setDelegate(this);
            m_charts << pie;
        }
    }
}

void AnalysisBaseViewController::setTransitionDuration(int ms)
{
    g_transitionMs = ms;
}

AnalysisBaseViewController::~AnalysisBaseViewController()
{
    if (m_periodAlert)
        m_periodAlert->dismiss();
}

void AnalysisBaseViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);
    setUpViews();
    if (m_chartType != 3) {
        m_timeInformation = TimeInformation();
    } else {
        m_bottomSegment->setSelectedSegmentIndex(m_bottomSelectIndex);
        m_topSegment->setSelectedSegmentIndex(m_topSelectIndex);
        for (BaseViewController *chart : std::as_const(m_charts))
            static_cast<PieChartViewController *>(chart)->setDepResult(m_depResult);
        showChart(m_topSelectIndex);
    }
    requestData();
}

void AnalysisBaseViewController::setUpViews()
{
    setTitle(m_chartType == 3 ? m_contentTitle : screenTitle(m_chartType));
    const int w = width() > 0 ? width() : 375;
    auto makeSegment = [this](const QStringList &titles, const QString &name) {
        auto *segment = new RQSegmentedControl(this);
        segment->setObjectName(name);
        for (int i = 0; i < titles.size(); ++i)
            segment->insertSegmentWithTitle(titles.at(i), i);
        segment->setTintColor(RQColor::navigationBarColor());
        segment->setBackgroundColor(Qt::white);
        segment->setSelectedSegmentIndex(0);
        return segment;
    };
    if (m_chartType == 0) {
        m_topView = new AnalysisTopView(w, this);
        m_topView->unitLabel()->hide();
        m_topView->setChooserHandler([this](const QString &type) { openChooser(type); });
        m_topView->setSubjectHandler([this] { openSubjectChooser(); });
        m_bottomView = new AnalysisBottomView(w, this);
        m_bottomView->setSelectHandler([this](qint64 years) {
            if (auto *chart = qobject_cast<BaseChartViewController *>(currentViewController())) {
                chart->setYearsToShow(years);
                chart->reloadData();
            }
        });
    }
    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("analysisContent"));
    for (BaseViewController *chart : std::as_const(m_charts)) {
        chart->setParent(m_contentView);
        chart->hide();
    }
    m_topSegment = makeSegment(topTitles(m_chartType), QStringLiteral("topSegment"));
    m_bottomSegment = makeSegment(bottomTitles(m_chartType), QStringLiteral("bottomSegment"));
    // A tab bar holds its touches while one chart dissolves into the next.
    m_topSegment->installEventFilter(this);
    m_bottomSegment->installEventFilter(this);
    connect(m_topSegment, &RQSegmentedControl::valueChanged, this, [this](int index) { pressTopSegment(index); });
    connect(m_bottomSegment, &RQSegmentedControl::valueChanged, this, [this](int index) { pressBottomSegment(index); });
    layoutViews();
    showChart(m_topSelectIndex);
    if (auto *pie = qobject_cast<PieChartViewController *>(currentViewController()))
        pie->setMode(datePickerMode());
}

void AnalysisBaseViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_contentView)
        layoutViews();
}

void AnalysisBaseViewController::layoutViews()
{
    // Heights are measured on the screen (H), not on the view under the navigation bar: the
    // bottom tabs stand B above the screen's bottom, B higher on the tall screens with a home
    // indicator.
    const int w = width(), h = int(RQScreen::mainScreenBounds().height());
    const int b = DeviceManager::deviceType() == 5 ? 146 : 112;
    m_topSegment->setGeometry(15, 15, w - 30, 30);
    m_bottomSegment->setGeometry(15, h - b, w - 30, 30);
    if (m_chartType == 0) {
        m_topView->setGeometry(0, 45, w, 70);
        m_bottomView->setGeometry(0, h - b - 75, w, 75);
        m_contentView->setGeometry(0, 117, w, std::max(0, h - b - 194));
    } else {
        m_contentView->setGeometry(0, 47, w, std::max(0, h - b - 49));
    }
    for (BaseViewController *chart : std::as_const(m_charts)) {
        chart->setFixedFrame(m_contentView->rect());
        chart->setGeometry(m_contentView->rect());
    }
}

qint64 AnalysisBaseViewController::datePickerMode() const
{
    const int bottom = m_bottomSegment ? m_bottomSegment->selectedSegmentIndex() : m_bottomSelectIndex;
    if (m_chartType == 0 || m_chartType == 2)
        return bottom == 0 ? 0 : (bottom == 1 ? 2 : 1);
    return bottom == 0 ? 0 : 1;
}

void AnalysisBaseViewController::showChart(int index)
{
    if (index < 0 || index >= m_charts.size())
        return;
    m_topSelectIndex = index;
    for (int i = 0; i < m_charts.size(); ++i) {
        BaseViewController *chart = m_charts.at(i);
        if (i == index) {
            chart->setGeometry(m_contentView->rect());
            chart->loadViewIfNeeded();
            chart->show();
            chart->raise();
        } else {
            chart->hide();
        }
    }
}

void AnalysisBaseViewController::pressBottomSegment(int index)
{
    if (qobject_cast<PieChartViewController *>(currentViewController())) {
        requestData();
        return;
    }
    if (m_bottomView)
        m_bottomView->setButtonsEnable(index != 2);
    if (auto *chart = qobject_cast<BaseChartViewController *>(currentViewController())) {
        chart->setMode(datePickerMode());
        chart->reloadData();
    }
}

bool AnalysisBaseViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (m_transition && (watched == m_topSegment || watched == m_bottomSegment)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::KeyPress:
            return true;
        default:
            break;
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

void AnalysisBaseViewController::transitionToChart(int index)
{
    BaseViewController *from = currentViewController();
    if (m_transition) {
        m_transition->stop();
        m_transition->deleteLater();
        m_transition = nullptr;
    }
    if (m_transitionCover) {
        m_transitionCover->hide();
        m_transitionCover->deleteLater();
    }
    // The chart on show, as it looks now, fades out over the new one.
    QPixmap last;
    if (from && from->isVisible() && g_transitionMs > 0 && index != m_topSelectIndex)
        last = from->grab();
    showChart(index);
    if (last.isNull())
        return;
    auto *cover = new QLabel(m_contentView);
    cover->setObjectName(QStringLiteral("transitionCover"));
    cover->setPixmap(last);
    cover->setGeometry(from->geometry());
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *fade = new QGraphicsOpacityEffect(cover);
    fade->setOpacity(1.0);
    cover->setGraphicsEffect(fade);
    cover->show();
    cover->raise();
    auto *animation = new QPropertyAnimation(fade, "opacity", this);
    animation->setDuration(g_transitionMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    m_transition = animation;
    m_transitionCover = cover;
    connect(animation, &QPropertyAnimation::finished, this, [this, animation, cover] {
        cover->hide();
        cover->deleteLater();
        if (m_transition == animation)
            m_transition = nullptr;
        animation->deleteLater();
    });
    animation->start();
}

void AnalysisBaseViewController::pressTopSegment(int index)
{
    auto *previous = qobject_cast<BaseChartViewController *>(currentViewController());
    transitionToChart(index);
    if (auto *pie = qobject_cast<PieChartViewController *>(currentViewController())) {
        pie->setDepResult(m_depResult);
        requestData();
        return;
    }
    if (auto *chart = qobject_cast<BaseChartViewController *>(currentViewController())) {
        m_topView->unitLabel()->setVisible(index != 0);
        chart->setMode(datePickerMode());
        chart->setYearsToShow(previous ? previous->yearsToShow() : 1);
        chart->setShowActualAmount(index == 1);
        chart->setInformation(m_executiveInformation.value_or(ExecutiveInformation()));
    }
}

QString AnalysisBaseViewController::deptIds() const
{
    return m_depResult ? m_depResult->IDs : QString();
}

QString AnalysisBaseViewController::orgIds() const
{
    return m_orgResult ? m_orgResult->IDs : QString();
}

void AnalysisBaseViewController::requestData()
{
    if (m_chartType == 0)
        requestExecution();
    else
        requestPie();
}

void AnalysisBaseViewController::requestExecution()
{
    if (m_executiveInformation && !m_needExecutiveReload)
        return;
    RQProgressHUB::showNoInteractionsLoadingWithText(kLoadingText);
    const quint64 ticket = m_ticket.begin();
    QPointer<BaseViewController> target = currentViewController();
    QPointer<AnalysisBaseViewController> self(this);
    const QVariantMap parameters =
        RQHTTPRequestReports::budgetRateParameters(m_subjectList ? m_subjectList->subjectIds() : QString(), deptIds(), orgIds());
    RQHTTPRequestReports::post(QStringLiteral("queryBudgetRateApp"), parameters, this,
                               [self, ticket, target](bool success, const ResponseData &response, const RQError &error) {
                                   // A reply overtaken by a newer request changes nothing.
                                   if (!self || !self->m_ticket.finish(ticket))
                                       return;
                                   if (!RQProgressHUB::endRequest(success, error))
                                       return;
                                   self->m_needExecutiveReload = false;
                                   self->m_executiveInformation = ExecutiveInformation::fromJson(response.rspData.toObject());
                                   if (auto *chart = qobject_cast<BaseChartViewController *>(target.data()))
                                       chart->setInformation(*self->m_executiveInformation);
                               });
}

void AnalysisBaseViewController::requestPie()
{
    auto *pie = qobject_cast<PieChartViewController *>(currentViewController());
    if (!pie)
        return;
    const qint64 mode = datePickerMode();
    pie->setMode(mode);
    pie->setTimeInformation(m_timeInformation);
    // The new round starts before the old request is cancelled: the cancelled one answers at
    // once, and must find itself stale.
    const quint64 ticket = m_ticket.begin();
    if (m_operation && !m_operation->isFinished())
        m_operation->cancel();
    QPointer<AnalysisBaseViewController> self(this);
    QPointer<PieChartViewController> target(pie);
    const int top = m_topSelectIndex;
    if (m_chartType == 2) {
        const YQMInformation from = mode == 0 ? m_timeInformation.startMonthInfo()
                                              : (mode == 2 ? m_timeInformation.quarterInfo() : m_timeInformation.yearInfo());
        const YQMInformation to = mode == 0 ? m_timeInformation.endMonthInfo() : from;
        pie->updateNoDataTextDescription(false);
        RQProgressHUB::showLoadingWithText(kLoadingText);
        const QVariantMap parameters = RQHTTPRequestReports::budgetPersonParameters(from.fromDateWithInfo(), to.toDateWithInfo(), QString::number(top));
        m_operation = RQHTTPRequestReports::post(
            QStringLiteral("queryBudgetPersonApp"), parameters, this,
            [self, ticket, target, top](bool success, const ResponseData &response, const RQError &error) {
                if (!self || !self->m_ticket.finish(ticket) || !target)
                    return;
                if (!success) {
                    RQProgressHUB::showWithText(error.domain());
                    target->updateNoDataTextDescription(true);
                    return;
                }
                RQProgressHUB::dismiss();
                PersonalBudgeInformation info;
                info.mapJsonDictionary(response.rspData.toObject());
                info.type = top;
                self->m_minYear = info.minYear;
                target->setPersonInformation(info);
                target->updateNoDataTextDescription(info.uiDataArray().isEmpty());
                target->reloadData();
            });
        return;
    }
    const QString year = mode == 0 ? m_timeInformation.startMonthInfo().year : m_timeInformation.yearInfo().year;
    const QString fromMonth = mode == 0 ? m_timeInformation.startMonthInfo().month : QStringLiteral("1");
    const QString toMonth = mode == 0 ? m_timeInformation.endMonthInfo().month : QStringLiteral("12");
    RQProgressHUB::showLoadingWithText(kLoadingText);
    const bool detail = m_chartType == 3;
    const QVariantMap parameters = detail ? RQHTTPRequestReports::budgetCompriseDetailParameters(deptIds(), m_subjectId, year, fromMonth, toMonth)
                                          : RQHTTPRequestReports::budgetCompriseParameters(deptIds(), orgIds(), year, fromMonth, toMonth);
    m_operation = RQHTTPRequestReports::post(
        detail ? QStringLiteral("queryBudgetCompriseInfoApp") : QStringLiteral("queryBudgetCompriseApp"), parameters, this,
        [self, ticket, target, top](bool success, const ResponseData &response, const RQError &error) {
            if (!self || !self->m_ticket.finish(ticket) || !target)
                return;
            if (!RQProgressHUB::endRequest(success, error))
                return;
            ComposingInformation info;
            info.mapJsonDictionary(response.rspData.toObject());
            info.showActual = top == 1;
            self->m_minYear = info.minYear;
            target->setInformation(info);
            // An empty composition (or an empty "其它" drill-down) says so rather than show a blank.
            target->updateNoDataTextDescription(info.uiDataArray().isEmpty());
            target->reloadData();
        });
}

void AnalysisBaseViewController::leftTimeSelectButtonPressed()
{
    openPicker(11, QPair<qint64, qint64>(m_timeInformation.startMonthInfo().year.toLongLong(),
                                         m_timeInformation.startMonthInfo().month.toLongLong()));
}

void AnalysisBaseViewController::rightTimeSelectButtonPressed()
{
    openPicker(22, QPair<qint64, qint64>(m_timeInformation.endMonthInfo().year.toLongLong(),
                                         m_timeInformation.endMonthInfo().month.toLongLong()));
}

void AnalysisBaseViewController::middleTimeSelectButtonPressed()
{
    const qint64 mode = datePickerMode();
    if (mode == 1)
        openPicker(0, QPair<qint64, qint64>(m_timeInformation.yearInfo().year.toLongLong(), 0));
    else if (mode == 2)
        openPicker(0, QPair<qint64, qint64>(m_timeInformation.quarterInfo().year.toLongLong(),
                                            m_timeInformation.quarterInfo().quarter.toLongLong()));
    else
        openPicker(0, std::nullopt);
}

void AnalysisBaseViewController::openPicker(qint64 pickTag, std::optional<QPair<qint64, qint64>> preselect)
{
    auto *picker = new YearMonthPickerView();
    picker->setPickTag(pickTag);
    picker->setMode(datePickerMode());
    picker->setupMinYear(m_minYear, TimeInformation::currentYear());
    if (preselect)
        picker->selectYear(preselect->first, preselect->second);
    QPointer<AnalysisBaseViewController> self(this);
    picker->setSelectHandler([self](YearMonthPickerView *view, const YQMInformation &info) {
        if (self)
            self->yearMonthPickerViewDidSelectInfo(view, info);
    });
    m_picker = picker;
    picker->show();
}

void AnalysisBaseViewController::yearMonthPickerViewDidSelectInfo(YearMonthPickerView *picker, const YQMInformation &info)
{
    TimeInformation time = m_timeInformation;
    const qint64 mode = picker->mode();
    bool isStart = true;
    if (mode == 1) {
        time.setYearInfo(YQMInformation::yearPeriod(info.year));
    } else if (mode == 2) {
        time.setQuarterInfo(YQMInformation::quarterPeriod(info.year, info.quarter));
    } else if (picker->pickTag() == 11) {
        time.setStartMonthInfo(YQMInformation::monthPeriod(info.year, info.month));
    } else {
        time.setEndMonthInfo(YQMInformation::monthPeriod(info.year, info.month));
        isStart = false;
    }
    const QString message = AnalysisPeriodRule::canCommitTimeInfo(mode, time, isStart);
    if (!RQUserDefaults::shouldShowAnalysisTimeAlert() || message.isEmpty()) {
        commitPeriod(time);
        return;
    }
    picker->disMiss();
    // The alert closes itself after five seconds; the period is applied when it closes, and
    // nothing waits for it in between.
    auto committed = std::make_shared<bool>(false);
    QPointer<AnalysisBaseViewController> self(this);
    auto finish = [self, time, committed](bool dontShowAgain) {
        if (*committed)
            return;
        *committed = true;
        if (dontShowAgain)
            RQUserDefaults::setShouldShowAnalysisTimeAlert(false);
        if (!self)
            return;
        if (self->m_alertTimer)
            self->m_alertTimer->stop();
        self->commitPeriod(time);
    };
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("注意"), message,
        {AlertAction::actionWithTitle(QStringLiteral("不再提示"), AlertAction::StylePlain, [finish](AlertAction *) { finish(true); }),
         AlertAction::actionWithTitle(QStringLiteral("知道了"), AlertAction::StylePlain, [finish](AlertAction *) { finish(false); })});
    m_periodAlert = alert;
    if (!m_alertTimer) {
        m_alertTimer = new QTimer(this);
        m_alertTimer->setSingleShot(true);
    }
    m_alertTimer->disconnect();
    connect(m_alertTimer, &QTimer::timeout, this, [this, finish] {
        if (m_periodAlert)
            m_periodAlert->dismiss();
        finish(false);
    });
    m_alertTimer->start(kAlertSeconds * 1000);
    alert->show();
}

void AnalysisBaseViewController::commitPeriod(const TimeInformation &time)
{
    m_timeInformation = time;
    if (auto *pie = qobject_cast<PieChartViewController *>(currentViewController()))
        pie->setTimeInformation(time);
    requestData();
}

void AnalysisBaseViewController::pieChartDidSelectSubjectId(const QString &subjectId, const QString &contentTitle)
{
    auto *detail = new AnalysisBaseViewController(3);
    detail->setSubjectId(subjectId);
    detail->setContentTitle(contentTitle);
    detail->setBottomSelectIndex(m_bottomSegment->selectedSegmentIndex());
    detail->setTopSelectIndex(m_topSelectIndex);
    detail->setTimeInformation(m_timeInformation);
    detail->setDepResult(m_depResult);
    pushOrDiscard(detail);
}

void AnalysisBaseViewController::didGetUnitOfDatas(const QString &unit)
{
    if (m_topView)
        m_topView->unitLabel()->setText(QStringLiteral("单位: %1").arg(unit));
}

void AnalysisBaseViewController::pieChartDidSelectDeptIds(const MultipleOptionsResult &result)
{
    m_depResult = result;
    requestData();
}

void AnalysisBaseViewController::pieChartDidSelect(const MultipleOptionsResult &result, const QString &type)
{
    if (type == QLatin1String("ORG"))
        m_orgResult = result;
    else if (type == QLatin1String("DEP"))
        m_depResult = result;
    requestData();
}

void AnalysisBaseViewController::openSubjectChooser()
{
    auto *chooser = new RQSubjectChoiceViewController(m_subjectList);
    QPointer<AnalysisBaseViewController> self(this);
    chooser->setBlock([self](const RQSubjectChoiceEntityList &list) {
        if (!self)
            return;
        self->m_subjectList = list;
        self->m_topView->selectSubjectButton()->setText(list.nameToShow());
        self->m_needExecutiveReload = true;
        self->requestData();
    });
    pushOrDiscard(chooser);
}

void AnalysisBaseViewController::openChooser(const QString &type)
{
    const bool org = type == QLatin1String("ORG");
    const auto user = UserInfo::userInfo();
    auto *chooser = new RQMultipleOptionsController();
    chooser->setTitle(org ? QStringLiteral("选择机构") : QStringLiteral("选择部门"));
    chooser->setType(org ? 8 : 9);
    const std::optional<MultipleOptionsResult> &current = org ? m_orgResult : m_depResult;
    chooser->setSelectedObj(current && !current->IDs.isEmpty() ? current->IDs
                                                                : (user ? (org ? user->orgId : user->depatementId) : QString()));
    QPointer<AnalysisBaseViewController> self(this);
    chooser->setBlock([self, org](const QList<MultipleOptionsEntity> &selected) {
        if (!self)
            return;
        MultipleOptionsResult result;
        result.updateDataWithSelectedArr(selected);
        if (org) {
            self->m_topView->setOrgName(result.names);
            self->m_orgResult = result;
        } else {
            self->m_topView->setCompanyName(result.names);
            self->m_depResult = result;
        }
        self->m_needExecutiveReload = true;
        self->requestData();
    });
    pushOrDiscard(chooser);
}
