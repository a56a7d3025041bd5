#include "RQDDContactCell.h"

#include "RQColor.h"
#include "RQFont.h"

#include <QLabel>

RQDDContactCell::RQDDContactCell(QWidget *parent) : BaseTableViewCell(identifier<RQDDContactCell>(), parent)
{
    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("loadContactName"));
    m_nameLabel->setFont(RQFont::UIFontOfSize(15));
    QPalette namePalette = m_nameLabel->palette();
    namePalette.setColor(QPalette::WindowText, RQColor::importantBlackColor());
    m_nameLabel->setPalette(namePalette);
    m_numLabel = new QLabel(this);
    m_numLabel->setObjectName(QStringLiteral("loadContactNumber"));
    m_numLabel->setFont(RQFont::UIFontOfSize(13));
    QPalette numPalette = m_numLabel->palette();
    numPalette.setColor(QPalette::WindowText, RQColor::ordinaryMiddlingColor());
    m_numLabel->setPalette(numPalette);
}

void RQDDContactCell::layoutSubviews()
{
    m_nameLabel->setGeometry(15, 6, width() - 45, 20);
    m_numLabel->setGeometry(15, 27, width() - 45, 17);
}

#include "moc_RQDDContactCell.cpp"
