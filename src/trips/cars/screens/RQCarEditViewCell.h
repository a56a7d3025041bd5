#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class QFrame;

// The car form's row that opens the plan's trip reason and dates: "事由相关" and
// "编辑出差事由及时间".
class RQCarEditViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQCarEditViewCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *descLabel() const { return m_descLabel; }

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    QLabel *m_descLabel = nullptr;
    QLabel *m_arrowLabel = nullptr;
    QFrame *m_divLine = nullptr;
};
