/*
 * Sets up one label in the left text colour and stretches it over the cell at layout; the owner
 * writes its text through headLabel().
 */
#include "RQBillDataCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQBillDataCell::RQBillDataCell(QWidget *parent) : BaseTableViewCell(QStringLiteral("RQBillDataCell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_headLabel = new QLabel(this);
    m_headLabel->setObjectName(QStringLiteral("headLabel"));
    m_headLabel->setFont(RQFont::UIFontOfSize(15));
    QPalette palette = m_headLabel->palette();
    palette.setColor(QPalette::WindowText, RQColor::leftGrayTextColor());
    m_headLabel->setPalette(palette);
}

void RQBillDataCell::layoutSubviews()
{
    // A cell narrower than 30 gives width 0, not a negative one.
    m_headLabel->setGeometry(15, 0, qMax(0, width() - 30), height());
}

#include "moc_RQBillDataCell.cpp"
