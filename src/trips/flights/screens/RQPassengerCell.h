#pragma once

#include "SWTableViewCell.h"

#include <QLabel>
#include <QPointer>


// A traveller of a booking: the name on the left, the (masked) document number on the right
// and, where the travellers may still change, a "删除" button behind a swipe.
class RQPassengerCell : public SWTableViewCell
{
    Q_OBJECT
public:
    RQPassengerCell();

    // A new row bound to the list; a list without a row height gets 44 first.
    static RQPassengerCell *xibWithContainingTableView(RQTableView *tableView, const QString &reuseIdentifier, bool needRightButton);

    // Where the left label's text starts.
    static constexpr int kLeftLabelX = 15;

    QLabel *leftLabel() const { return m_leftLabel; }
    QLabel *rightLabel() const { return m_rightLabel; }

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_leftLabel;
    QPointer<QLabel> m_rightLabel;
};
