/*
 * Draws one segment from its description and shows the selection through the colour of the bar at
 * the bottom. Both setDataSource and the constructor end in setSelected, which is the one place
 * that paints the colours, while resizeEvent places the parts by hand.
 */
#include "OrderSegmentView.h"

#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

OrderSegmentView::OrderSegmentView(QWidget *parent)
    : BaseView(parent), m_normalColor(RQColor::clearColor())
{
    setObjectName(QStringLiteral("orderSegmentView"));
    m_imageView = new QLabel(this);
    m_imageView->setObjectName(QStringLiteral("imageView"));
    m_imageView->setAlignment(Qt::AlignCenter);
    m_textLabel = new QLabel(this);
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setAlignment(Qt::AlignCenter);
    m_textLabel->setFont(RQFont::UIFontOfSize(14));
    m_bottomView = new QWidget(this);
    m_bottomView->setObjectName(QStringLiteral("bottomView"));
    m_bottomView->setAutoFillBackground(true);
    // The button lies over everything and takes the taps.
    m_bgButton = new RQBaseButton(this);
    m_bgButton->setObjectName(QStringLiteral("bgButton"));
    // Comes last, because it writes to the palettes of the title and the bar, which must exist by
    // then.
    setSelected(false);
}

void OrderSegmentView::setDataSource(const OrderSegmentViewData &data)
{
    m_dataSource = data;
    m_textLabel->setText(data.title);
    m_imageView->setPixmap(data.image);
    m_selectedColor = data.selectedColor;
    // Applies the current state again, so new colours show without changing whether the segment is
    // selected.
    setSelected(m_selected);
}

void OrderSegmentView::setSelected(bool selected)
{
    m_selected = selected;
    QPalette text = m_textLabel->palette();
    // The title has the segment's colour in both states; only the bar tells them apart.
    text.setColor(QPalette::WindowText, m_dataSource.selectedColor);
    m_textLabel->setPalette(text);
    QPalette bar = m_bottomView->palette();
    bar.setColor(QPalette::Window, selected ? m_selectedColor : m_normalColor);
    m_bottomView->setPalette(bar);
}

void OrderSegmentView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int w = width();
    const int h = height();
    m_imageView->setGeometry(0, 18, w, 36);
    m_textLabel->setGeometry(0, 60, w, 20);
    // The bar fills the lowest 3 rows, 8 in from each side: a segment of 86 by 100 gets a bar 70
    // wide at 97. The maximum keeps the width from going negative below 16.
    m_bottomView->setGeometry(8, h - 3, std::max(0, w - 16), 3);
    m_bgButton->setGeometry(0, 0, w, h);
    m_bgButton->raise();
}

#include "moc_OrderSegmentView.cpp"
