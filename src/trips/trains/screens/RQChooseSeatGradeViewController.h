#pragma once

#include "BaseTableViewController.h"
#include "RQTrainData.h"

#include <QPointer>
#include <memory>

#include "RQChooseSeatGradeHead.h"


// "选择车票": the chosen train with its seat offers. Booking an offer refuses a rebook onto the
// same train, day and seat; a new booking first asks for trip plans overlapping the train's days
// and offers to put the ticket into one ("放入已存在的行程规划单"); then the order form opens.
class RQChooseSeatGradeViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQChooseSeatGradeViewController");

    explicit RQChooseSeatGradeViewController(std::shared_ptr<RQTrainData> data, QWidget *parent = nullptr);

    const std::shared_ptr<RQTrainData> &trainData() const { return m_data; }
    RQChooseSeatGradeHead *headView() const { return m_head; }

    void bookBtnClick(int row);
    void tripTimeBudget();
    void chooseTripWithPushController();

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;

private:
    void pushConfirm(const RQTrainData &state, BaseViewController *replacing = nullptr);
    QList<RQTrainInfo> offers() const;

    std::shared_ptr<RQTrainData> m_data;
    QPointer<RQChooseSeatGradeHead> m_head;
};
