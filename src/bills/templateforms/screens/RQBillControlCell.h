#pragma once

#include "BaseTableViewCell.h"
#include "RQSwitchControl.h"

#include <functional>
#include <QPointer>


// A yes/no field of a bill: its name and a switch. Only the user's turn is handed on; setting
// the state from the column does not count as a change.
class RQBillControlCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    using Turned = std::function<void(RQBillControlCell *cell, bool isShow)>;

    explicit RQBillControlCell(QWidget *parent = nullptr);

    void setLeftContent(const QString &name);
    void setOn(bool on);
    bool isOn() const;
    void setTurned(Turned turned) { m_turned = std::move(turned); }
    RQSwitchControl *switchControl() const { return m_switch; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_headLabel;
    QPointer<RQSwitchControl> m_switch;
    Turned m_turned;
};
