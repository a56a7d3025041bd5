#pragma once

#include "BaseTableViewController.h"
#include "RQQueryDelegatePersonList.h"
#include "RQScreenRegistry.h"

#include <functional>
#include <optional>

// "申请人员": the user first, then the persons the user may act for in the context (1 bills,
// 2 bookings). A tap hands the person to the block and closes the picker: the user's own row as
// the user is now (department in use), anyone else with the department marked "Y" (else the
// first one) as the department of the bill or trip.
class RQDelegatePersonController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const RQQueryDelegatePerson &person)>;

    // The registry name. Argument "queryType" (the context, 1 when absent); the person tapped is
    // handed back to the opener's result handler (RQScreenRegistry) as resultOfPerson gives it.
    static inline const QString kScreenName = QStringLiteral("RQDelegatePersonController");
    static BaseViewController *makeWithArguments(const QVariantMap &arguments);
    // The arguments makeWithArguments reads.
    static RQScreenRegistry::Arguments screenArguments();
    static void registerScreen();
    // The result handed back: a QVariantMap of the person's JSON form ("id", "name", "deptId",
    // "deptName", "deptList", "billType", "bankInfo");
    // BaseEntity::dataWithJsonDictonary<RQQueryDelegatePerson> reads it back.
    static QVariantMap resultOfPerson(const RQQueryDelegatePerson &person);

    explicit RQDelegatePersonController(quint64 queryType, QWidget *parent = nullptr);

    void setBlock(Block block) { m_block = std::move(block); }
    const std::optional<RQQueryDelegatePersonList> &dataSource() const { return m_dataSource; }
    void requestData();
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    // A row's height: the name wrapped at the screen's width, one line taking 50 points.
    static double heightForName(const QString &name, double screenWidth);
    // The person a tap on the row hands over (see the class comment); none past the list.
    std::optional<RQQueryDelegatePerson> personChosenAtRow(int row) const;

protected:
    void viewDidLoad() override;

private:
    quint64 m_type = 1;
    std::optional<RQQueryDelegatePersonList> m_dataSource;
    Block m_block;
};
