#pragma once

#include "BaseTableViewCell.h"

class XKeyboardTextField;

// A row of the new contact form: caption on the left (every caption starts at the rows' left
// margin, centred in the row's height), the field, an optional arrow and a thin divider under it.
class RQAddContactCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAddContactCell(QWidget *parent = nullptr);

    QLabel *captionLabel() const { return m_caption; }
    // Its keyboard is set by the form (the number keypad for a mobile number).
    XKeyboardTextField *textField() const { return m_field; }
    QLabel *arrowView() const { return m_arrow; }
    void setArrowHidden(bool hidden);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_caption = nullptr;
    XKeyboardTextField *m_field = nullptr;
    QLabel *m_arrow = nullptr;
};
