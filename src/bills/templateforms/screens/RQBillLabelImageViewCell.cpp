#include "RQBillLabelImageViewCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQBillLabelImageViewCell::RQBillLabelImageViewCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("RQBillLabelImageViewCell"), parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    m_headLabel->setWordWrap(true);
    m_tailLabel = new QLabel(this);
    m_tailLabel->setObjectName(QStringLiteral("tailLabel"));
    m_tailLabel->setFont(RQFont::UIFontOfSize(15));
    m_tailLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_tailLabel->setWordWrap(true);
    m_arrow = new QLabel(QStringLiteral("›"), this);
    m_arrow->setObjectName(QStringLiteral("arrowLabel"));
    m_arrow->setAlignment(Qt::AlignCenter);
    m_arrow->setFont(RQFont::UIFontOfSize(18));
}

void RQBillLabelImageViewCell::setLeftContent(const QString &name)
{
    m_headLabel->setText(name);
}

void RQBillLabelImageViewCell::setRightContent(const QString &value, const QString &placeholder)
{
    QPalette p = m_tailLabel->palette();
    p.setColor(QPalette::WindowText, value.isEmpty() ? RQColor::weakMiddlingColor() : RQColor::importantBlackColor());
    m_tailLabel->setPalette(p);
    m_tailLabel->setText(value.isEmpty() ? placeholder : value);
}

void RQBillLabelImageViewCell::setShowArrow(bool show)
{
    m_arrow->setVisible(show);
}

void RQBillLabelImageViewCell::resizeEvent(QResizeEvent *event)
{
    BaseTableViewCell::resizeEvent(event);
    m_headLabel->setGeometry(15, 0, 90, height());
    m_tailLabel->setGeometry(115, 0, qMax(0, width() - 145), height());
    m_arrow->setGeometry(width() - 28, 0, 16, height());
}

#include "moc_RQBillLabelImageViewCell.cpp"
