#include "FwCodeScannerView.h"

#include "FwCodeScannerCoverView.h"
#include "FwCodeScannerMatchView.h"
#include "FwSoundHelper.h"
#include "RQBaseButton.h"
#include "RQClock.h"
#include "RQCodePreview.h"
#include "RQCodeSource.h"
#include "RQNotificationCenter.h"

#include <QPushButton>
#include <QTimer>

namespace {

FwCodeScannerView::Scheduler &deliveryScheduler()
{
    static FwCodeScannerView::Scheduler scheduler;
    return scheduler;
}

} // namespace

FwCodeScannerView::FwCodeScannerView(bool withManualEntry, const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("codeScannerView"));
    setGeometry(frame);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(40, 40, 40));
    setPalette(p);
    m_source = RQCodeSource::create(this);
    m_canScan = m_source != nullptr;
    setMetadataObjectTypes({RQQRCodeDecoder::QRCode, RQQRCodeDecoder::EAN13Code, RQQRCodeDecoder::EAN8Code,
                            RQQRCodeDecoder::Code128Code});
    // A camera's picture lies under the outline and the overlay.
    if (m_source && m_source->showsPicture())
        new RQCodePreview(m_source, this);
    m_matchView = new FwCodeScannerMatchView(rect(), this);
    m_matchView->hide();
    m_cover = new FwCodeScannerCoverView(withManualEntry, rect(), this);
    if (RQBaseButton *manual = m_cover->handMovementBtn())
        connect(manual, &QAbstractButton::clicked, this, &FwCodeScannerView::handMovement);
    if (m_source) {
        connect(m_source, &RQCodeSource::codeRead, this,
                [this](const QString &text, const QList<QPointF> &corners) { codeRead(text, corners); });
        if (m_source->needsUserToChoose()) {
            m_choose = new QPushButton(QStringLiteral("选择二维码图片"), m_cover);
            m_choose->setObjectName(QStringLiteral("scannerChoosePicture"));
            m_choose->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(37,169,255,200);"
                                                   " border-radius: 5px; font-size: 15px; }"));
            const QRectF scanWindow = FwCodeScannerCoverView::scanWindow();
            m_choose->setGeometry(QRectF(scanWindow.center().x() - 70, scanWindow.center().y() - 20, 140, 40).toRect());
            m_choose->hide();
            connect(m_choose, &QPushButton::clicked, this, [this] {
                if (m_source && m_scanning)
                    m_source->chooseFrom(this->window());
            });
        }
    }
    m_cover->setScannerState(FwCodeScannerCoverView::Loading);
    // The application's own lifecycle says when it leaves for the background and comes back (a
    // desktop platform reports no such state: a minimised window is the background).
    RQNotificationCenter::addObserver(this, &FwCodeScannerView::deactivate,
                                      QString::fromLatin1(kApplicationDidEnterBackgroundNotification));
    RQNotificationCenter::addObserver(this, &FwCodeScannerView::activate,
                                      QString::fromLatin1(kApplicationWillEnterForegroundNotification));
}

void FwCodeScannerView::setScheduler(Scheduler scheduler)
{
    deliveryScheduler() = std::move(scheduler);
}

void FwCodeScannerView::setMetadataObjectTypes(const QList<int> &types)
{
    m_metadataObjectTypes = types;
    int kinds = 0;
    for (int type : types)
        kinds |= type;
    if (m_source)
        m_source->setCodeKinds(kinds);
}

void FwCodeScannerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The overlay keeps the frame it was made with: its window follows the screen.
    m_matchView->setGeometry(rect());
    if (auto *preview = findChild<RQCodePreview *>(QString(), Qt::FindDirectChildrenOnly))
        preview->setGeometry(rect());
}

bool FwCodeScannerView::isShowingOverlay() const
{
    return !m_cover->isHidden();
}

void FwCodeScannerView::changeScanMode()
{
    if (!isShowingOverlay()) {
        m_matchView->hide();
        m_cover->show();
        m_cover->setScannerState(FwCodeScannerCoverView::Scanning);
    } else {
        m_cover->hide();
        m_matchView->show();
        m_matchView->reset();
    }
}

void FwCodeScannerView::start()
{
    if (m_scanning)
        return;
    m_scanning = true;
    m_matchView->reset();
    if (m_source)
        m_source->start();
    if (m_canScan) {
        m_cover->setScannerState(FwCodeScannerCoverView::Scanning);
        if (m_choose)
            m_choose->show();
        emit didStartScanning();
    } else {
        emit alertUserToSettingCamera();
    }
}

void FwCodeScannerView::stop()
{
    if (!m_scanning)
        return;
    m_scanning = false;
    if (m_source)
        m_source->stop();
    if (m_canScan) {
        m_cover->setScannerState(FwCodeScannerCoverView::Stopped);
        if (m_choose)
            m_choose->hide();
        emit didStopScanning();
    }
}

void FwCodeScannerView::deactivate()
{
    m_wasScanning = m_scanning;
    stop();
}

void FwCodeScannerView::activate()
{
    if (m_wasScanning) {
        start();
        m_wasScanning = false;
    }
}

bool FwCodeScannerView::isInQuietPeriod() const
{
    return m_lastDetection >= 0 && RQClock::timeIntervalSince1970() - m_lastDetection <= m_quietPeriod;
}

void FwCodeScannerView::codeRead(const QString &text, const QList<QPointF> &corners)
{
    if (!m_scanning || text.isEmpty() || isInQuietPeriod())
        return;
    stop();
    FwSoundHelper::playSoundFromFile(FwSoundHelper::kBeepFile, QString(), true);
    m_lastDetection = RQClock::timeIntervalSince1970();
    // A picture chosen in place of the camera has no corners to outline.
    if (corners.size() == 4) {
        const auto at = [this, &corners](int index) { return m_matchView->mapFrom(this, corners.at(index)); };
        m_matchView->setFoundMatchWithTopLeftPoint(at(0), at(3), at(1), at(2));
    }
    QPointer<FwCodeScannerView> self(this);
    // A QR code has four corners.
    auto deliver = [self, text] {
        if (self)
            emit self->didReadCode(text, 4);
    };
    if (deliveryScheduler())
        deliveryScheduler()(kDeliveryDelay, this, deliver);
    else
        QTimer::singleShot(int(kDeliveryDelay * 1000), this, deliver);
}

#include "moc_FwCodeScannerView.cpp"
