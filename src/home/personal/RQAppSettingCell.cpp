#include "RQAppSettingCell.h"

#include "RQColor.h"
#include "RQDisclosureArrow.h"
#include "RQFont.h"
#include "RQRowLabel.h"

#include <QLabel>
#include <QPainter>

RQAppSettingCell::RQAppSettingCell(QWidget *parent) : BaseTableViewCell(identifier<RQAppSettingCell>(), parent)
{
    m_headLabel = RQRowLabel::make(this, QStringLiteral("headLabel"), RQFont::UIFontOfSize(17.0), RQColor::ordinaryMiddlingColor(),
                                   Qt::AlignLeft | Qt::AlignVCenter);
    m_descLabel = RQRowLabel::make(this, QStringLiteral("descLabel"), RQFont::UIFontOfSize(17.0), RQColor::importantBlackColor(),
                                   Qt::AlignRight | Qt::AlignVCenter);
    // The row opens a sheet; it never takes the grey of a selected row.
    setSelectionStyle(SelectionStyleNone);
}

void RQAppSettingCell::layoutSubviews()
{
    const int half = width() / 2;
    m_headLabel->setGeometry(15, 0, qMax(0, half - 15), height());
    m_descLabel->setGeometry(half, 0, qMax(0, width() - half - 35), height());
}

void RQAppSettingCell::paintEvent(QPaintEvent *event)
{
    BaseTableViewCell::paintEvent(event);
    QPainter painter(this);
    RQDisclosureArrow::paint(painter, this);
}

#include "moc_RQAppSettingCell.cpp"
