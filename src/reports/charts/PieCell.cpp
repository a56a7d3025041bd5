#include "PieCell.h"

#include "RQFont.h"

#include <QLabel>

PieCell::PieCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("PieCell"), parent)
{
    m_colorView = new QWidget(this);
    m_colorView->setObjectName(QStringLiteral("colorView"));
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));
    m_nameLabel->setFont(RQFont::systemFontOfSize(13));
    m_numberLabel = new QLabel(this);
    m_numberLabel->setObjectName(QStringLiteral("numberLabel"));
    m_numberLabel->setFont(RQFont::systemFontOfSize(13));
    m_numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setSquareColor(Qt::transparent);
    layoutSubviews();
}

void PieCell::layoutSubviews()
{
    if (!m_numberLabel)
        return;
    const int h = height();
    m_colorView->setGeometry(15, (h - 12) / 2, 12, 12);
    m_nameLabel->setGeometry(37, 0, std::max(0, width() / 2 - 37), h);
    m_numberLabel->setGeometry(width() / 2, 0, std::max(0, width() / 2 - 15), h);
}

void PieCell::setSquareColor(const QColor &color)
{
    m_squareColor = color;
    QPalette p = m_colorView->palette();
    p.setColor(QPalette::Window, color);
    m_colorView->setPalette(p);
    m_colorView->setAutoFillBackground(color.alpha() > 0);
}
