#pragma once

#include "BaseTableViewCell.h"
#include "XKeyboardTextField.h"

class DispersionAlignLabel;
class QCheckBox;

// The row of the international contact, document and bank-account forms: a title spread over
// its width on the left, the field, an arrow for rows that choose, and a switch.
class RQIntlCommonCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQIntlCommonCell(QWidget *parent = nullptr);

    DispersionAlignLabel *leftLabel() const { return m_leftLabel; }
    // The forms set its keyboard (the phone pad for a mobile number).
    XKeyboardTextField *rightField() const { return m_rightField; }
    QLabel *rightArrow() const { return m_rightArrow; }
    QCheckBox *rightSwitch() const { return m_rightSwitch; }

    // The field's placeholder in 16 points and #999999.
    void setFieldPlaceholder(const QString &text);
    // A row that chooses: the field takes no touches and the arrow shows.
    void setChoosing(bool choosing);

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    DispersionAlignLabel *m_leftLabel = nullptr;
    XKeyboardTextField *m_rightField = nullptr;
    QLabel *m_rightArrow = nullptr;
    QCheckBox *m_rightSwitch = nullptr;
};
