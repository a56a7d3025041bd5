#include "RQSelectButton.h"

#include "RQColor.h"

RQSelectButton::RQSelectButton(QWidget *parent) : RQBaseButton(parent)
{
    commonSet();
    setStyle(0);
}

void RQSelectButton::commonSet()
{
    setCornerRadius(4);
    setBorderWidth(0.8);
    setMasksToBounds(true);
}

void RQSelectButton::setStyle(quint64 style)
{
    m_style = style;
    if (style == 0 || style == 1) {
        setBorderColor(RQColor::navigationBarColor());
        setTitleColor(RQColor::navigationBarColor(), Normal);
    }
}

void RQSelectButton::setSelected(bool selected)
{
    RQBaseButton::setSelected(selected);
    if (m_style != 0 && m_style != 1)
        return;
    setFillColor(selected ? RQColor::navigationBarColor() : RQColor::whiteColor());
    setTitleColor(selected ? RQColor::whiteColor() : RQColor::navigationBarColor(), Normal);
}

#include "moc_RQSelectButton.cpp"
