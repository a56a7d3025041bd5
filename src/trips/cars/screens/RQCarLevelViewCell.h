#pragma once

#include "BaseTableViewCell.h"
#include "RQCarSelectEntityList.h"

class QLabel;
class QPushButton;

// The car classes on the booking form: "车费预估" with the chosen class's price over a row of four
// class buttons (economy, comfort, business, luxury), only the city's offered ones enabled. The
// form connects the buttons and the top button itself.
class RQCarLevelViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCarLevelViewCell(QWidget *parent = nullptr);

    // Disables all four, then enables those of the list's classes 1, 2, 3 and 5.
    void updateUIWithCarSelectEntityList(const RQCarSelectEntityList &list);
    void economyCarClick();
    void cosyCarClick();
    void commerceCarClick();
    void luxuryCarClick();
    // The button of a class number ("1", "2", "3", "5"), or null.
    QPushButton *buttonForTypeId(const QString &typeId) const;

    QLabel *priceLabel() const { return m_priceLabel; }
    // The "›" of the fare rules, hidden by the form while no classes are known.
    QLabel *arrowImageView() const { return m_arrowImageView; }
    QPushButton *topBtn() const { return m_topBtn; }
    QPushButton *economyCarBtn() const { return m_economyCarBtn; }
    QPushButton *cosyCarBtn() const { return m_cosyCarBtn; }
    QPushButton *commerceCarBtn() const { return m_commerceCarBtn; }
    QPushButton *luxuryCarBtn() const { return m_luxuryCarBtn; }
    // Whether the arrow under a button shows (its class is the chosen one).
    bool isArrowShown(QPushButton *button) const;

    static constexpr int kHeight = 110;

protected:
    void layoutSubviews() override;

private:
    void choose(QPushButton *chosen);

    QLabel *m_wordLabel = nullptr;
    QLabel *m_symbolLabel = nullptr;
    QLabel *m_priceLabel = nullptr;
    QLabel *m_arrowImageView = nullptr;
    QPushButton *m_topBtn = nullptr;
    QWidget *m_centerDivLine = nullptr;
    QPushButton *m_economyCarBtn = nullptr;
    QPushButton *m_cosyCarBtn = nullptr;
    QPushButton *m_commerceCarBtn = nullptr;
    QPushButton *m_luxuryCarBtn = nullptr;
    QList<QPushButton *> m_buttons;
    QList<QLabel *> m_arrows;
};
