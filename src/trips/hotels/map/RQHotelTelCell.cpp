#include "RQHotelTelCell.h"

#include "RQCallButton.h"

#include <QRegularExpression>

RQHotelTelCell::RQHotelTelCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQHotelTelCell>(), parent)
{
    m_telLabel = new RQCallButton(this);
    m_telLabel->setObjectName(QStringLiteral("hotelTelephone"));
}

QString RQHotelTelCell::displayNumber(const QString &telephone)
{
    static const QRegularExpression areaCode(QStringLiteral("^\\s*[(（]\\s*(\\d+)\\s*[)）]\\s*(.+)$"));
    const QRegularExpressionMatch match = areaCode.match(telephone);
    if (!match.hasMatch())
        return telephone.trimmed();
    return match.captured(1) + QLatin1Char('-') + match.captured(2).trimmed();
}

void RQHotelTelCell::setTelephone(const QString &telephone)
{
    m_telLabel->setNumber(displayNumber(telephone));
}

void RQHotelTelCell::layoutSubviews()
{
    m_telLabel->setGeometry(15, 0, width() - 30, height());
}

#include "moc_RQHotelTelCell.cpp"
