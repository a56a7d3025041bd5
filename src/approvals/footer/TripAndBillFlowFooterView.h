#pragma once

#include "BaseNavigationController.h"
#include "BaseTableViewHeaderFooterView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "TripPlanBottomData.h"

#include <functional>
#include <optional>
#include <QList>
#include <QPointer>

class RQTableView;
class TripAndBillFlowCell;

// A trip plan's or bill's workflow in a few rows under its page: the approval state (opening
// the history), the approver's input row, the reimbursement bill made from a trip plan, the
// related red-reversal bill and the voucher date.
class TripAndBillFlowFooterView : public BaseTableViewHeaderFooterView,
                                  public RQTableViewDataSource,
                                  public RQTableViewDelegate
{
    Q_OBJECT
public:
    enum CellType { CellState = 0, CellInput = 1, CellBaoxiao = 2, CellHongchong = 3, CellVoucher = 4 };
    static constexpr double kRowHeight = 44;

    static TripAndBillFlowFooterView *footerViewWithMode(quint64 mode);
    // How long the input row waits before scrolling its table above the keyboard, as a factor.
    static void setDelayScale(double scale);

    quint64 mode() const { return m_mode; }
    void setMode(quint64 mode) { m_mode = mode; }
    const std::optional<TripPlanBottomData> &dataSource() const { return m_dataSource; }
    void setDataSource(const TripPlanBottomData &data);
    void layoutTripAndBillFlowFooterViewWithDataSource(const TripPlanBottomData &data);
    const QList<qint64> &sectionArray() const { return m_sectionArray; }
    RQTableView *tableView() const { return m_tableView; }
    void setTextDidChangeBlock(std::function<void(const QString &)> block) { m_textDidChangeBlock = std::move(block); }
    BaseNavigationController *navigationController() const { return m_navigationController; }
    void setNavigationController(BaseNavigationController *navigation) { m_navigationController = navigation; }

    void addTableCellType(qint64 type);
    qint64 cellTypeAtIndexPath(const RQIndexPath &indexPath) const;
    void updateCellShenpiJili(TripAndBillFlowCell *cell) const;

    void pressLookApprovalingButton();
    void pressBaoxiaoDanhaoButton();
    void pressHongchongDanhaoButton();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    explicit TripAndBillFlowFooterView(QWidget *parent = nullptr);
    void resizeEvent(QResizeEvent *event) override;

private:
    void updateSectionArray();
    void textFieldDidBegin();
    void textFieldDidChange(const QString &text);

    quint64 m_mode = 0;
    std::optional<TripPlanBottomData> m_dataSource;
    QList<qint64> m_sectionArray;
    RQTableView *m_tableView = nullptr;
    std::function<void(const QString &)> m_textDidChangeBlock;
    QPointer<BaseNavigationController> m_navigationController;
};
