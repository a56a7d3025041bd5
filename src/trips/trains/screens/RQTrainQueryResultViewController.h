#pragma once

#include "BaseTableViewController.h"
#include "RQTrainQueryResultModel.h"

#include <QPointer>
#include <memory>

#include <QPushButton>
#include "RQResultTopView.h"
#include "RQTrainsFilterView.h"

// The trains found for the booking state's cities and day ("北京-上海"): the day bar (previous,
// the day with its calendar, next), the rows, and the bar of the order, high-speed only, with
// tickets only and the filter. Works on the search screen's own state, so a day chosen here is
// the search's day; a rebook keeps to its own window of days. A row opens its seat grades.
class RQTrainQueryResultViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQTrainQueryResultViewController");

    explicit RQTrainQueryResultViewController(std::shared_ptr<RQTrainData> data, QWidget *parent = nullptr);
    ~RQTrainQueryResultViewController() override;

    const std::shared_ptr<RQTrainData> &trainData() const { return m_data; }
    const RQTrainQueryResultModel &model() const { return m_model; }
    QPushButton *centerBtn() const { return m_centerBtn; }
    QPushButton *sortButton() const { return m_sortButton; }
    QPushButton *gdButton() const { return m_gdButton; }
    QPushButton *ticketButton() const { return m_ticketButton; }
    QPushButton *filterButton() const { return m_filterButton; }
    RQTrainsFilterView *filterView() const { return m_filterView; }

    void requestTrainDataList();
    // Shows a reply of the train list (none after a failure) with the current order, toggles and filter.
    void showReply(const std::optional<RQTrainEntityList> &list, const RQError &error = RQError());
    void pressPreviousDay();
    void pressNextDay();
    void centerDateBtnClick();
    void recommendBtnClick();
    void gdButtonClick();
    void selectAllTicket();
    RQTrainsFilterView *siftBtnClick();
    void chooseTrainAtRow(int row);

protected:
    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

private:
    void initViews();
    void updataCenterBtnTitle();
    void setBarsEnabled(bool enabled);
    void rebuildRows();
    void clearAndRequest();

    std::shared_ptr<RQTrainData> m_data;
    RQTrainQueryResultModel m_model;
    std::optional<RQTrainsFilter> m_filterData;
    QPointer<RQTrainsFilterView> m_filterView;
    QPointer<RQResultTopView> m_topView;
    QPointer<QWidget> m_bottomView;
    QPointer<QPushButton> m_centerBtn;
    QPointer<QPushButton> m_sortButton;
    QPointer<QPushButton> m_gdButton;
    QPointer<QPushButton> m_ticketButton;
    QPointer<QPushButton> m_filterButton;
    quint64 m_requestSequence = 0;
};
