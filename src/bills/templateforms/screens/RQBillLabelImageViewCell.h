#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>

// A field of a bill shown as text: a chooser row with an arrow (lists, tables, dates) or, with
// the arrow hidden, a read-only value.
class RQBillLabelImageViewCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBillLabelImageViewCell(QWidget *parent = nullptr);

    void setLeftContent(const QString &name);
    void setRightContent(const QString &value, const QString &placeholder = QString());
    void setShowArrow(bool show);
    QLabel *headLabel() const { return m_headLabel; }
    QLabel *tailLabel() const { return m_tailLabel; }
    QLabel *arrowLabel() const { return m_arrow; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_headLabel;
    QPointer<QLabel> m_tailLabel;
    QPointer<QLabel> m_arrow;
};
