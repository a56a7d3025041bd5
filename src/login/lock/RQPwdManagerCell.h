#pragma once

#include "RQTitleArrowCell.h"

class QLabel;

// A row of the password menu: its text follows the row code (100 "修改密码", 101 "手势密码",
// 102 "指纹密码", 103 "修改手势密码"; any other code "修改密码").
class RQPwdManagerCell : public RQTitleArrowCell
{
    Q_OBJECT
public:
    enum CellType : qint64 { ChangePassword = 100, GesturePassword = 101, FingerprintPassword = 102, ChangeGesture = 103 };

    explicit RQPwdManagerCell(QWidget *parent = nullptr);

    qint64 cellType() const { return m_cellType; }
    void setCellType(qint64 cellType);
    static QString textForCellType(qint64 cellType);

protected:
    void layoutSubviews() override;

private:
    qint64 m_cellType = ChangePassword;
};
