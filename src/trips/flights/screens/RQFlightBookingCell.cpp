#include "RQFlightBookingCell.h"

#include "RQColor.h"
#include "RQImage.h"

RQFlightBookingCell::RQFlightBookingCell(QWidget *parent) : BaseTableViewCell(parent)
{
    m_leftImageView = new QLabel(this);
    m_leftImageView->setObjectName(QStringLiteral("leftImageView"));
    m_leftImageView->setScaledContents(true);
    m_leftLabel = new QLabel(this);
    m_leftLabel->setObjectName(QStringLiteral("leftLabel"));
    m_leftLabel->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(RQColor::ordinaryMiddlingColor().name()));
    m_rightLabel = new QLabel(this);
    m_rightLabel->setObjectName(QStringLiteral("rightLabel"));
    m_rightLabel->setStyleSheet(QStringLiteral("color: #333333; font-size: 15px;"));
    m_weekLabel = new QLabel(this);
    m_weekLabel->setObjectName(QStringLiteral("weekLabel"));
    m_weekLabel->hide();
    for (QLabel *label : {m_leftImageView.data(), m_leftLabel.data(), m_rightLabel.data(), m_weekLabel.data()})
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RQFlightBookingCell::setDate(const RQDate &date)
{
    const QString text = date.hasDate() ? date.dateString() : QString();
    m_rightLabel->setText(text);
    if (text.isEmpty()) {
        m_weekLabel->hide();
        return;
    }
    const RQDate today = RQDate::today();
    QString hint;
    if (text == today.dateString())
        hint = QStringLiteral("今天");
    else if (text == today.nextDays(1).dateString())
        hint = QStringLiteral("明天");
    else if (text == today.nextDays(2).dateString())
        hint = QStringLiteral("后天");
    m_weekLabel->setText(hint.isEmpty() ? date.weekday() : hint);
    m_weekLabel->setStyleSheet(hint.isEmpty() ? QStringLiteral("color: #000000; font-size: 13px;")
                                              : QStringLiteral("color: rgb(229, 168, 91); font-size: 13px;"));
    m_weekLabel->show();
}

void RQFlightBookingCell::setIconName(const QString &name)
{
    m_leftImageView->setPixmap(RQImage::pixmapNamed(name));
}

void RQFlightBookingCell::setIsExistIndex(bool exists)
{
    m_leftX = exists ? 40 : 25;
    layoutSubviews();
}

void RQFlightBookingCell::layoutSubviews()
{
    // The icon sits just before the title, wherever the title starts.
    constexpr int icon = 14;
    m_leftImageView->setGeometry(m_leftX - icon - 3, (height() - icon) / 2, icon, icon);
    m_leftLabel->setGeometry(m_leftX, 0, 80, height());
    m_rightLabel->setGeometry(m_leftX + 85, 0, 110, height());
    m_weekLabel->setGeometry(m_leftX + 195, 0, 60, height());
}

#include "moc_RQFlightBookingCell.cpp"
