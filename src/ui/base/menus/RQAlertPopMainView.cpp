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

    // Each outline is stroked first and then filled white, so only its outer half shows; the
    // tail's fill also covers the body's edge between its two corners.
    const QPen pen(line, 1);
    QPainterPath body;
    body.addRoundedRect(r.adjusted(1, 1, -1, -1), 3, 3);
    painter.strokePath(body, pen);
    painter.fillPath(body, RQColor::whiteColor());

    QPainterPath tail;
    tail.moveTo(r.center().x() - 6, r.bottom() - 1);
    tail.lineTo(r.center().x(), r.bottom() + kTailHeight);
    tail.lineTo(r.center().x() + 6, r.bottom() - 1);
    painter.strokePath(tail, pen);
    tail.closeSubpath();
    painter.fillPath(tail, RQColor::whiteColor());
}

#include "moc_RQAlertPopMainView.cpp"
