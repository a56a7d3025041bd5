#pragma once

#include "BaseTableViewController.h"
#include "RQCarData.h"

#include <functional>

class RQReasonTextViewCell;

// "确认信息": the trip reason and dates of the plan a booked car goes into. For a new plan
// (type 0) "确定" checks the reason, runs the booking rules, stores the plan with its car and
// opens it; for a car already in a plan the edited data go back to the booking form.
class RQCarTripOrderViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kNoReasonText = QStringLiteral("请填写出差事由");
    static inline const QString kLongReasonText = QStringLiteral("出差事由不能超过100字!");
    static constexpr int kMaxReasonLength = 100;

    enum Row { Reason = 0, BeginDate = 1, EndDate = 2 };

    explicit RQCarTripOrderViewController(QWidget *parent = nullptr);

    const RQCarData &dataSource() const { return m_data; }
    void setDataSource(const RQCarData &data);
    quint64 type() const { return m_type; }
    void setType(quint64 type) { m_type = type; }
    // The edited data handed back to the booking form for a car already in a plan.
    void setEditedBlock(std::function<void(const RQCarData &)> block) { m_editedBlock = std::move(block); }

    class RQButton *confirmButton() const;
    void setReason(const QString &reason);
    void confirmBtnClick();
    // The message of the first wrong input; empty when the form may go on.
    static QString checkInputData(const ItineraryEntity &trip);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void initDatas();
    void completeNewTripData();

    RQCarData m_data;
    quint64 m_type = 0;
    std::function<void(const RQCarData &)> m_editedBlock;
};
