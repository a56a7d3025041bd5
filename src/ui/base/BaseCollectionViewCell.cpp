#include "BaseCollectionViewCell.h"

#include "RQColor.h"

#include <QPalette>

BaseCollectionViewCell::BaseCollectionViewCell(QWidget *parent) : QWidget(parent)
{
    initTableViewCell();
}

void BaseCollectionViewCell::initTableViewCell()
{
    // Children are clipped to the cell already; the cell paints itself white.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(p);
}

#include "moc_BaseCollectionViewCell.cpp"
