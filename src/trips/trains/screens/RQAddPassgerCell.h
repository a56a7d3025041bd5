#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>

#include <QLabel>

// The row that adds a traveller to a booking form ("添加乘车人").
class RQAddPassgerCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQAddPassgerCell(const QString &title, QWidget *parent = nullptr);
    QLabel *titleLabel() const { return m_titleLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_titleLabel;
};
