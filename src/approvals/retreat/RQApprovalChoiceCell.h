#pragma once

#include "BaseTableViewCell.h"

class QLabel;

// A row of a one-of-several choice on the return screen: a title and a check mark.
class RQApprovalChoiceCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQApprovalChoiceCell(QWidget *parent = nullptr);

    void setTitle(const QString &title, bool checked);
    QLabel *titleLabel() const { return m_titleLabel; }
    bool isChecked() const { return m_checked; }

protected:
    void layoutSubviews() override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_titleLabel = nullptr;
    QLabel *m_markLabel = nullptr;
    bool m_checked = false;
};
