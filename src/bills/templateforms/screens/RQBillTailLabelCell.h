#pragma once

#include "BaseTableViewCell.h"

#include <QLabel>
#include <QPointer>


// A read-only field: its name and its value, wrapped over as many lines as it needs. Touches
// pass through unless the owner makes the value a link.
class RQBillTailLabelCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQBillTailLabelCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    QLabel *tailLabel() const { return m_tailLabel; }
    void setPlaceholder(const QString &placeholder);
    // A link value is blue and the row takes taps; any other is black and ignores them.
    void setIsLink(bool link);
    bool isLink() const { return m_link; }
    static double cellHeightWithHeadText(const QString &head, const QString &tail);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_headLabel;
    QPointer<QLabel> m_tailLabel;
    bool m_link = false;
};
