#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A row of the fast-car form: the title on the left, the value and, for rows that open
// something, an arrow on the right.
class RQDDCarCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQDDCarCell(QWidget *parent = nullptr);

    QLabel *headTitleLabel() const { return m_headTitleLabel; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *rightImageView() const { return m_rightImageView; }

    // What the second version's row shares: the title on the left, the arrow on the right.
    static QLabel *makeHeadTitleLabel(QWidget *cell);
    static QLabel *makeArrowView(QWidget *cell);
    static void placeTitleAndArrow(QWidget *cell, QLabel *title, QLabel *arrow);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headTitleLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_rightImageView = nullptr;
};
