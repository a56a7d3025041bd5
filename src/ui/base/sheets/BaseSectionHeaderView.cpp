#include "BaseSectionHeaderView.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

BaseSectionHeaderView::BaseSectionHeaderView(QWidget *parent)
    : BaseView(parent)
    , m_leftLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("BaseSectionHeaderView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::grayCellBgColor());
    setPalette(palette);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setFont(RQFont::UIFontSizeOften2());
    m_leftLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette text = m_leftLabel->palette();
    text.setColor(QPalette::WindowText, RQColor::ordinaryDeepColor());
    m_leftLabel->setPalette(text);
    resize(375, qRound(defaultHeight()));
    layoutSubviews();
}

void BaseSectionHeaderView::resizeEvent(QResizeEvent *)
{
    layoutSubviews();
}

void BaseSectionHeaderView::setLeftLabelX(int x)
{
    m_leftLabelX = x;
    layoutSubviews();
}

void BaseSectionHeaderView::layoutSubviews()
{
    m_leftLabel->setGeometry(m_leftLabelX, 0, qMax(0, width() - m_leftLabelX - 15), height());
}

#include "moc_BaseSectionHeaderView.cpp"
