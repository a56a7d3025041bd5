#include "RQAddContactCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "XKeyboardTextField.h"

#include <QPainter>

RQAddContactCell::RQAddContactCell(QWidget *parent) : BaseTableViewCell(identifier<RQAddContactCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_caption = new QLabel(this);
    m_caption->setFont(RQFont::UIFontOfSize(15));
    m_caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette captionPalette = m_caption->palette();
    captionPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_caption->setPalette(captionPalette);
    m_field = new XKeyboardTextField(this);
    m_field->setFont(RQFont::UIFontOfSize(15));
    m_field->setFrame(false);
    QPalette fieldPalette = m_field->palette();
    fieldPalette.setColor(QPalette::Text, RQColor::importantBlackColor());
    m_field->setPalette(fieldPalette);
    m_arrow = new QLabel(this);
    m_arrow->setPixmap(RQImage::pixmapNamed(QStringLiteral("contact_arrow_right")));
    m_arrow->setAlignment(Qt::AlignCenter);
}

void RQAddContactCell::setArrowHidden(bool hidden)
{
    m_arrow->setHidden(hidden);
    layoutSubviews();
}

void RQAddContactCell::layoutSubviews()
{
    m_caption->setGeometry(15, 0, 75, height());
    // Without the arrow the field takes the taps up to the row's edge; its text still stops at
    // the right margin.
    const bool arrow = !m_arrow->isHidden();
    m_field->setGeometry(95, 0, width() - 95 - (arrow ? 30 : 0), height());
    m_field->setTextMargins(0, 0, arrow ? 0 : 15, 0);
    m_arrow->setGeometry(width() - 25, 0, 12, height());
}

void RQAddContactCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(QRectF(0, height() - 0.5, width(), 0.5), RQColor::ordinaryWeakColor());
}

#include "moc_RQAddContactCell.cpp"
