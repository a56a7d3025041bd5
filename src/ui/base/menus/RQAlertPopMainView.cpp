#include "RQAlertPopMainView.h"

#include "RQAlertPopSingleView.h"
#include "RQColor.h"

#include <QPainter>
#include <QPainterPath>

RQAlertPopMainView::RQAlertPopMainView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RQAlertPopMainView"));
    setAttribute(Qt::WA_TranslucentBackground);
}

RQAlertPopMainView *RQAlertPopMainView::popMainViewWithRowCount(quint64 rowCount)
{
    auto *view = new RQAlertPopMainView;
    const QSize row = RQAlertPopSingleView::defaultSize();
    view->resize(row.width(), int(rowCount) * row.height() + kTailHeight);
    return view;
}

void RQAlertPopMainView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, width(), height() - kTailHeight);
    const QColor line = RQColor::separatorColor();

    QPainterPath body;
    body.addRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    painter.setPen(QPen(line, 1));
    painter.setBrush(RQColor::whiteColor());
    painter.drawPath(body);

    // The tail's white fill covers the body's edge between its two corners.
    const QPointF left(r.center().x() - 6, r.bottom() - 1);
    const QPointF tip(r.center().x(), r.bottom() + kTailHeight);
    const QPointF right(r.center().x() + 6, r.bottom() - 1);
    QPainterPath tail;
    tail.moveTo(left);
    tail.lineTo(tip);
    tail.lineTo(right);
    tail.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.fillPath(tail, RQColor::whiteColor());
    painter.setPen(QPen(line, 1));
    painter.drawLine(left, tip);
    painter.drawLine(tip, right);
}

#include "moc_RQAlertPopMainView.cpp"
