#pragma once

#include "BaseTableViewController.h"
#include "ItineraryEntity.h"

#include <QPointer>
#include <functional>

#include <QPlainTextEdit>


// Changes a trip plan's dates and trip reason. The change is kept on the device (the local
// plan's row, or the local edit of a server plan) and reaches the server with the plan's next
// submission; the edited plan goes back to the caller only once it was stored.
class RQEditTripPlanViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    enum CellType { BeginDate = 0, EndDate = 1, Reason = 2 };
    static constexpr int kMaxMemoLength = 100;

    explicit RQEditTripPlanViewController(QWidget *parent = nullptr);

    const ItineraryEntity &dataSource() const { return m_dataSource; }
    void setDataSource(const ItineraryEntity &plan);
    void setDismissBlock(std::function<void(const ItineraryEntity &)> block) { m_dismissBlock = std::move(block); }
    QList<qint64> cellTypeArray() const { return m_cellTypeArray; }
    // The reason row's text view, while the row is shown.
    QPlainTextEdit *reasonView() const { return m_reasonView; }

    void pressOKButton();
    // The reason row tells every change of its text: it is the plan's reason.
    void textViewDidChange(const QString &text);
    // Sets a date as the calendar hands it back (row kind 0 or 1).
    void chooseDate(qint64 type, const RQDate &date);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void openCalendar(qint64 type);
    std::optional<RQError> store();

    ItineraryEntity m_dataSource;
    std::function<void(const ItineraryEntity &)> m_dismissBlock;
    QList<qint64> m_cellTypeArray;
    QPointer<QPlainTextEdit> m_reasonView;
};
