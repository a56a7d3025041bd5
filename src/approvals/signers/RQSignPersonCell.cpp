#include "RQSignPersonCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"
#include "SeparatorLineView.h"

#include <QLabel>
#include <QPainter>

RQSignPersonCell::RQSignPersonCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_signInfoLabel = new QLabel(this);
    m_signInfoLabel->setObjectName(QStringLiteral("signInfoLabel"));
    m_signInfoLabel->setFont(RQFont::UIFontOfSize(14));
    m_signInfoLabel->setWordWrap(true);
    m_signInfoLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_signMark = new BaseImageView(this);
    m_signMark->setObjectName(QStringLiteral("signMark"));
    m_signMark->setImageName(QStringLiteral("selectYES"));
    m_signMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_signMark->hide();
    // The picker draws no separators: this divider parts the people, at least one pixel high.
    m_divider = new SeparatorLineView(QRect(), this);
    m_divider->setObjectName(QStringLiteral("signDivider"));
    m_divider->setLineColor(RQColor::separatorColor());
    m_divider->setLineWidth(m_divLineHeight * SeparatorLineView::lineScale());
}

void RQSignPersonCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_signInfoLabel || !m_divider)
        return;
    m_signInfoLabel->setGeometry(15, 0, width() - 60, height());
    m_signMark->setGeometry(width() - 37, (height() - 22) / 2, 22, 22);
    m_divider->setGeometry(15, height() - 1, width() - 15, 1);
}

void RQSignPersonCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

#include "moc_RQSignPersonCell.cpp"
