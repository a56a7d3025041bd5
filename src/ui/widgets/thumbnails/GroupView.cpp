#include "GroupView.h"

#include "RQImage.h"
#include "RQImageTransform.h"

#include <QLabel>
#include <QPainter>
#include <cmath>

namespace {
constexpr double kGroupViewSide = 100;
constexpr double kGroupViewSqrt3 = 1.7320507929984137;
constexpr double kGroupViewHalfSqrt3 = 0.8660253964992068;
} // namespace

GroupView::GroupView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("GroupView"));
    resize(int(kGroupViewSide), int(kGroupViewSide));
}

void GroupView::caculateWithN(int n)
{
    qDeleteAll(m_circles);
    m_circles.clear();
    if (n < 1)
        return;
    const double pi = M_PI;
    const int m = (n % 4 == 0) ? n / 2 - 1 : n / 2;
    const double r = kGroupViewSide / (kGroupViewSqrt3 * std::sin(m * pi / n) / std::cos((n - 2) * pi / (2.0 * n)) + 2);
    const double polygon = r * kGroupViewHalfSqrt3 / std::sin(pi / n);
    const double y0 = (n % 2 == 0) ? 0 : (kGroupViewSide - polygon - polygon * std::cos(pi / n) - 2 * r) / 2;
    if (n == 1) {
        m_circles.append(imageViewWithIndex(0, r, QPointF(50, r + y0), n));
        update();
        return;
    }
    const double cy = (n % 4 == 0) ? 50 : r + polygon + y0;
    const double a0 = (n - 1) * pi / n - pi / 2;
    QPointF center(50 + polygon * std::cos(a0), cy + polygon * std::sin(a0));
    m_circles.append(imageViewWithIndex(0, r, center, n));
    for (int i = 1; i < n; ++i) {
        const double direction = -2 * pi * i / n;
        center += QPointF(r * kGroupViewSqrt3 * std::cos(direction), r * kGroupViewSqrt3 * std::sin(direction));
        m_circles.append(imageViewWithIndex(i, r, center, n));
    }
    update();
}

QLabel *GroupView::imageViewWithIndex(int index, double radius, const QPointF &center, int totalCount)
{
    auto *circle = new QLabel(this);
    circle->setObjectName(QStringLiteral("GroupViewCircle%1").arg(index + 1));
    circle->setGeometry(QRectF(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius).toRect());
    circle->setScaledContents(true);
    QImage image = RQImageTransform::circleImageWithSmallInsert(
        RQImage::imageWithString(QString::number(index), kGroupViewSide));
    if (totalCount >= 3 && index == totalCount - 1)
        image = RQImageTransform::cuttingImageRightWithAngle(image, 30);
    circle->setPixmap(QPixmap::fromImage(image));
    circle->show();
    return circle;
}

void GroupView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(Qt::black, 0.5));
    painter.drawRect(QRectF(rect()).adjusted(0.25, 0.25, -0.25, -0.25));
}

#include "moc_GroupView.cpp"
