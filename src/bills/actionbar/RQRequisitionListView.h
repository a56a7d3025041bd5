#pragma once

#include "BaseView.h"
#include "RQAlertView.h"

#include <functional>
#include <QPointer>

class QLabel;
class QPushButton;

// A small popup over the window with a requisition's remark, item, applied amount and
// available amount, filled by the caller, and one close button.
class RQRequisitionListView : public BaseView
{
    Q_OBJECT
public:
    explicit RQRequisitionListView(QWidget *parent = nullptr);

    QLabel *memoLabel() const { return m_memoLabel; }
    QLabel *itemLabel() const { return m_itemLabel; }
    QLabel *applyAmountLabel() const { return m_applyAmountLabel; }
    QLabel *availableAmountLabel() const { return m_availableAmountLabel; }
    QPushButton *bottomButton() const { return m_bottomButton; }
    RQAlertView *alertView() const { return m_alertView; }

    // Shows the popup in a new alert container; the block runs when it is closed.
    void showWithBlock(std::function<void()> block);
    void pressCloseButton();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<void()> m_block;
    QPointer<RQAlertView> m_alertView;
    QLabel *m_memoLabel = nullptr;
    QLabel *m_itemLabel = nullptr;
    QLabel *m_applyAmountLabel = nullptr;
    QLabel *m_availableAmountLabel = nullptr;
    QPushButton *m_bottomButton = nullptr;
};
