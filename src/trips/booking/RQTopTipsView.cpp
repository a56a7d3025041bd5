/*
 * A strip of orange text on a pale yellow ground; the label has no layout and is placed by hand on
 * each resize.
 */
#include "RQTopTipsView.h"

#include "RQFont.h"

#include <QLabel>

RQTopTipsView::RQTopTipsView(const QString &text, QWidget *parent) : BaseView(parent), m_tipsLabel(new QLabel(text, this))
{
    setObjectName(QStringLiteral("RQTopTipsView"));
    m_tipsLabel->setObjectName(QStringLiteral("tipsLabel"));
    m_tipsLabel->setFont(RQFont::UIFontSizeOften3());
    awakeFromNib();
}

void RQTopTipsView::awakeFromNib()
{
    // Qt fills a child widget with its palette's Window colour only when this is set.
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, QColor(253, 231, 179));
    setPalette(background);
    QPalette text = m_tipsLabel->palette();
    text.setColor(QPalette::WindowText, QColor(252, 166, 52));
    m_tipsLabel->setPalette(text);
    setFixedHeight(kHeight);
}

void RQTopTipsView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    // Leaves 15 free at each side: a strip 320 wide gives the label 290, and below 30 the label's
    // width stays at 0.
    m_tipsLabel->setGeometry(15, 0, qMax(0, width() - 30), height());
}

#include "moc_RQTopTipsView.cpp"
