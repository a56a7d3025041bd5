#pragma once

#include "BaseNavigationController.h"
#include "BaseView.h"
#include "TripPlanBottomData.h"

#include <QPointer>
#include <functional>

class BaseImageView;
class QLabel;
class QLineEdit;
class QPushButton;

// The footer under a trip plan's nodes or a field-list bill's fields: the approval state
// (opening the approval history), the approver's opinion, a link to the related bill (the
// reimbursement made from a trip, or the red-reversal bill) and the voucher date of a
// red-reversal bill. Rows that do not apply take no room; with none the footer is 0 high.
class TripPlanFooterView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 44;
    static constexpr int kSpacerHeight = 10;

    explicit TripPlanFooterView(QWidget *parent = nullptr);

    const TripPlanBottomData &dataSource() const { return m_dataSource; }
    void setDataSource(const TripPlanBottomData &data) { m_dataSource = data; }
    quint64 mode() const { return m_mode; }
    void setMode(quint64 mode) { m_mode = mode; }
    quint64 displayStyle() const { return m_displayStyle; }
    void setDisplayStyle(quint64 style) { m_displayStyle = style; }
    void setTextDidChangeBlock(std::function<void(const QString &)> block) { m_textDidChangeBlock = std::move(block); }
    BaseNavigationController *navigationController() const { return m_navigationController; }
    void setNavigationController(BaseNavigationController *navigation) { m_navigationController = navigation; }

    void layoutBottomView();

    QWidget *statusRow() const { return m_firstBackgroundView; }
    QPushButton *statusButton() const { return m_firstLeftButton; }
    BaseImageView *statusImageView() const { return m_firstRightImageView; }
    QWidget *opinionRow() const { return m_secondBackgroundView; }
    QLineEdit *opinionField() const { return m_secondMiddleTextFiled; }
    QWidget *relatedBillRow() const { return m_thirdBackgroundView; }
    QPushButton *relatedBillButton() const { return m_thirdBaoxiaoDanhaoButton; }
    QWidget *voucherRow() const { return m_fourBackgroundView; }
    QLabel *voucherLabel() const { return m_fourRightLabel; }

    void pressLookApprovalingButton();
    void pressRelatedBillButton();

private:
    void layoutAllSubviews();
    void openBill(const QString &billId, const QString &billNo);

    TripPlanBottomData m_dataSource;
    quint64 m_mode = 0;
    quint64 m_displayStyle = 0;
    std::function<void(const QString &)> m_textDidChangeBlock;
    QPointer<BaseNavigationController> m_navigationController;
    bool m_relatedIsReversal = false;

    QWidget *m_firstBackgroundView = nullptr;
    QPushButton *m_firstLeftButton = nullptr;
    BaseImageView *m_firstRightImageView = nullptr;
    QWidget *m_secondBackgroundView = nullptr;
    QLabel *m_secondLeftLabel = nullptr;
    QLineEdit *m_secondMiddleTextFiled = nullptr;
    QWidget *m_thirdBackgroundView = nullptr;
    QLabel *m_thirdBaoxiaoDanhaoLeftLabel = nullptr;
    QPushButton *m_thirdBaoxiaoDanhaoButton = nullptr;
    QWidget *m_fourBackgroundView = nullptr;
    QLabel *m_fourLeftLabel = nullptr;
    QLabel *m_fourRightLabel = nullptr;
};
