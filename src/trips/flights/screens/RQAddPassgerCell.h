#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <QPushButton>

// The row that adds a traveller; a tap on it (the button passes taps to the row) is the
// screen's row selection.
class RQAddPassgerCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAddPassgerCell(QWidget *parent = nullptr);

    QPushButton *contentButton() const { return m_contentButton; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QPushButton> m_contentButton;
};
