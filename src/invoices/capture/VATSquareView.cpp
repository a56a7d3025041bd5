#include "VATSquareView.h"

#include "RQScreen.h"

#include <QPainter>
#include <QPainterPath>

VATSquareView::VATSquareView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setGeometry(frame);
    setOut();
}

VATSquareView::VATSquareView(QWidget *parent) : QWidget(parent)
{
    setOut();
}

void VATSquareView::setOut()
{
    setObjectName(QStringLiteral("vatSquareView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const double w = screen.width(), h = screen.height();
    m_leftBottom = QPointF(0, 0);
    m_rightBottom = QPointF(0, h);
    m_leftTop = QPointF(w, 0);
    m_rightTop = QPointF(w, h);
    m_squareFrame = QRectF(0, 0, w, h);
    // The tall screen's rounded corners would cut the brackets.
    if (h == 812) {
        m_leftBottom += QPointF(15, 20);
        m_leftTop += QPointF(-15, 20);
        m_rightTop += QPointF(-15, -20);
        m_rightBottom += QPointF(15, -20);
    }
}

void VATSquareView::setSquareHidden(bool hidden)
{
    m_squareHidden = hidden;
    update();
}

void VATSquareView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath brackets;
    const auto bracket = [&brackets](const QPointF &a, const QPointF &b, const QPointF &c) {
        brackets.moveTo(a);
        brackets.lineTo(b);
        brackets.lineTo(c);
    };
    QPointF p = m_leftBottom;
    bracket(p + QPointF(3, 30), p + QPointF(3, 2), p + QPointF(30, 2));
    p = m_rightBottom;
    bracket(p + QPointF(3, -30), p + QPointF(3, -2), p + QPointF(30, -2));
    p = m_leftTop;
    bracket(p + QPointF(-30, 2), p + QPointF(-4, 2), p + QPointF(-4, 30));
    p = m_rightTop;
    bracket(p + QPointF(-4, -30), p + QPointF(-4, -2), p + QPointF(-30, -2));
    painter.strokePath(brackets, QPen(Qt::green, 5));
    if (m_squareHidden)
        return;
    QPainterPath outline;
    const auto segment = [&outline](const QPointF &from, const QPointF &to) {
        outline.moveTo(from);
        outline.lineTo(to);
    };
    segment(m_cornerLeftUp, m_cornerLeftDown);
    segment(m_cornerRightUp, m_cornerRightDown);
    segment(m_cornerLeftUp, m_cornerRightUp);
    segment(m_cornerLeftDown, m_cornerRightDown);
    painter.strokePath(outline, QPen(Qt::white, 2));
}

#include "moc_VATSquareView.cpp"
