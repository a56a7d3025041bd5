#include "RQSignPersonCell.h"

#include "BaseImageView.h"
#include "RQColor.h"
#include "RQFont.h"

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
}

void RQSignPersonCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_signInfoLabel)
        return;
    m_signInfoLabel->setGeometry(15, 0, width() - 60, height());
    m_signMark->setGeometry(width() - 37, (height() - 22) / 2, 22, 22);
}

void RQSignPersonCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.fillRect(QRectF(15, height() - m_divLineHeight, width() - 15, m_divLineHeight), RQColor::separatorColor());
}

#include "moc_RQSignPersonCell.cpp"
