#include "VATRecognitionEngine.h"

#include "RQQRCodeDecoder.h"
#include "RQQRCodeModule.h"
#include "VATManager.h"

#include <QPolygonF>
#include <QtMath>
#include <cmath>

int VATRecognitionEngine::start()
{
    release();
    return RQQRCodeModule::engine() ? 0 : kNotStarted;
}

int VATRecognitionEngine::detectSide(const QImage &image, bool, QList<QPointF> *corners)
{
    QList<QPointF> found;
    const QString text = RQQRCodeDecoder::stringFromCiImage(image, &found);
    if (text.isEmpty() || found.size() != 4)
        return kNoInvoice;
    if (corners)
        *corners = found;
    return VATManager::resultForQRText(text) ? kFound : kUnclearOrNotVAT;
}

int VATRecognitionEngine::recognizeWithCorners(const QImage &image, const QList<QPointF> &corners)
{
    release();
    if (image.isNull())
        return kNotRecognised;
    QRect area = image.rect();
    if (corners.size() == 4) {
        // A margin around the corners keeps the code's quiet zone.
        const QRectF bounds = QPolygonF(corners).boundingRect();
        const double margin = std::max(bounds.width(), bounds.height()) * 0.1 + 4;
        area = bounds.adjusted(-margin, -margin, margin, margin).toAlignedRect().intersected(image.rect());
        if (area.isEmpty())
            return kNotRecognised;
    }
    const QImage cut = image.copy(area);
    QList<QPointF> position;
    const auto result = VATManager::resultForQRText(RQQRCodeDecoder::stringFromCiImage(cut, &position));
    if (!result)
        return kNotRecognised;
    m_result = *result;
    m_cutImage = cut;
    for (const QPointF &point : position)
        m_positions << QVariant(point + area.topLeft());
    return kFound;
}

int VATRecognitionEngine::recognizeStill(const QImage &image)
{
    const int code = recognizeWithCorners(image, {});
    if (code == kFound && m_positions.size() >= 2) {
        // The code's first two corners are its top edge, left to right as the code reads.
        const QPointF edge = m_positions.at(1).toPointF() - m_positions.at(0).toPointF();
        const double degrees = qRadiansToDegrees(std::atan2(edge.y(), edge.x()));
        m_angle = (int(std::lround(degrees / 90.0)) * 90 + 360) % 360;
    }
    return code;
}

void VATRecognitionEngine::release()
{
    m_angle = -1;
    m_result.clear();
    m_cutImage = QImage();
    m_positions.clear();
}
