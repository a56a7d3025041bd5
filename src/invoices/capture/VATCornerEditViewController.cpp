/*
 * Lets the user drag the four corners of an invoice over a still and reports them on confirmation.
 * The corners are stored in picture pixels and turned into screen points only for painting and for
 * finding the one under the finger, so a change of the widget's size does not move them on the
 * picture. pictureRect is the base of both conversions, and a drag runs from press to release
 * through m_dragged, which is -1 when no corner is held.
 */
#include "VATCornerEditViewController.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>

namespace {

constexpr double kHandleRadius = 10;
// A finger is larger than the drawn handle.
constexpr double kGrabRadius = 28;

} // namespace

// Starts with the corners of the whole picture, so confirming is meaningful even if setCorners is
// never called. The QRectF reaches to the full width and height: a 3000 x 4000 picture has its
// right bottom corner at (3000, 4000).
VATCornerEditViewController::VATCornerEditViewController(const QImage &image, QWidget *parent)
    : BaseViewController(parent)
    , m_image(image)
{
    setObjectName(QStringLiteral("VATCornerEditViewController"));
    const QRectF whole = m_image.rect();
    m_corners = {whole.topLeft(), whole.topRight(), whole.bottomRight(), whole.bottomLeft()};
}

void VATCornerEditViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setRightBarButtonWithTitle(QStringLiteral("确定"), QString());
}

// A list without exactly four points is ignored and the present corners stay, so m_corners holds
// four throughout. Points outside the picture are pulled to its edge, as corners scaled from the
// preview may lie beyond it.
void VATCornerEditViewController::setCorners(const QList<QPointF> &corners)
{
    if (corners.size() != 4)
        return;
    m_corners.clear();
    for (const QPointF &corner : corners)
        m_corners << QPointF(std::clamp(corner.x(), 0.0, double(m_image.width())), std::clamp(corner.y(), 0.0, double(m_image.height())));
    update();
}

void VATCornerEditViewController::pressRightBarButton(QObject *)
{
    emit didConfirmCorners(m_image, m_corners);
}

// Fits the picture into the widget with a margin of 16 and centres it. A 432 x 832 widget leaves
// 400 x 800, where a 3000 x 4000 picture takes 400 x 533.3 and begins at y = 416 - 266.7 = 149.3.
QRectF VATCornerEditViewController::pictureRect() const
{
    if (m_image.isNull())
        return QRectF();
    const QRectF area = QRectF(rect()).adjusted(16, 16, -16, -16);
    QSizeF fitted = QSizeF(m_image.size()).scaled(area.size(), Qt::KeepAspectRatio);
    return QRectF(area.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

QPointF VATCornerEditViewController::screenPointForCorner(int index) const
{
    const QRectF shown = pictureRect();
    if (shown.isEmpty() || index < 0 || index >= m_corners.size())
        return QPointF();
    // One factor serves both axes because pictureRect keeps the aspect ratio.
    const double k = shown.width() / m_image.width();
    return shown.topLeft() + m_corners.at(index) * k;
}

// The inverse of screenPointForCorner. With 3000 pixels shown 400 wide from x = 16, screen x 216
// gives 200 * 3000 / 400 = 1500. Clamping makes a corner dragged past the edge stop at it.
QPointF VATCornerEditViewController::toPicture(const QPointF &screen) const
{
    const QRectF shown = pictureRect();
    const double k = shown.width() / m_image.width();
    const QPointF point = (screen - shown.topLeft()) / k;
    return QPointF(std::clamp(point.x(), 0.0, double(m_image.width())), std::clamp(point.y(), 0.0, double(m_image.height())));
}

void VATCornerEditViewController::paintEvent(QPaintEvent *event)
{
    BaseViewController::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    const QRectF shown = pictureRect();
    if (shown.isEmpty())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shown, m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    QPolygonF outline;
    for (int i = 0; i < m_corners.size(); ++i)
        outline << screenPointForCorner(i);
    painter.setPen(QPen(QColor(0, 167, 231), 2));
    painter.setBrush(QColor(0, 167, 231, 40));
    painter.drawPolygon(outline);
    // The handles come after the outline, so they lie on top of it.
    painter.setBrush(Qt::white);
    for (const QPointF &point : outline)
        painter.drawEllipse(point, kHandleRadius, kHandleRadius);
}

// Picks the corner nearest to the finger within kGrabRadius. Distances are in screen units, so a
// corner is equally easy to grab whatever the picture's scale.
void VATCornerEditViewController::mousePressEvent(QMouseEvent *event)
{
    m_dragged = -1;
    double nearest = kGrabRadius;
    for (int i = 0; i < m_corners.size(); ++i) {
        const QPointF offset = screenPointForCorner(i) - event->position();
        const double distance = std::hypot(offset.x(), offset.y());
        if (distance <= nearest) {
            // Each hit narrows the radius: with corners 20 and 12 away, the one at 12 is held. At
            // equal distance the later corner wins.
            nearest = distance;
            m_dragged = i;
        }
    }
    if (m_dragged < 0)
        BaseViewController::mousePressEvent(event);
}

void VATCornerEditViewController::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged < 0)
        return BaseViewController::mouseMoveEvent(event);
    // The corner jumps to the finger itself; the offset at the press is not kept.
    m_corners[m_dragged] = toPicture(event->position());
    update();
}

void VATCornerEditViewController::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragged < 0)
        return BaseViewController::mouseReleaseEvent(event);
    // Takes the final position too, then ends the drag, so later moves go to the base class again.
    m_corners[m_dragged] = toPicture(event->position());
    m_dragged = -1;
    update();
}

#include "moc_VATCornerEditViewController.cpp"
