#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A menu row that opens something: its title ("headLabel") in the menu face and colour, and the
// disclosure arrow at the right. Subclasses lay the title out beside what else they show.
class RQTitleArrowCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    QLabel *headLabel() const { return m_headLabel; }

protected:
    RQTitleArrowCell(const QString &identifier, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_headLabel = nullptr;
};
