#include "RQPwdSwitchCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQSwitchControl.h"

#include <QLabel>

RQPwdSwitchCell::RQPwdSwitchCell(QWidget *parent) : BaseTableViewCell(identifier<RQPwdSwitchCell>(), parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontSizeOften1());
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_headLabel->setPalette(palette);
    m_kaiGuanSwitch = new RQSwitchControl(this);
    m_kaiGuanSwitch->setObjectName(QStringLiteral("kaiGuanSwitch"));
    setSelectionStyle(SelectionStyleNone);
    setCellType(GestureSwitch);
}

QString RQPwdSwitchCell::textForCellType(qint64 cellType)
{
    switch (cellType) {
    case ShowLineSwitch:
        return QStringLiteral("显示手势轨迹");
    case FingerprintSwitch:
        return QStringLiteral("指纹密码");
    default:
        return QStringLiteral("手势密码");
    }
}

void RQPwdSwitchCell::setCellType(qint64 cellType)
{
    m_cellType = cellType;
    m_headLabel->setText(textForCellType(cellType));
}

void RQPwdSwitchCell::layoutSubviews()
{
    const int h = height();
    m_headLabel->setGeometry(15, 0, qMax(0, width() - 90), h);
    m_kaiGuanSwitch->setGeometry(width() - 66, (h - 31) / 2, 51, 31);
}

#include "moc_RQPwdSwitchCell.cpp"
