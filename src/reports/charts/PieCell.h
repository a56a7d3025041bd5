#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A row of the pie's list: the slice's colour square, the subject and its amount.
class PieCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit PieCell(QWidget *parent = nullptr);

    QWidget *colorView() const { return m_colorView; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *numberLabel() const { return m_numberLabel; }
    void setSquareColor(const QColor &color);
    QColor squareColor() const { return m_squareColor; }

protected:
    void layoutSubviews() override;

private:
    QWidget *m_colorView = nullptr;
    QLabel *m_nameLabel = nullptr;
    QLabel *m_numberLabel = nullptr;
    QColor m_squareColor;
};
