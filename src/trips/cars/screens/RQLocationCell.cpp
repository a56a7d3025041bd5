#include "RQLocationCell.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "SeparatorLineView.h"

#include <QLabel>

RQLocationCell::RQLocationCell(QWidget *parent)
    : BaseTableViewCell(identifier<RQLocationCell>(), parent)
{
    m_locNameLabel = new QLabel(this);
    m_locNameLabel->setObjectName(QStringLiteral("locNameLabel"));
    m_locNameLabel->setFont(RQFont::UIFontSizeOften1());
    m_locNameLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RQLabelExtension::setTextColor(m_locNameLabel, RQColor::importantBlackColor());
    m_locAddressLabel = new QLabel(this);
    m_locAddressLabel->setFont(RQFont::UIFontSizeOften2());
    m_locAddressLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    RQLabelExtension::setTextColor(m_locAddressLabel, RQColor::ordinaryMiddlingColor());
    m_rightMarkView = new QLabel(QStringLiteral("✓"), this);
    m_rightMarkView->setObjectName(QStringLiteral("rightMarkView"));
    m_rightMarkView->setAlignment(Qt::AlignCenter);
    m_rightMarkView->setStyleSheet(QStringLiteral("color: #25a9ff; font-weight: bold;"));
    m_rightMarkView->hide();
    // A half-point hairline in the weak grey.
    auto *line = new SeparatorLineView(this);
    line->setLineColor(RQColor::ordinaryWeakColor());
    line->setLineWidth(0.5 * SeparatorLineView::lineScale());
    m_divLine = line;
}

void RQLocationCell::setPoi(const MapPoi &poi)
{
    m_poi = poi;
    m_locNameLabel->setText(poi.name);
    m_locAddressLabel->setText(poi.address);
}

void RQLocationCell::setNameText(const QString &text)
{
    m_locNameLabel->setText(text);
}

void RQLocationCell::setIsFirstFour(bool firstFour)
{
    m_isFirstFour = firstFour;
    RQLabelExtension::setTextColor(m_locNameLabel, firstFour ? RQColor::importantBlackColor() : RQColor::ordinaryMiddlingColor());
}

void RQLocationCell::layoutSubviews()
{
    const int w = width();
    m_locNameLabel->setGeometry(15, 2, w - 60, 22);
    m_locAddressLabel->setGeometry(15, 23, w - 60, 19);
    m_rightMarkView->setGeometry(w - 40, 0, 30, height());
    m_divLine->setGeometry(15, height() - 2, w - 15, 2);
}

#include "moc_RQLocationCell.cpp"
