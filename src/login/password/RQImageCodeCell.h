#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class RQBaseButton;
class RQTextField;

// A caption, a code field and the picture code; the screen wires the button that asks for a new
// picture.
class RQImageCodeCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQImageCodeCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQTextField *textField() const { return m_textField; }
    RQBaseButton *validateButton() const { return m_validateButton; }
    QLabel *validateImageView() const { return m_validateImageView; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQTextField *m_textField = nullptr;
    RQBaseButton *m_validateButton = nullptr;
    QLabel *m_validateImageView = nullptr;
};
