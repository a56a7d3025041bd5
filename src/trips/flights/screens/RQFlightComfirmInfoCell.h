#pragma once

#include "BaseTableViewCell.h"

#include <QLineEdit>
#include <QPointer>

// A plain form row of the booking confirmations: a title and a value that only displays.
class RQFlightComfirmInfoCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQFlightComfirmInfoCell(QWidget *parent = nullptr);

    QLabel *leftLabel() const { return m_leftLabel; }
    QLineEdit *rightTextField() const { return m_rightTextField; }
    QLabel *rightLabel() const { return m_rightLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_leftLabel;
    QPointer<QLineEdit> m_rightTextField;
    QPointer<QLabel> m_rightLabel;
};
