#pragma once

#include "BaseTableViewCell.h"

class QLabel;
class RQSwitchControl;

// A row with a switch: 1000 "手势密码" (and any code not listed), 1001 "显示手势轨迹",
// 1002 "指纹密码".
class RQPwdSwitchCell : public BaseTableViewCell
{
    Q_OBJECT
public:
    enum CellType : qint64 { GestureSwitch = 1000, ShowLineSwitch = 1001, FingerprintSwitch = 1002 };

    explicit RQPwdSwitchCell(QWidget *parent = nullptr);

    QLabel *headLabel() const { return m_headLabel; }
    RQSwitchControl *kaiGuanSwitch() const { return m_kaiGuanSwitch; }
    qint64 cellType() const { return m_cellType; }
    void setCellType(qint64 cellType);
    static QString textForCellType(qint64 cellType);

protected:
    void layoutSubviews() override;

private:
    QLabel *m_headLabel = nullptr;
    RQSwitchControl *m_kaiGuanSwitch = nullptr;
    qint64 m_cellType = GestureSwitch;
};
