#include "RQCameraCodeSource.h"

#include "RQCameraFeed.h"
#include "RQQRCodeDecoder.h"

#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

namespace {

struct Read
{
    QString text;
    QList<QPointF> corners;
    QSizeF frameSize;
};

} // namespace

RQCameraCodeSource::RQCameraCodeSource(RQCameraFeed *feed, QObject *owner) : RQCodeSource(owner), m_feed(feed)
{
    m_feed->setParent(this);
    connect(m_feed, &RQCameraFeed::frameReady, this, &RQCameraCodeSource::frameArrived);
}

void RQCameraCodeSource::start()
{
    m_running = true;
    m_feed->start();
}

void RQCameraCodeSource::stop()
{
    m_running = false;
    m_feed->stop();
}

bool RQCameraCodeSource::hasTorchAndFlash() const
{
    return m_feed->hasTorch() && m_feed->hasFlash();
}

void RQCameraCodeSource::setTorchAndFlash(bool on)
{
    m_feed->setTorch(on);
    m_feed->setFlash(on);
}

QPointF RQCameraCodeSource::viewPoint(const QPointF &framePoint, const QSizeF &frameSize) const
{
    if (m_viewSize.isEmpty() || frameSize.isEmpty())
        return framePoint;
    const double k = std::max(m_viewSize.width() / frameSize.width(), m_viewSize.height() / frameSize.height());
    return framePoint * k - QPointF((frameSize.width() * k - m_viewSize.width()) / 2, (frameSize.height() * k - m_viewSize.height()) / 2);
}

QRect RQCameraCodeSource::frameRectOfInterest(const QSize &frameSize) const
{
    const QRect whole(QPoint(0, 0), frameSize);
    if (rectOfInterest().isEmpty() || m_viewSize.isEmpty() || frameSize.isEmpty())
        return whole;
    const double k = std::max(m_viewSize.width() / frameSize.width(), m_viewSize.height() / frameSize.height());
    const QPointF shift((frameSize.width() * k - m_viewSize.width()) / 2, (frameSize.height() * k - m_viewSize.height()) / 2);
    const QRectF inFrame((rectOfInterest().topLeft() + shift) / k, rectOfInterest().size() / k);
    return inFrame.toAlignedRect().intersected(whole);
}

void RQCameraCodeSource::frameArrived(const QImage &frame)
{
    emit frameShown(frame);
    if (!m_running || m_busy)
        return;
    m_busy = true;
    auto *watcher = new QFutureWatcher<Read>(this);
    connect(watcher, &QFutureWatcher<Read>::finished, this, [this, watcher] {
        const Read read = watcher->result();
        watcher->deleteLater();
        m_busy = false;
        if (!m_running || read.text.isEmpty())
            return;
        // The decoder goes round clockwise from the top left; sources report anticlockwise.
        QList<QPointF> corners;
        if (read.corners.size() == 4) {
            for (const int index : {0, 3, 2, 1})
                corners << viewPoint(read.corners.at(index), read.frameSize);
        }
        emit codeRead(read.text, corners);
    });
    watcher->setFuture(QtConcurrent::run([frame, kinds = codeKinds(), area = frameRectOfInterest(frame.size())] {
        Read read;
        read.frameSize = frame.size();
        if (area.isEmpty())
            return read;
        const QImage searched = area == frame.rect() ? frame : frame.copy(area);
        read.text = RQQRCodeDecoder::stringOfKindsFromImage(searched, kinds, &read.corners);
        for (QPointF &corner : read.corners)
            corner += area.topLeft();
        return read;
    }));
}

#include "moc_RQCameraCodeSource.cpp"
