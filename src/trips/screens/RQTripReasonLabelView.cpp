#include "RQTripReasonLabelView.h"

#include "BaseImageView.h"
#include "RQFont.h"

#include <QLabel>

RQTripReasonLabelView::RQTripReasonLabelView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("tripReasonRow"));
    setAttribute(Qt::WA_TranslucentBackground);
    m_leftImageView = new BaseImageView(this);
    m_leftImageView->setGeometry(0, 0, 0, 0);
    m_leftImageView->hide();
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("tripReasonCaption"));
    m_leftLabel->setFont(RQFont::systemFontOfSize(14));
    m_leftLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    m_leftLabel->setGeometry(0, 0, kCaptionWidth, kCaptionHeight);
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("tripReasonText"));
    m_rightLabel->setFont(RQFont::systemFontOfSize(14));
    m_rightLabel->setStyleSheet(QStringLiteral("color: #333333;"));
    m_rightLabel->setWordWrap(true);
    m_rightLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_rightLabel->setGeometry(kCaptionWidth + 10, 0, 100, kCaptionHeight);
}

void RQTripReasonLabelView::updateFrame(const QRect &rect)
{
    const int x = m_rightLabel->x();
    const int width = std::max(0, rect.width() - x);
    const int textHeight = m_rightLabel->text().isEmpty() ? 0 : m_rightLabel->heightForWidth(width);
    m_rightLabel->setGeometry(x, m_rightLabel->y(), width, std::max(0, textHeight));
    const int height = std::max(m_rightLabel->geometry().bottom() + 1, m_leftLabel->geometry().bottom() + 1);
    setGeometry(rect.x(), rect.y(), rect.width(), height);
}

#include "moc_RQTripReasonLabelView.cpp"
