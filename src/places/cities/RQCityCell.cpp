/*
 * Builds a city row from two labels: the constructor makes them once, and layoutSubviews places
 * them from the cell's current size.
 */
#include "RQCityCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>

RQCityCell::RQCityCell(QWidget *parent) : BaseTableViewCell(identifier<RQCityCell>(), parent)
{
    m_leftLabel = RQRowLabel::make(this, QStringLiteral("leftLabel"), RQFont::UIFontOfSize(15), RQColor::importantBlackColor(),
                                   Qt::AlignLeft | Qt::AlignVCenter);
    m_rightLabel = RQRowLabel::make(this, QStringLiteral("rightLabel"), RQFont::UIFontOfSize(15), RQColor::ordinaryMiddlingColor(),
                                    Qt::AlignRight | Qt::AlignVCenter);
}

void RQCityCell::layoutSubviews()
{
    // The side index runs along the right edge; the code stays clear of it.
    m_leftLabel->setGeometry(15, 0, qMax(0, width() - 120), height());
    // At a width of 375 the code spans x 265 to 345, which leaves 30 pixels free at the right.
    m_rightLabel->setGeometry(width() - 110, 0, 80, height());
}

#include "moc_RQCityCell.cpp"
