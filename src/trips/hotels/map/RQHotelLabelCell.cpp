#include "RQHotelLabelCell.h"

#include "RQFont.h"

#include <QFontMetrics>
#include <QLabel>

RQHotelLabelCell::RQHotelLabelCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQHotelLabelCell>(), parent)
{
    setSelectionStyle(SelectionStyleNone);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("hotelDescription"));
    m_label->setFont(RQFont::systemFontOfSize(15));
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void RQHotelLabelCell::setText(const QString &text)
{
    m_label->setText(text.isEmpty() ? QStringLiteral("无") : text);
}

double RQHotelLabelCell::heightForText(const QString &text, int screenWidth)
{
    if (text.isEmpty())
        return 44;
    const QFontMetrics metrics(RQFont::systemFontOfSize(15));
    const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, screenWidth - 30), 100000), Qt::TextWordWrap, text);
    return qMax(44, bounds.height()) + 30;
}

void RQHotelLabelCell::layoutSubviews()
{
    m_label->setGeometry(15, 15, width() - 30, qMax(0, height() - 30));
}

#include "moc_RQHotelLabelCell.cpp"
