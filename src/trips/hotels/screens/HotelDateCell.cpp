#include "HotelDateCell.h"

#include "RQColor.h"
#include "RQFont.h"

HotelDateCell::HotelDateCell(QWidget *parent)
    : CommonTableViewCell(QStringLiteral("HotelDateCell"), parent)
{
    setObjectName(QStringLiteral("hotelDateCell"));
    setSelectionStyle(SelectionStyleNone);
    const auto label = [this](const QString &name, int size, const QColor &colour) {
        auto *made = new QLabel(this);
        made->setObjectName(name);
        made->setFont(RQFont::systemFontOfSize(size));
        made->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
        return made;
    };
    m_dateLabel = label(QStringLiteral("dateLabel"), 13, RQColor::ordinaryMiddlingColor());
    m_dateLabel->setText(QStringLiteral("入住"));
    m_inHotelLabel = label(QStringLiteral("inHotelLabel"), 20, RQColor::importantBlackColor());
    m_outHotelLabel = label(QStringLiteral("outHotelLabel"), 20, RQColor::importantBlackColor());
    m_outHotelLabel->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    m_daysLabel = label(QStringLiteral("daysLabel"), 13, RQColor::ordinaryMiddlingColor());
    m_daysLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_inHotelLabel->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    setLineStyle(LineStyleInset);
}

void HotelDateCell::updateViewsWithInDate(const RQDate &inDate, const RQDate &outDate, qint64 numberOfDays)
{
    m_inHotelLabel->setText(inDate.dateStringWithDateFormat(QStringLiteral("MM月dd日")));
    m_outHotelLabel->setText(outDate.dateStringWithDateFormat(QStringLiteral("MM月dd日")));
    m_daysLabel->setText(QStringLiteral("离店  共%1晚").arg(numberOfDays));
    // The row's own texts, for a reader of the row as a whole.
    textLabel()->setText(QStringLiteral("入住 %1").arg(m_inHotelLabel->text()));
    detailTextLabel()->setText(QStringLiteral("%1 %2").arg(m_outHotelLabel->text(), m_daysLabel->text()));
    textLabel()->hide();
    detailTextLabel()->hide();
}

void HotelDateCell::layoutSubviews()
{
    CommonTableViewCell::layoutSubviews();
    if (!m_outHotelLabel)
        return;
    const int w = width();
    const int h = height();
    const int half = (w - 30) / 2;
    m_dateLabel->setGeometry(15, h / 2 - 24, half, 20);
    m_inHotelLabel->setGeometry(15, h / 2 - 4, half, 28);
    m_daysLabel->setGeometry(15 + half, h / 2 - 24, half, 20);
    m_outHotelLabel->setGeometry(15 + half, h / 2 - 4, half, 28);
}

#include "moc_HotelDateCell.cpp"
