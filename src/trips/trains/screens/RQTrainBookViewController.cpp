#include "RQTrainBookViewController.h"

#include "BaseNavigationController.h"
#include "RQCalendarViewController.h"
#include "RQCityViewController.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQServerTime.h"
#include "RQTableView.h"
#include "RQTrainChooseCityCell.h"
#include "RQTrainChooseDateCell.h"
#include "RQTrainCityHistoryBottomView.h"
#include "RQTrainQueryResultModel.h"
#include "RQTrainQueryResultViewController.h"
#include "RQTrainTypeCell.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

RQScreenRegistry::Arguments RQTrainBookViewController::screenArguments()
{
    return {RQScreenRegistry::Argument::of<std::shared_ptr<RQTrainData>>("trainData")};
}

RQTrainBookViewController::RQTrainBookViewController(const std::optional<RQTrainData> &given, QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(kScreenName);
    setTitle(QStringLiteral("火车票预订"));
    if (auto model = RQTrainSearchModel::modelWithTrainData(given, RQDate::today())) {
        m_model = std::make_shared<RQTrainSearchModel>(std::move(*model));
        // The result list works on this very state, so a day changed there shows here.
        m_data = std::shared_ptr<RQTrainData>(m_model, &m_model->trainData);
    }
}

void RQTrainBookViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (!m_model) {
        // A ticket naming a city the train list does not know cannot be changed here.
        RQProgressHUB::showWithText(QStringLiteral("数据有误"));
        QPointer<RQTrainBookViewController> self(this);
        QTimer::singleShot(0, this, [self] {
            if (self && self->navigationController())
                self->navigationController()->popViewControllerAnimated(true);
        });
        return;
    }
    m_footView = new RQTrainCityHistoryBottomView();
    m_footView->resize(width() > 0 ? width() : 375, m_footView->height());
    QPointer<RQTrainBookViewController> self(this);
    m_footView->setObtainHistoryCityEnity([self](const RQTrainHistoryCityEntity &entry) {
        if (self)
            self->obtainHistoryCityEnity(entry);
    });
    m_footView->setPressSearchButton([self] {
        if (self)
            self->pressSearchButton();
    });
    m_footView->setHistoryCityHidden(!m_model->changeCityEnable());
    tableView()->setTableFooterView(m_footView);
    m_footView->requestHistory();
}

void RQTrainBookViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    reloadUIData();
}

void RQTrainBookViewController::reloadUIData()
{
    if (tableView())
        tableView()->reloadData();
}

int RQTrainBookViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_model ? 3 : 0;
}

double RQTrainBookViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    return indexPath.row == CityRow ? 85 : 55;
}

BaseTableViewCell *RQTrainBookViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    QPointer<RQTrainBookViewController> self(this);
    switch (indexPath.row) {
    case CityRow: {
        auto *cell = new RQTrainChooseCityCell();
        cell->setObjectName(QStringLiteral("trainCityCell"));
        cell->setFromCity(m_data->fromCityEntity.name, m_data->toCityEntity.name);
        cell->fromCityBtn()->setEnabled(m_model->fromCityEnable);
        cell->toCityBtn()->setEnabled(m_model->toCityEnable);
        cell->setSwapAllowed(m_model->changeCityEnable());
        cell->setFromCityBtnRp([self] {
            if (self)
                self->changeFromCity();
        });
        cell->setToCityBtnRp([self] {
            if (self)
                self->changeToCity();
        });
        QPointer<RQTrainChooseCityCell> shown(cell);
        cell->setChangeCityBtnRp(
            [self] {
                if (self)
                    self->switchFromCityAndToCity();
            },
            [self, shown] {
                if (self && shown)
                    shown->setFromCity(self->m_data->fromCityEntity.name, self->m_data->toCityEntity.name);
            });
        m_cityCell = cell;
        return cell;
    }
    case DayRow: {
        auto *cell = new RQTrainChooseDateCell();
        cell->setObjectName(QStringLiteral("trainDateCell"));
        cell->setDate(RQDate::dateWithDateString(m_data->traindate(), QStringLiteral("yyyy-MM-dd")), RQDate::today());
        return cell;
    }
    default: {
        auto *cell = new RQTrainTypeCell();
        cell->setObjectName(QStringLiteral("trainTypeCell"));
        {
            const QSignalBlocker blocker(cell->typeSwitch());
            cell->typeSwitch()->setChecked(m_data->gdtype == QLatin1String("1"));
        }
        cell->switchResponse([self](bool on) {
            if (self)
                self->m_data->gdtype = on ? QStringLiteral("1") : QStringLiteral("0");
        });
        return cell;
    }
    }
}

void RQTrainBookViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row == DayRow)
        chooseDay();
}

bool RQTrainBookViewController::chooseCity(const RQCityEntity &city, bool isFromCity)
{
    if (!m_model)
        return false;
    const auto refused = isFromCity ? m_model->chooseFromCity(city) : m_model->chooseToCity(city);
    if (refused) {
        RQProgressHUB::showWithText(*refused);
        return false;
    }
    reloadUIData();
    return true;
}

void RQTrainBookViewController::changeFromCity()
{
    if (m_model && m_model->fromCityEnable)
        openCityPicker(true);
}

void RQTrainBookViewController::changeToCity()
{
    if (m_model && m_model->toCityEnable)
        openCityPicker(false);
}

void RQTrainBookViewController::openCityPicker(bool isFromCity)
{
    QPointer<RQTrainBookViewController> self(this);
    RQCityViewController::pushCityPicker(navigationController(),
                                         {{QStringLiteral("cityType"), quint64(RQCityTypeTrain)},
                                          {QStringLiteral("cityStyle"), quint64(RQCityStyleChinaIn)}},
                                         [self, isFromCity](const RQCityEntity &city) {
                                             if (self)
                                                 self->chooseCity(city, isFromCity);
                                         });
}

void RQTrainBookViewController::switchFromCityAndToCity()
{
    if (m_model && m_model->changeCityEnable())
        m_model->switchFromCityAndToCity();
}

void RQTrainBookViewController::obtainHistoryCityEnity(const RQTrainHistoryCityEntity &entry)
{
    if (!m_model || !m_model->changeCityEnable())
        return;
    m_model->obtainHistoryCityEnity(entry);
    reloadUIData();
}

void RQTrainBookViewController::chooseDay()
{
    if (!m_model || !navigationController())
        return;
    const RQDate serverNow = RQDate::dateWithDate(RQServerTime::currentTime());
    auto [first, last] = RQTrainQueryResultModel::calendarRange(*m_data, serverNow, RQDate::today());
    // The form's own calendar holds 365 days from today; the result list's runs one day longer.
    if (!m_data->isRebook())
        last = first.nextDays(364);
    QVariantMap arguments{
        {QStringLiteral("earliestDate"), first.dateString()},
        {QStringLiteral("latestDate"), last.dateString()},
        {QStringLiteral("title"), QStringLiteral("出发日期")},
    };
    // A rebook preselects no day.
    if (!m_data->isRebook())
        arguments.insert(QStringLiteral("beginDate"), m_data->traindate());
    QPointer<RQTrainBookViewController> self(this);
    RQScreenRegistry::pushScreen(navigationController(), RQCalendarViewController::kScreenName, arguments, [self](const QVariant &result) {
        const QString day = result.toMap().value(QStringLiteral("beginDate")).toString();
        if (!self || day.isEmpty())
            return;
        self->m_data->trainDate = RQDate::dateWithDateString(day, QStringLiteral("yyyy-MM-dd"));
        self->reloadUIData();
    });
}

void RQTrainBookViewController::pressSearchButton()
{
    if (!m_model || !navigationController())
        return;
    m_model->storeLastCities();
    navigationController()->pushViewController(new RQTrainQueryResultViewController(m_data), true);
}

#include "moc_RQTrainBookViewController.cpp"
