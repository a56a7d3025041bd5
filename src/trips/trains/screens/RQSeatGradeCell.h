#pragma once

#include "BaseTableViewCell.h"
#include "RQTrainInfo.h"

#include <QPointer>

#include <QLabel>
#include <QPushButton>

// One seat offer of the chosen train: its class, price, tickets left and the book button,
// which does not react when no ticket is left.
class RQSeatGradeCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQSeatGradeCell(QWidget *parent = nullptr);

    void setTrainSeatInfo(const RQTrainInfo &offer);
    QLabel *gradeNameLabel() const { return m_gradeNameLabel; }
    QLabel *leftCountLabel() const { return m_leftCountLabel; }
    QLabel *priceLabel() const { return m_priceLabel; }
    QPushButton *bookBtn() const { return m_bookBtn; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_gradeNameLabel;
    QPointer<QLabel> m_leftCountLabel;
    QPointer<QLabel> m_priceLabel;
    QPointer<QPushButton> m_bookBtn;
};
