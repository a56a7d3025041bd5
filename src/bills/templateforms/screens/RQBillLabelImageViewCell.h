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
    // A value in black; an empty one shows "请选择" and the name, in the name's colour (with no
    // name the value line is left as it was).
    void setTailContent(const QString &value);
    // The same with the owner's own prompt for an empty value.
    void setRightContent(const QString &value, const QString &placeholder = QString());
    void setShowArrow(bool show);
    QLabel *headLabel() const { return m_headLabel; }
    QLabel *tailLabel() const { return m_tailLabel; }
    QLabel *arrowLabel() const { return m_arrow; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // A prompt follows the name's colour when an owner paints the name.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void paintValue();

    QPointer<QLabel> m_headLabel;
    QPointer<QLabel> m_tailLabel;
    QPointer<QLabel> m_arrow;
    bool m_showsPrompt = false;
};
