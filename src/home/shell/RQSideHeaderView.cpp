/*
 * Shows a small picture beside a line of translucent white text on a clear background;
 * setImageAndText sets both together, and each resize places them again.
 */
#include "RQSideHeaderView.h"

#include "RQFont.h"
#include "RQImage.h"

#include <QLabel>
#include <QResizeEvent>

RQSideHeaderView::RQSideHeaderView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("RQSideHeaderView"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_leftImageView = new QLabel(this);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftImageView->setAlignment(Qt::AlignCenter);
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setFont(RQFont::UIFontOfSize(13));
    m_leftLabel->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 180); background: transparent;"));
}

void RQSideHeaderView::setImageAndText(const QString &imageName, const QString &text)
{
    m_leftImageView->setPixmap(RQImage::pixmapNamed(imageName));
    m_leftLabel->setText(text);
}

void RQSideHeaderView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    const int h = height();
    m_leftImageView->setGeometry(20, (h - 18) / 2, 18, 18);
    // The icon ends at x 38, the text starts at 46 and stops 10 short of the right edge, so a
    // width of 200 gives it 144. In a view narrower than 56 its width is held at 0 instead of
    // going negative.
    m_leftLabel->setGeometry(46, 0, qMax(0, width() - 56), h);
}

#include "moc_RQSideHeaderView.cpp"
