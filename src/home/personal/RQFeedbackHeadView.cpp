#include "RQFeedbackHeadView.h"

#include "PlaceholderTextView.h"
#include "RQColor.h"
#include "RQFont.h"

#include <QPainter>

RQFeedbackHeadView::RQFeedbackHeadView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("feedbackHeadView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::whiteColor());
    setPalette(palette);
    m_textView = new PlaceholderTextView(this);
    m_textView->setObjectName(QStringLiteral("feedbackTextView"));
    m_textView->setPlaceholder(QStringLiteral("请填写反馈意见"));
    m_textView->setPlaceholderFont(RQFont::UIFontSizeOften2());
    m_textView->setFont(RQFont::UIFontSizeOften2());
}

void RQFeedbackHeadView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_textView->setGeometry(10, 5, qMax(0, width() - 20), qMax(0, height() - 10));
}

void RQFeedbackHeadView::paintEvent(QPaintEvent *event)
{
    BaseView::paintEvent(event);
    // The half-point divider under the box.
    QPainter painter(this);
    painter.setPen(QPen(RQColor::separatorColor(), 0.5));
    painter.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
}

#include "moc_RQFeedbackHeadView.cpp"
