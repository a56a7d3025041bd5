#include "RQPwdManagerCell.h"

#include <QLabel>

RQPwdManagerCell::RQPwdManagerCell(QWidget *parent) : RQTitleArrowCell(identifier<RQPwdManagerCell>(), parent)
{
    setCellType(ChangePassword);
}

QString RQPwdManagerCell::textForCellType(qint64 cellType)
{
    switch (cellType) {
    case GesturePassword:
        return QStringLiteral("手势密码");
    case FingerprintPassword:
        return QStringLiteral("指纹密码");
    case ChangeGesture:
        return QStringLiteral("修改手势密码");
    default:
        return QStringLiteral("修改密码");
    }
}

void RQPwdManagerCell::setCellType(qint64 cellType)
{
    m_cellType = cellType;
    headLabel()->setText(textForCellType(cellType));
}

void RQPwdManagerCell::layoutSubviews()
{
    headLabel()->setGeometry(15, 0, qMax(0, width() - 45), height());
}

#include "moc_RQPwdManagerCell.cpp"
