#include "RQFlightBookingCityCell.h"

#include "RQColor.h"
#include "RQImage.h"

#include <QFont>
#include <QIcon>

RQFlightBookingCityCell::RQFlightBookingCityCell(QWidget *parent) : BaseTableViewCell(parent)
{
    setSelectionStyle(SelectionStyleNone);
    const auto title = [this](const QString &text, const QString &name) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(RQColor::ordinaryMiddlingColor().name()));
        return label;
    };
    m_fromTitleLabel = title(QStringLiteral("出发城市"), QStringLiteral("fromTitleLabel"));
    m_toTitleLabel = title(QStringLiteral("到达城市"), QStringLiteral("toTitleLabel"));
    m_toTitleLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const auto city = [this](const QString &name, Qt::Alignment alignment) {
        auto *label = new QLabel(this);
        label->setObjectName(name);
        label->setAlignment(alignment | Qt::AlignVCenter);
        label->setStyleSheet(QStringLiteral("color: #333333; font-size: 20px;"));
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        return label;
    };
    m_fromCityLabel = city(QStringLiteral("fromCityLabel"), Qt::AlignLeft);
    m_toCityLabel = city(QStringLiteral("toCityLabel"), Qt::AlignRight);
    const auto button = [this](const QString &name, const QString &text) {
        auto *made = new QPushButton(text, this);
        made->setObjectName(name);
        made->setFlat(true);
        made->setCursor(Qt::PointingHandCursor);
        made->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: #1E7AFF; font-size: 18px; }"));
        return made;
    };
    m_fromCityButton = button(QStringLiteral("fromCityButton"), QString());
    m_toCityButton = button(QStringLiteral("toCityButton"), QString());
    m_switchButton = button(QStringLiteral("switchButton"), QString());
    m_switchButton->setIconSize(QSize(24, 24));
    setSwitchImageName(QStringLiteral("arrow-go"));
    m_fromCityLabel->raise();
    m_toCityLabel->raise();
    m_indexLabel = new QLabel(this);
    m_indexLabel->setObjectName(QStringLiteral("indexLabel"));
    m_indexLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 13px;").arg(RQColor::ordinaryMiddlingColor().name()));
}

void RQFlightBookingCityCell::setSwitchImageName(const QString &name)
{
    m_switchImageName = name;
    m_switchButton->setIcon(QIcon(RQImage::pixmapNamed(name)));
}

void RQFlightBookingCityCell::setIsExistIndex(bool exists)
{
    m_isExistIndex = exists;
    m_indexWidth = exists ? 15 : 10;
    layoutSubviews();
}

void RQFlightBookingCityCell::layoutSubviews()
{
    const int w = width();
    const int left = 15 + m_indexWidth;
    m_indexLabel->setGeometry(8, 0, m_indexWidth, height());
    const int half = (w - left - 15 - 50) / 2;
    m_fromTitleLabel->setGeometry(left, 10, half, 18);
    m_toTitleLabel->setGeometry(w - 15 - half, 10, half, 18);
    m_fromCityLabel->setGeometry(left, 32, half, 30);
    m_toCityLabel->setGeometry(w - 15 - half, 32, half, 30);
    m_fromCityButton->setGeometry(left, 28, half, 38);
    m_toCityButton->setGeometry(w - 15 - half, 28, half, 38);
    m_switchButton->setGeometry(left + half + 5, 28, 40, 38);
}

#include "moc_RQFlightBookingCityCell.cpp"
