/*
 * Measures, styles and places the labels of a form row. The three steps must agree on the 15-point
 * font and the content width, or the height will not fit the wrapped text.
 */
#include "HotelFormRowMetrics.h"

#include "CommonTableViewCell.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQStringSize.h"

#include <QLabel>

// At a screen width of 375 the base is 50: text 18 high leaves 50, text 36 high gives 50 + 36 - 10
// = 76.
double HotelFormRowMetrics::heightForContent(const QString &content, double screenWidth, double contentWidth)
{
    const double base = screenWidth * 2.0 / 15.0;
    const double textHeight = RQStringSize::textSizeWithFont(content, RQFont::systemFontOfSize(15), contentWidth).height();
    return textHeight > kOneLineHeight ? base + textHeight - 10 : base;
}

void HotelFormRowMetrics::prepareRow(CommonTableViewCell *row, const QString &caption)
{
    row->setSelectionStyle(CommonTableViewCell::SelectionStyleNone);
    row->setLineStyle(CommonTableViewCell::LineStyleInset);
    row->textLabel()->setText(caption);
    row->textLabel()->setFont(RQFont::systemFontOfSize(15));
    row->textLabel()->setStyleSheet(QStringLiteral("color: %1;").arg(RQColor::ordinaryMiddlingColor().name()));
    row->detailTextLabel()->setFont(RQFont::systemFontOfSize(15));
    row->detailTextLabel()->setWordWrap(true);
    row->detailTextLabel()->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

// Uses the row's current height, so call it again after a resize. The caption spans 15 to 95,
// leaving 5 before the content; a negative content width becomes 0.
void HotelFormRowMetrics::placeLabels(CommonTableViewCell *row, double contentWidth)
{
    const int h = row->height();
    row->textLabel()->setGeometry(15, 0, kContentLeft - 20, h);
    row->detailTextLabel()->setGeometry(kContentLeft, 0, int(qMax(0.0, contentWidth)), h);
}
