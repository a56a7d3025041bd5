#include "RQPwdManagerCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>

RQPwdManagerCell::RQPwdManagerCell(QWidget *parent) : BaseTableViewCell(identifier<RQPwdManagerCell>(), parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontSizeOften1());
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headLabel->setPalette(palette);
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
    m_headLabel->setText(textForCellType(cellType));
}

void RQPwdManagerCell::layoutSubviews()
{
    m_headLabel->setGeometry(15, 0, qMax(0, width() - 45), height());
}

void RQPwdManagerCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    // The disclosure arrow: the row opens a screen.
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_RQPwdManagerCell.cpp"
