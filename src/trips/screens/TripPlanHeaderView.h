#pragma once

#include "BaseView.h"
#include "ItineraryEntity.h"

class LayoutLeftRightLabelView;
class QLabel;
class QPushButton;

// The top of the trip plan screen: applicant, bill number, period, reason and amount, with a
// button unfolding the details (advance and delay days, department, the plan's form fields),
// the budget button and the edit button (wired and shown by the screen).
class TripPlanHeaderView : public BaseView
{
    Q_OBJECT
public:
    static constexpr int kMinimumHeight = 110;

    explicit TripPlanHeaderView(QWidget *parent = nullptr);

    const ItineraryEntity &dataSource() const { return m_dataSource; }
    void setDataSource(const ItineraryEntity &plan);
    void pressShowDetailButton();
    bool isShowDetailText() const;

    // The amount as shown: "¥ " and the money format, with "   已超预算" when over budget.
    static QString amountText(const ItineraryEntity &plan);

    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *orderIDLabel() const { return m_orderIDLabel; }
    LayoutLeftRightLabelView *labelView() const { return m_labelView; }
    QPushButton *showDetailButton() const { return m_showDetailButton; }
    QPushButton *budgeButton() const { return m_budgeButton; }
    QPushButton *editButton() const { return m_editButton; }
    // The caption-value rows as shown, in order.
    QList<std::pair<QString, QString>> rows() const;

signals:
    // The header changed its height (details folded or unfolded).
    void heightChanged();

private:
    void updateLabelViewWithEntity(ItineraryEntity &plan);

    ItineraryEntity m_dataSource;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_orderIDLabel = nullptr;
    LayoutLeftRightLabelView *m_labelView = nullptr;
    QPushButton *m_showDetailButton = nullptr;
    QPushButton *m_budgeButton = nullptr;
    QPushButton *m_editButton = nullptr;
};
