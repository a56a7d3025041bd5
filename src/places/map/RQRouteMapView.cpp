/*
 * Paints a pannable, zoomable Mercator map with route lines, route marks, selectable picture marks
 * and a user position, and turns mouse input into signals. The shared state is m_visibleMapRect,
 * the part of the planar world now in view: panning, zooming and fitting replace or move it, and
 * drawing and hit tests convert through it. Picture marks live in two parallel lists, m_points and
 * m_pictures, and m_selected indexes both. Changes to this state end in update(), so painting
 * happens later and reads whatever is current then.
 */
#include "RQRouteMapView.h"

#include "RQFont.h"
#include "RQGazetteer.h"
#include "RQImage.h"

#include <QFile>
#include <QHash>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QSvgRenderer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {

// Mercator stops short of the poles.
constexpr double kRouteMapMaxLatitude = 85.05112878;

} // namespace

RQRouteMapView::RQRouteMapView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("routeMapView"));
    resize(320, 320);
    m_longPressTimer.setSingleShot(true);
    m_longPressTimer.setInterval(kLongPressMs);
    connect(&m_longPressTimer, &QTimer::timeout, this, [this] {
        // The press may have ended or become a drag by the time this runs, and neither may count
        // as a long press.
        if (!m_pressed || m_dragging)
            return;
        // Set before the signal, so that the release which follows is not taken for a tap as well.
        m_longPressFired = true;
        emit longPressed(coordinateForViewPoint(m_pressAt));
    });
    // A first view of China until something is centred.
    setCenterCoordinate(RQGeoCoordinate(35.0, 105.0));
    // Centre first, then zoom: setZoomLevel keeps the centre and replaces the size. It also reads
    // the width, so the resize above has to come earlier. At 320 points and level 4 the view spans
    // 320 / 256 / 16, about 0.078 of the world's width.
    setZoomLevel(4);
}

// Web Mercator over a square of kWorldSize: x grows to the east and y to the south. Longitude 105
// gives x = 285 / 360, about 0.79 of the world, and the equator gives y = 0.5 of it.
QPointF RQRouteMapView::mapPointForCoordinate(const RQGeoCoordinate &coordinate)
{
    // At a pole the sine is ±1 and the logarithm below has no finite value, so latitudes are held
    // inside the square's edge.
    const double latitude = qBound(-kRouteMapMaxLatitude, coordinate.latitude(), kRouteMapMaxLatitude);
    const double x = (coordinate.longitude() + 180.0) / 360.0 * kWorldSize;
    const double sinLat = std::sin(qDegreesToRadians(latitude));
    const double y = (0.5 - std::log((1 + sinLat) / (1 - sinLat)) / (4 * M_PI)) * kWorldSize;
    return QPointF(x, y);
}

// The inverse of mapPointForCoordinate. On the top edge, y = 0, n is pi, and atan(sinh(pi)) gives
// back about 85.05 degrees.
RQGeoCoordinate RQRouteMapView::coordinateForMapPoint(const QPointF &point)
{
    const double longitude = point.x() / kWorldSize * 360.0 - 180.0;
    const double n = M_PI - 2 * M_PI * point.y() / kWorldSize;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(n)));
    return RQGeoCoordinate(latitude, longitude);
}

// Moves the visible rectangle without changing its size, so the zoom stays. An invalid coordinate
// leaves the view where it is.
void RQRouteMapView::setCenterCoordinate(const RQGeoCoordinate &coordinate)
{
    if (!coordinate.isValid())
        return;
    QRectF rect = m_visibleMapRect;
    // With no rectangle yet there is no size to keep, so a sixteenth of the world's side stands in
    // until a zoom or a fit sets another.
    if (rect.isEmpty())
        rect = QRectF(0, 0, kWorldSize / 16, kWorldSize / 16);
    rect.moveCenter(mapPointForCoordinate(coordinate));
    m_visibleMapRect = rect;
    update();
}

RQGeoCoordinate RQRouteMapView::centerCoordinate() const
{
    return coordinateForMapPoint(m_visibleMapRect.center());
}

void RQRouteMapView::addAnnotation(const RouteAnnotation &annotation)
{
    m_annotations.append(annotation);
    update();
}

void RQRouteMapView::removeAnnotations()
{
    m_annotations.clear();
    update();
}

// Fits the view to the marks handed in, which need not be the ones added with addAnnotation; this
// method does not add them.
void RQRouteMapView::showAnnotations(const QList<RouteAnnotation> &annotations)
{
    if (annotations.isEmpty())
        return;
    QRectF bounds;
    for (const RouteAnnotation &annotation : annotations) {
        // Each spot is 1 × 1 because a null rectangle means "nothing taken yet" here. Marks at one
        // place therefore leave bounds of 1 × 1, which the test below treats as a single mark.
        const QRectF spot(mapPointForCoordinate(annotation.coordinate), QSizeF(1, 1));
        bounds = bounds.isNull() ? spot : bounds.united(spot);
    }
    // One mark alone is shown at street level.
    if (bounds.width() <= 1 && bounds.height() <= 1) {
        setCenterCoordinate(coordinateForMapPoint(bounds.center()));
        setZoomLevel(15);
        return;
    }
    showMapRect(bounds, annotationRoom());
}

// Tests the route marks by their whole pictures, not just their points. Without route marks the
// answer is true; the picture marks in m_points are not looked at.
bool RQRouteMapView::showsAnnotationsWhole() const
{
    const QRectF inside(rect());
    return std::all_of(m_annotations.cbegin(), m_annotations.cend(),
                       [this, &inside](const RouteAnnotation &annotation) { return inside.contains(annotationRect(annotation)); });
}

void RQRouteMapView::showMapRect(const QRectF &bounds, const QMarginsF &room)
{
    // The room is in view points: how many map points one view point spans follows from what is
    // left of the view once the room is taken.
    const double freeWidth = qMax(1.0, width() - room.left() - room.right());
    const double freeHeight = qMax(1.0, height() - room.top() - room.bottom());
    // The tighter direction decides the scale. In a 320 × 320 view with annotationRoom, 292 × 279
    // points are free; bounds of 2920 × 1000 need max(10, 3.6) = 10 map points per view point.
    // With the room added the width is 2920 + 135 + 145 = 3200, exactly 320 points.
    const double perPoint = qMax(bounds.width() / freeWidth, bounds.height() / freeHeight);
    // The room is converted to map points at that scale. setVisibleMapRect may still enlarge the
    // rectangle to the view's aspect, which only adds more room.
    setVisibleMapRect(bounds.adjusted(-room.left() * perPoint, -room.top() * perPoint, room.right() * perPoint,
                                      room.bottom() * perPoint));
}

QMarginsF RQRouteMapView::annotationRoom()
{
    // The picture reaches 7.5 points left, 8.5 right and 29 above its point (see annotationRect).
    constexpr double kAir = 6;
    return QMarginsF(7.5 + kAir, 29 + kAir, 8.5 + kAir, kAir);
}

void RQRouteMapView::addOverlay(const QList<QPointF> &points)
{
    Polyline line;
    line.points = points;
    line.fillColor = QColor(0, 255, 255);
    line.strokeColor = QColor(250, 70, 40);
    line.strokeColor.setAlphaF(0.7);
    line.lineWidth = 3.0;
    m_overlays.append(line);
    update();
}

void RQRouteMapView::removeOverlays()
{
    m_overlays.clear();
    update();
}

void RQRouteMapView::setVisibleMapRect(const QRectF &rect)
{
    // An empty rectangle has no usable aspect and would make the conversions divide by zero, so
    // the old view stays.
    if (rect.isEmpty())
        return;
    // Keep the view's aspect: the rectangle grows along its short side.
    const double aspect = width() > 0 && height() > 0 ? double(width()) / height() : 1.0;
    QRectF shown = rect;
    // In a 400 × 200 view the aspect is 2: a 100 × 100 rectangle becomes 200 × 100. One of 300 ×
    // 100 is too wide already and becomes 300 × 150. Growing only, it keeps the requested area
    // visible.
    if (shown.width() / shown.height() < aspect)
        shown.setWidth(shown.height() * aspect);
    else
        shown.setHeight(shown.width() / aspect);
    shown.moveCenter(rect.center());
    m_visibleMapRect = shown;
    update();
}

// Level 0 is the scale at which 256 view points span the world, and each level halves the span. A
// 320 point view showing half the world is at log2(2 × 320 / 256), about 1.32.
double RQRouteMapView::zoomLevel() const
{
    if (m_visibleMapRect.width() <= 0)
        return 0;
    return std::log2(kWorldSize / m_visibleMapRect.width() * qMax(1, width()) / 256.0);
}

void RQRouteMapView::setZoomLevel(double level)
{
    const QPointF centre = m_visibleMapRect.isEmpty() ? QPointF(kWorldSize / 2, kWorldSize / 2) : m_visibleMapRect.center();
    // Solves zoomLevel's formula for the width. The height follows from the view's aspect, so the
    // rectangle needs no correction by setVisibleMapRect.
    const double mapWidth = kWorldSize * qMax(1, width()) / 256.0 / std::pow(2.0, level);
    const double aspect = width() > 0 && height() > 0 ? double(height()) / width() : 1.0;
    QRectF rect(0, 0, mapWidth, mapWidth * aspect);
    rect.moveCenter(centre);
    m_visibleMapRect = rect;
    update();
}

void RQRouteMapView::viewWillDisappear()
{
    update();
}

// The scale from visible rectangle to widget; points out of sight come out negative or beyond the
// widget's size, which painting and the sight tests rely on.
QPointF RQRouteMapView::viewPointForMapPoint(const QPointF &point) const
{
    if (m_visibleMapRect.isEmpty())
        return {};
    return QPointF((point.x() - m_visibleMapRect.left()) / m_visibleMapRect.width() * width(),
                   (point.y() - m_visibleMapRect.top()) / m_visibleMapRect.height() * height());
}

// Later drawing covers earlier: names, route lines, route marks, picture marks, the user's dot,
// and last the selected mark with its bubble.
void RQRouteMapView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(242, 239, 233));
    // A light graticule so that a route is seen moving over the ground.
    painter.setPen(QPen(QColor(225, 221, 212), 1));
    for (int x = 0; x < width(); x += 40)
        painter.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += 40)
        painter.drawLine(0, y, width(), y);
    drawPlaceNames(painter);
    for (const Polyline &line : m_overlays) {
        // A line needs two points; this also keeps first() below from being called on an empty
        // list.
        if (line.points.size() < 2)
            continue;
        QPainterPath path(viewPointForMapPoint(line.points.first()));
        for (qsizetype i = 1; i < line.points.size(); ++i)
            path.lineTo(viewPointForMapPoint(line.points.at(i)));
        painter.setPen(QPen(line.strokeColor, line.lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
    }
    for (const RouteAnnotation &annotation : m_annotations)
        drawMark(painter, annotation);
    // Only the marks in sight are placed; their pictures are ready.
    const QRect sight = rect().adjusted(-120, -60, 120, 60);
    for (qsizetype i = 0; i < m_points.size(); ++i) {
        // The selected mark is left for the end, so that its neighbours and the user's dot cannot
        // cover it.
        if (i == m_selected)
            continue;
        const QRect at = pointAnnotationRect(int(i));
        if (sight.intersects(at))
            painter.drawPixmap(at.topLeft(), m_pictures.at(i));
    }
    if (m_userLocation.isValid()) {
        const QPointF dot = viewPointForMapPoint(mapPointForCoordinate(m_userLocation));
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(37, 169, 255, 60));
        painter.drawEllipse(dot, 14, 14);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(37, 169, 255));
        painter.drawEllipse(dot, 6, 6);
    }
    if (m_selected >= 0 && m_selected < m_points.size()) {
        painter.drawPixmap(pointAnnotationRect(m_selected).topLeft(), m_pictures.at(m_selected));
        drawBubble(painter);
    }
}

void RQRouteMapView::drawPlaceNames(QPainter &painter) const
{
    // The gazetteer's districts, and closer in their streets, so the ground has names. A district
    // has dozens of streets: a name that would overlap one already written is left out, and the
    // districts are written first.
    const double zoom = zoomLevel();
    if (zoom < kDistrictNamesZoom)
        return;
    const bool streets = zoom >= kStreetNamesZoom;
    const QFont districtFont = RQFont::boldSystemFontOfSize(12);
    const QFont streetFont = RQFont::systemFontOfSize(10);
    const QFontMetricsF districtMetrics(districtFont);
    const QFontMetricsF streetMetrics(streetFont);
    // Names are tested by their centre but drawn in a box 120 wide, so one centred up to 60 points
    // outside can still reach into view.
    const QRectF sight = QRectF(rect()).adjusted(-60, -20, 60, 20);
    QList<QRectF> written;
    // District seats take the first pass and streets the second. Both share the written list, so a
    // street name gives way to a district name and not the reverse.
    for (const bool seats : {true, false}) {
        if (!seats && !streets)
            break;
        painter.setFont(seats ? districtFont : streetFont);
        painter.setPen(seats ? QColor(150, 140, 125) : QColor(175, 168, 155));
        const QFontMetricsF &metrics = seats ? districtMetrics : streetMetrics;
        for (const RQGazetteer::Place &place : RQGazetteer::places()) {
            if (place.isDistrictSeat() != seats)
                continue;
            const QPointF at = viewPointForMapPoint(mapPointForCoordinate(RQGeoCoordinate(place.latitude, place.longitude)));
            if (!sight.contains(at))
                continue;
            // The collision box is capped at the 120 points of the text box used for drawing, so a
            // long name blocks no more ground than it can cover.
            const double width = qMin(120.0, metrics.horizontalAdvance(place.name));
            const QRectF box(at.x() - width / 2, at.y() - metrics.height() / 2, width, metrics.height());
            if (std::any_of(written.cbegin(), written.cend(), [&box](const QRectF &other) { return other.intersects(box); }))
                continue;
            written.append(box);
            painter.drawText(QRectF(at.x() - 60, at.y() - 10, 120, 20), Qt::AlignCenter, place.name);
        }
    }
}

// The inverse of viewPointForMapPoint followed by the Mercator inverse. A view without size or
// rectangle yields a default coordinate.
RQGeoCoordinate RQRouteMapView::coordinateForViewPoint(const QPointF &point) const
{
    if (m_visibleMapRect.isEmpty() || width() <= 0 || height() <= 0)
        return {};
    return coordinateForMapPoint(QPointF(m_visibleMapRect.left() + point.x() / width() * m_visibleMapRect.width(),
                                         m_visibleMapRect.top() + point.y() / height() * m_visibleMapRect.height()));
}

void RQRouteMapView::panBy(const QPointF &delta)
{
    if (m_visibleMapRect.isEmpty() || width() <= 0 || height() <= 0)
        return;
    // The rectangle moves against the pointer so that the ground follows it: dragging 32 points to
    // the right in a 320 point view shifts the rectangle left by a tenth of its width.
    m_visibleMapRect.translate(-delta.x() / width() * m_visibleMapRect.width(),
                               -delta.y() / height() * m_visibleMapRect.height());
    update();
}

void RQRouteMapView::addPointAnnotations(const QList<RQMapPointAnnotation> &annotations)
{
    for (const RQMapPointAnnotation &annotation : annotations) {
        // Skipped marks take no index. If the second of three is invalid, the third gets index 1
        // in an empty map, and that is the number the selection and bubble signals carry.
        if (!annotation.coordinate.isValid())
            continue;
        m_points.append(annotation);
        // The picture is rendered once here and reused for every paint. It has to be appended
        // together with its mark, as both lists are read with the same index.
        m_pictures.append(renderPicture(annotation));
    }
    update();
}

void RQRouteMapView::removePointAnnotations()
{
    m_points.clear();
    m_pictures.clear();
    // An index kept beyond the clearing would point past the empty list, and pointAnnotationAt
    // checks only that it is not negative.
    m_selected = -1;
    update();
}

// An index out of range clears the selection silently. A valid one centres the map on its mark at
// the present zoom and emits the signal, even if that mark was selected already.
void RQRouteMapView::selectPointAnnotation(int index)
{
    if (index < 0 || index >= m_points.size()) {
        m_selected = -1;
        update();
        return;
    }
    m_selected = index;
    // This also requests the repaint; the coordinate is valid because addPointAnnotations lets no
    // other in.
    setCenterCoordinate(m_points.at(index).coordinate);
    emit pointAnnotationSelected(index);
}

// Covers picture marks and route marks together, unlike showAnnotations, and leaves the view alone
// when there are neither.
void RQRouteMapView::showAllPointAnnotations()
{
    if (m_points.isEmpty() && m_annotations.isEmpty())
        return;
    QRectF bounds;
    const auto take = [&bounds](const RQGeoCoordinate &coordinate) {
        const QRectF spot(mapPointForCoordinate(coordinate), QSizeF(1, 1));
        bounds = bounds.isNull() ? spot : bounds.united(spot);
    };
    for (const RQMapPointAnnotation &annotation : m_points)
        take(annotation.coordinate);
    for (const RouteAnnotation &annotation : m_annotations)
        take(annotation.coordinate);
    // One mark alone is shown at street level.
    if (bounds.width() <= 1 && bounds.height() <= 1) {
        setCenterCoordinate(coordinateForMapPoint(bounds.center()));
        setZoomLevel(15);
        return;
    }
    // Room for the pictures and no more, so that the marks spread as far as the view allows: a
    // price tag reaches 37 points each side of its point and stands up to 45 points above it.
    showMapRect(bounds, QMarginsF(42, 50, 42, 12));
}

QRect RQRouteMapView::pointAnnotationRect(int index) const
{
    if (index < 0 || index >= m_points.size())
        return {};
    const RQMapPointAnnotation &annotation = m_points.at(index);
    const QSize size = annotation.pictureSize();
    // The bottom centre of the picture is the mark's point: a 74 × 35 tag whose point is at (100,
    // 200) takes x from 63 and y from 165. Painting, taps and the bubble's place all use this
    // rectangle.
    const QPointF tip = viewPointForMapPoint(mapPointForCoordinate(annotation.coordinate));
    // The picture stands on its point.
    return QRect(qRound(tip.x() - size.width() / 2.0), qRound(tip.y()) - size.height(), size.width(), size.height());
}

// An empty result means no bubble: nothing is selected or the mark has no lines. Drawing and tap
// handling both depend on that.
QRect RQRouteMapView::bubbleRect() const
{
    if (m_selected < 0 || m_selected >= m_points.size())
        return {};
    const QStringList &lines = m_points.at(m_selected).bubbleLines;
    if (lines.isEmpty())
        return {};
    const RQMapPointAnnotation::Style style = m_points.at(m_selected).style;
    qreal textWidth = 0;
    int textHeight = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QFont font = RQMapPointAnnotation::bubbleFont(style, i);
        textWidth = qMax(textWidth, QFontMetricsF(font).horizontalAdvance(lines.at(i)));
        textHeight += QFontMetrics(font).height() + (i == 0 ? 0 : 2);
    }
    // Rounded up: a box a fraction narrower than the text would cut its last character.
    const int bubbleWidth = qBound(120, int(std::ceil(textWidth)) + 24, qMax(120, width() - 20));
    const int bubbleHeight = 14 + textHeight + 8;
    const QRect anchor = pointAnnotationRect(m_selected);
    return QRect(anchor.center().x() - bubbleWidth / 2, anchor.top() - bubbleHeight - 4, bubbleWidth, bubbleHeight);
}

void RQRouteMapView::setUserLocation(const RQGeoCoordinate &coordinate)
{
    m_userLocation = coordinate;
    update();
}

QPixmap RQRouteMapView::renderPicture(const RQMapPointAnnotation &annotation)
{
    ++m_pictureRenders;
    const QSize size = annotation.pictureSize();
    const qreal ratio = qMax<qreal>(1.0, devicePixelRatioF());
    // The pixmap is sized in device pixels and then told its ratio, so painting goes on in points:
    // at ratio 2 a 74 × 35 tag has 148 × 70 pixels and stays sharp.
    QPixmap picture(size * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor tagBlue(37, 169, 255);
    // The mark's picture by its name, stretched to the mark's size; drawn here when it is missing.
    static QHash<QString, QByteArray> pictureFiles;
    const QString name = RQMapPointAnnotation::pictureName(annotation.style);
    // The file's bytes are kept for all views, and a failed read is kept too, as an empty array,
    // so the file is tried once per name.
    if (!pictureFiles.contains(name)) {
        QFile named(QStringLiteral(":/icons/%1.svg").arg(name));
        pictureFiles.insert(name, named.open(QIODevice::ReadOnly) ? named.readAll() : QByteArray());
    }
    QSvgRenderer renderer(pictureFiles.value(name));
    // A name tag grows with its name: its shape is drawn to its size, as stretching the picture
    // would widen the tip with it.
    const bool pictured = renderer.isValid() && annotation.style != RQMapPointAnnotation::NameTag;
    if (pictured)
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    switch (annotation.style) {
    case RQMapPointAnnotation::PriceTag:
    case RQMapPointAnnotation::NameTag: {
        const QRect textRect = annotation.tagTextRect();
        if (!pictured) {
            // QRect::bottom() is the last row inside, hence the 1. For a price tag that gives a
            // body of 30, and the tip fills the 5 points left down to 35.
            const int body = textRect.bottom() + 1;
            QPainterPath tag;
            tag.addRoundedRect(QRectF(0, 0, size.width(), body), 3, 3);
            const double middle = size.width() / 2.0;
            tag.moveTo(middle - 6, body);
            tag.lineTo(middle, size.height());
            tag.lineTo(middle + 6, body);
            painter.setPen(Qt::NoPen);
            painter.setBrush(tagBlue);
            painter.drawPath(tag.simplified());
        }
        painter.setPen(Qt::white);
        painter.setFont(RQMapPointAnnotation::tagFont(annotation.style));
        // pictureSize measured a name tag with the same wrapping flags and font, so its text fits
        // the rectangle. A price tag has a fixed size and shortens its text instead.
        if (annotation.style == RQMapPointAnnotation::NameTag)
            painter.drawText(textRect, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere, annotation.tagText);
        else
            painter.drawText(textRect, Qt::AlignCenter, painter.fontMetrics().elidedText(annotation.tagText, Qt::ElideRight, textRect.width()));
        break;
    }
    case RQMapPointAnnotation::StartPin:
    case RQMapPointAnnotation::EndPin:
    case RQMapPointAnnotation::Destination: {
        // Pins carry no text, so a pin drawn from its file is finished; a tag still needs its
        // label.
        if (pictured)
            break;
        const QColor colour = annotation.style == RQMapPointAnnotation::StartPin ? QColor(40, 170, 90)
                              : annotation.style == RQMapPointAnnotation::EndPin ? QColor(230, 60, 50)
                                                                                 : QColor(255, 102, 0);
        const double tipY = size.height();
        const QRectF head(0, 0, 16, 16);
        QPainterPath pin;
        pin.addEllipse(head);
        pin.moveTo(2, 11);
        pin.lineTo(8, tipY);
        pin.lineTo(14, 11);
        painter.setPen(Qt::NoPen);
        painter.setBrush(colour);
        painter.drawPath(pin.simplified());
        painter.setBrush(Qt::white);
        painter.drawEllipse(head.center(), 3, 3);
        break;
    }
    }
    return picture;
}

void RQRouteMapView::drawBubble(QPainter &painter) const
{
    const QRect box = bubbleRect();
    if (box.isEmpty())
        return;
    // The box is not empty here, which means m_selected is a valid index for the loop below.
    const QStringList shown = bubbleShownLines();
    QPainterPath bubble;
    bubble.addRoundedRect(QRectF(box), 6, 6);
    const double middle = box.center().x();
    bubble.moveTo(middle - 7, box.bottom());
    // bubbleRect ends the box's last row 5 points above the picture's top, so this tip comes down
    // exactly to it.
    bubble.lineTo(middle, box.bottom() + 5);
    bubble.lineTo(middle + 7, box.bottom());
    painter.setPen(QPen(QColor(210, 210, 210), 1));
    painter.setBrush(Qt::white);
    painter.drawPath(bubble.simplified());
    int y = box.top() + 7;
    for (qsizetype i = 0; i < shown.size(); ++i) {
        const QFont font = RQMapPointAnnotation::bubbleFont(m_points.at(m_selected).style, i);
        painter.setFont(font);
        painter.setPen(i == 0 ? QColor(51, 51, 51) : QColor(120, 120, 120));
        const QFontMetrics metrics(font);
        // The 12 point inset on both sides matches the 24 that bubbleRect adds and
        // bubbleShownLines takes off; change the three together.
        const QRect line(box.left() + 12, y, box.width() - 24, metrics.height());
        painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown.at(i));
        y += metrics.height() + 2;
    }
}

// The lines as they are painted. The box is measured with the same fonts, so a line is shortened
// only where the box has reached its greatest width.
QStringList RQRouteMapView::bubbleShownLines() const
{
    const QRect box = bubbleRect();
    if (box.isEmpty())
        return {};
    QStringList shown;
    const QStringList &lines = m_points.at(m_selected).bubbleLines;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QFontMetricsF metrics(RQMapPointAnnotation::bubbleFont(m_points.at(m_selected).style, i));
        shown.append(metrics.elidedText(lines.at(i), Qt::ElideRight, box.width() - 24));
    }
    return shown;
}

// Runs against the paint order. Marks that are not interactive are passed over, so a tap on one
// can reach a mark beneath it; -1 means that none was hit.
int RQRouteMapView::pointAnnotationAt(const QPoint &position) const
{
    // The front-most mark takes the tap: the selected one, then the last drawn.
    if (m_selected >= 0 && m_points.at(m_selected).interactive && pointAnnotationRect(m_selected).contains(position))
        return m_selected;
    for (qsizetype i = m_points.size() - 1; i >= 0; --i) {
        if (m_points.at(i).interactive && pointAnnotationRect(int(i)).contains(position))
            return int(i);
    }
    return -1;
}

void RQRouteMapView::mousePressEvent(QMouseEvent *event)
{
    m_pressed = true;
    m_dragging = false;
    m_longPressFired = false;
    m_pressAt = event->position().toPoint();
    m_lastMove = m_pressAt;
    m_longPressTimer.start();
    event->accept();
}

void RQRouteMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    const QPoint at = event->position().toPoint();
    // Small movements still count as a tap: 4 across and 3 down is 7 and ignored, while 5 and 3 is
    // 8 and starts the drag.
    if (!m_dragging && (at - m_pressAt).manhattanLength() < 8)
        return;
    if (!m_dragging) {
        m_dragging = true;
        m_longPressTimer.stop();
        emit regionWillChange();
    }
    // m_lastMove still holds the press position on the first step, so the distance held back by
    // the threshold is made up at once.
    panBy(at - m_lastMove);
    m_lastMove = at;
}

void RQRouteMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    m_longPressTimer.stop();
    // A drag or a long press has already been reported, so its release must not select or tap
    // anything.
    if (m_dragging || m_longPressFired) {
        m_dragging = false;
        return;
    }
    const QPoint at = event->position().toPoint();
    // The bubble goes first because it is painted over the marks. A tap on bare ground, further
    // down, emits its coordinate and leaves the selection as it is.
    if (bubbleRect().contains(at)) {
        emit bubbleTapped(m_selected);
        return;
    }
    const int index = pointAnnotationAt(at);
    if (index >= 0) {
        selectPointAnnotation(index);
        return;
    }
    emit mapTapped(coordinateForViewPoint(at));
}

void RQRouteMapView::wheelEvent(QWheelEvent *event)
{
    // A usual wheel notch is 120 units and changes the level by half, so two notches up halve the
    // span in view. The zoom is about the view's centre, not the pointer.
    const double steps = event->angleDelta().y() / 120.0;
    if (qFuzzyIsNull(steps))
        return;
    emit regionWillChange();
    setZoomLevel(zoomLevel() + steps * 0.5);
    event->accept();
}

QRectF RQRouteMapView::annotationRect(const RouteAnnotation &annotation) const
{
    // The mark's view: 16 × 28 points centred 0.5 right of and 15 above the point.
    const QPointF point = viewPointForMapPoint(mapPointForCoordinate(annotation.coordinate));
    // Relative to its point the picture covers x from -7.5 to 8.5 and y from -29 to -1;
    // annotationRoom repeats these reaches and has to change with them.
    return QRectF(point.x() + 0.5 - 8, point.y() - 15 - 14, 16, 28);
}

void RQRouteMapView::drawMark(QPainter &painter, const RouteAnnotation &annotation) const
{
    const QRectF bounds = annotationRect(annotation);
    // A type other than End gets the start picture. The picture is scaled into the 16 × 28 box
    // whatever its own size.
    const QPixmap picture = RQImage::pixmapNamed(annotation.type == RouteAnnotation::End ? QStringLiteral("loc_nav_end")
                                                                                         : QStringLiteral("loc_nav_start"));
    painter.drawPixmap(bounds, picture, QRectF(picture.rect()));
}

#include "moc_RQRouteMapView.cpp"
