#pragma once

#include "RQQRCodeDecoder.h"

#include <QObject>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QWidget;

// Where scanned codes come from: a camera where the machine has one; otherwise a picture the user
// chooses stands in for what the camera would see. A source reports each code it reads with its
// text and four corners (in the scanner's coordinates, in the order the phone's detector gives
// them: top left, bottom left, bottom right, top right) and stays quiet while stopped.
class RQCodeSource : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<RQCodeSource *(QObject *owner)>;

    using QObject::QObject;

    virtual void start() = 0;
    virtual void stop() = 0;
    // A picture source asks the user for the picture: the scanner then offers a button for it.
    virtual bool needsUserToChoose() const { return false; }
    virtual void chooseFrom(QWidget *parent) { Q_UNUSED(parent); }
    // A camera shows what it sees (frameShown); the scanner tells it the size it is shown at, so
    // that corners come in the scanner's coordinates.
    virtual bool showsPicture() const { return false; }
    virtual void setViewSize(const QSizeF &size) { Q_UNUSED(size); }
    // The kinds of code reported (RQQRCodeDecoder::CodeKind flags); QR codes unless told.
    void setCodeKinds(int kinds) { m_codeKinds = kinds; }
    int codeKinds() const { return m_codeKinds; }
    // Where in the scanner's view a camera looks for codes (empty: the whole picture). A chosen
    // picture is always searched whole.
    void setRectOfInterest(const QRectF &viewRect) { m_rectOfInterest = viewRect; }
    QRectF rectOfInterest() const { return m_rectOfInterest; }
    // The camera's torch (and flash) where it has both; a source without one keeps none.
    virtual bool hasTorchAndFlash() const { return false; }
    virtual void setTorchAndFlash(bool on) { Q_UNUSED(on); }

    // The source of this machine: the installed factory's, else its camera, else a picture
    // chooser. Null when there is none at all.
    static RQCodeSource *create(QObject *owner);
    static bool isAvailable();
    // Replaces the machine's source (tests script reads); an empty function restores it.
    static void setFactory(Factory factory);
    // Only while a factory is installed: whether it gives a source (tests of "no camera").
    static void setAvailable(bool available);

signals:
    void codeRead(const QString &text, const QList<QPointF> &corners);
    void frameShown(const QImage &frame);

private:
    int m_codeKinds = RQQRCodeDecoder::QRCode;
    QRectF m_rectOfInterest;
};
