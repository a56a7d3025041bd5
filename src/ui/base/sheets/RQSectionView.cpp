/*
 * Draws a filled band with a single label laid over it. The geometry comes from one routine, which
 * the constructor, a margin change and a resize all run, so the label follows the current width,
 * height and margin.
 */
#include "RQSectionView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQSectionView::RQSectionView(QWidget *parent)
    : BaseView(parent)
    , m_textLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("RQSectionView"));
    m_textLabel->setObjectName(QStringLiteral("textLabel"));
    m_textLabel->setFont(RQFont::UIFontSizeOften2());
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    resize(375, 30);
    awakeFromNib();
    layoutSubviews();
}

void RQSectionView::awakeFromNib()
{
    // The palette colours win over whatever the layout gave.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    QPalette text = m_textLabel->palette();
    text.setColor(QPalette::WindowText, RQColor::ordinaryDeepColor());
    m_textLabel->setPalette(text);
}

void RQSectionView::setTextLeftMargin(double margin)
{
    m_textLeftMargin = margin;
    layoutSubviews();
}

void RQSectionView::resizeEvent(QResizeEvent *)
{
    layoutSubviews();
}

void RQSectionView::layoutSubviews()
{
    const int left = qRound(m_textLeftMargin);
    // At the initial size and margin the label is 375 - 15 - 15 = 345 wide. A band narrower than
    // both margins gives 0 instead of a negative width.
    m_textLabel->setGeometry(left, 0, qMax(0, width() - left - 15), height());
}

#include "moc_RQSectionView.cpp"
