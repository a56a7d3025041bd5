#include "RQTitleArrowCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"

#include <QLabel>
#include <QPainter>

RQTitleArrowCell::RQTitleArrowCell(const QString &identifier, QWidget *parent) : BaseTableViewCell(identifier, parent)
{
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontSizeOften1());
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_headLabel->setPalette(palette);
}

void RQTitleArrowCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_RQTitleArrowCell.cpp"
