#pragma once

#include <QImage>
#include <QList>
#include <QPointF>
#include <QVariantMap>

// The invoice recognition engine behind the live camera. It finds an invoice by its VAT QR code:
// the code's four corners stand for the invoice's, and the code's fields are the result. One
// engine serves one caller at a time; detection keeps no state and may run on a worker.
class VATRecognitionEngine
{
public:
    // Detection and recognition codes the camera reads.
    static constexpr int kFound = 0;
    static constexpr int kNotRecognised = 1;
    static constexpr int kNoInvoice = 33;
    static constexpr int kUnclearOrNotVAT = 34;
    // The QR reader is missing: the engine cannot start.
    static constexpr int kNotStarted = -1;

    // 0 when the engine can recognise.
    int start();
    // kNoInvoice without any code in the picture (corners untouched), else the code's corners
    // (left top, right top, right bottom, left bottom) with kFound for a VAT invoice's code and
    // kUnclearOrNotVAT for another code.
    static int detectSide(const QImage &image, bool still, QList<QPointF> *corners);
    // Reads the invoice within the corners (the picture when they are not four); kFound when it
    // was recognised, after which the result, the cut-out and the positions describe it.
    int recognizeWithCorners(const QImage &image, const QList<QPointF> &corners);
    // A still photo, searched whole; the angle is read after it.
    int recognizeStill(const QImage &image);
    // The turn of the invoice found by the last recognition, by the code's top edge: 0, 90, 180
    // or 270 degrees clockwise; -1 when unknown.
    int detectedAngle() const { return m_angle; }
    QVariantMap result() const { return m_result; }
    QImage cutImage() const { return m_cutImage; }
    QVariantList positions() const { return m_positions; }
    void release();

private:
    QVariantMap m_result;
    QImage m_cutImage;
    QVariantList m_positions;
    int m_angle = -1;
};
