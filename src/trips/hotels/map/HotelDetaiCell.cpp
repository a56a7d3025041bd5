#include "HotelDetaiCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQHotelAmenityIcons.h"

#include <QToolButton>

HotelDetaiCell::HotelDetaiCell(QWidget *parent)
    : BaseTableViewCell(QStringLiteral("cell"), parent)
{
    setSelectionStyle(SelectionStyleNone);
}

double HotelDetaiCell::cellHeightWithData(qsizetype amenityCount)
{
    if (amenityCount <= 0)
        return 0;
    return 15 + 30 * double((amenityCount + 2) / 3);
}

void HotelDetaiCell::setDataSource(const QStringList &amenityNames, int screenWidth)
{
    if (!m_buttons.isEmpty())
        return;
    const double column = (screenWidth - 30) / 3.0;
    for (qsizetype i = 0; i < amenityNames.size(); ++i) {
        auto *button = new QToolButton(this);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // Shown but not pressable: the icon keeps its colours.
        QIcon icon;
        const QPixmap picture = RQHotelAmenityIcons::icon(amenityNames.at(i));
        if (!picture.isNull()) {
            icon.addPixmap(picture, QIcon::Normal);
            icon.addPixmap(picture, QIcon::Disabled);
        }
        button->setIcon(icon);
        button->setIconSize(QSize(15, 15));
        button->setText(amenityNames.at(i));
        button->setFont(RQFont::systemFontOfSize(14));
        button->setAutoRaise(true);
        button->setStyleSheet(QStringLiteral("QToolButton, QToolButton:disabled { border: none; color: %1; }").arg(RQColor::blackRightTextColor().name()));
        button->setEnabled(false);
        button->setGeometry(int(15 + column * double(i % 3)), int(15 + 30 * (i / 3)), int(column), 15);
        m_buttons.append(button);
    }
}

#include "moc_HotelDetaiCell.cpp"
