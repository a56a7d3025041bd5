#pragma once

#include "BaseTableViewCell.h"

#include <QPointer>
#include <functional>

#include "RQSwitchControl.h"
#include <QLabel>

// The train kind row of the train search: the switch for high-speed trains only.
class RQTrainTypeCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    explicit RQTrainTypeCell(QWidget *parent = nullptr);

    RQSwitchControl *typeSwitch() const { return m_switch; }
    void switchResponse(std::function<void(bool on)> handler) { m_response = std::move(handler); }
    void actionToChangeType(bool on);

protected:
    void layoutSubviews() override;

private:
    QPointer<QLabel> m_titleLabel;
    QPointer<RQSwitchControl> m_switch;
    std::function<void(bool)> m_response;
};
