#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A row of the car form: its picture and head ("乘 车 人" with "icon_head", "时    间" with
// "icon_time", …) and its value, or the prompt in grey while there is none.
class RQCarRentCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCarRentCell(QWidget *parent = nullptr);

    void setHead(const QString &head, const QString &imageName = QString());
    void setValue(const QString &value, const QString &placeholder = QString());
    QLabel *headLabel() const { return m_headLabel; }
    QLabel *headImageView() const { return m_headImageView; }
    QLabel *descLabel() const { return m_descLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headImageView = nullptr;
    QLabel *m_headLabel = nullptr;
    QLabel *m_descLabel = nullptr;
    QLabel *m_arrowImageView = nullptr;
};
