/*
 * Builds a one-line form row from a title, a value and an arrow, and places them at fixed offsets
 * from the cell's edges. Creating and placing the title and arrow are static helpers that take the
 * cell as a parameter, so another cell class can use them without deriving from this one. The
 * texts and the arrow's visibility are left to whoever creates the row.
 */
#include "RQDDCarCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>

RQDDCarCell::RQDDCarCell(QWidget *parent) : BaseTableViewCell(identifier<RQDDCarCell>(), parent)
{
    m_headTitleLabel = makeHeadTitleLabel(this);
    m_contentLabel = new QLabel(this);
    m_contentLabel->setObjectName(QStringLiteral("fastCarRowContent"));
    m_contentLabel->setFont(RQFont::systemFontOfSize(15));
    QPalette content = m_contentLabel->palette();
    content.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_contentLabel->setPalette(content);
    m_rightImageView = makeArrowView(this);
}

QLabel *RQDDCarCell::makeHeadTitleLabel(QWidget *cell)
{
    auto *label = new QLabel(cell);
    label->setObjectName(QStringLiteral("fastCarRowTitle"));
    label->setFont(RQFont::systemFontOfSize(15));
    QPalette head = label->palette();
    head.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    label->setPalette(head);
    return label;
}

QLabel *RQDDCarCell::makeArrowView(QWidget *cell)
{
    auto *arrow = new QLabel(cell);
    arrow->setPixmap(RQImage::pixmapNamed(QStringLiteral("public_arrow_icon")));
    arrow->setAlignment(Qt::AlignCenter);
    return arrow;
}

void RQDDCarCell::placeTitleAndArrow(QWidget *cell, QLabel *title, QLabel *arrow)
{
    title->setGeometry(15, 0, 80, cell->height());
    arrow->setGeometry(cell->width() - 30, 0, 15, cell->height());
}

void RQDDCarCell::layoutSubviews()
{
    // In a cell 375 wide the title covers 15 to 95, the value 95 to 340 and the arrow 345 to 360,
    // so changing one offset means checking its neighbours.
    placeTitleAndArrow(this, m_headTitleLabel, m_rightImageView);
    m_contentLabel->setGeometry(95, 0, width() - 130, height());
}

#include "moc_RQDDCarCell.cpp"
