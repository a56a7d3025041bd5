#include "PieCell.h"

#include "RQFont.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>

PieCell::PieCell(QWidget *parent) : QWidget(parent)
{
    setFixedHeight(30);
    setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(15, 0, 15, 0);
    layout->setSpacing(10);
    m_colorView = new QWidget(this);
    m_colorView->setFixedSize(12, 12);
    m_colorView->setAutoFillBackground(true);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setFont(RQFont::systemFontOfSize(13));
    m_numberLabel = new QLabel(this);
    m_numberLabel->setFont(RQFont::systemFontOfSize(13));
    m_numberLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_colorView);
    layout->addWidget(m_nameLabel, 1);
    layout->addWidget(m_numberLabel);
    setSquareColor(Qt::transparent);
}

void PieCell::setSquareColor(const QColor &color)
{
    m_squareColor = color;
    QPalette p = m_colorView->palette();
    p.setColor(QPalette::Window, color);
    m_colorView->setPalette(p);
    m_colorView->setAutoFillBackground(color.alpha() > 0);
}

void PieCell::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (rect().contains(event->position().toPoint()) && m_tapHandler)
        m_tapHandler();
}
