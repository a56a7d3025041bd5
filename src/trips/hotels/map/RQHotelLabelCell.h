#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// The hotel's description, wrapped; "无" without one.
class RQHotelLabelCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQHotelLabelCell(QWidget *parent = nullptr);

    void setText(const QString &text);
    QLabel *label() const { return m_label; }
    // The text's wrapped height in (width − 30), at least 44, plus 30; 44 without a text.
    static double heightForText(const QString &text, int screenWidth);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_label = nullptr;
};
