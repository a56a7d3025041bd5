#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A row of the city picker: the city's name on the left, its code on the right while searching.
class RQCityCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCityCell(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_leftLabel = nullptr;
    QLabel *m_rightLabel = nullptr;
};
