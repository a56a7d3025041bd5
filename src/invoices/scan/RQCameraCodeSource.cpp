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
        QList<QPointF> corners;
        for (const QPointF &corner : read.corners)
            corners << viewPoint(corner, read.frameSize);
        emit codeRead(read.text, corners);
    });
    watcher->setFuture(QtConcurrent::run([frame, kinds = codeKinds()] {
        Read read;
        read.frameSize = frame.size();
        read.text = RQQRCodeDecoder::stringOfKindsFromImage(frame, kinds, &read.corners);
        return read;
    }));
}

#include "moc_RQCameraCodeSource.cpp"
