#include "RQTrueTestScanViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "FwScanViewController.h"
#include "FwSoundHelper.h"
#include "AlertLayoutLabelView.h"
#include "InvoiceCheckViewController.h"
#include "RQCodePreview.h"
#include "RQCodeSource.h"
#include "RQScanView.h"
#include "RQScreen.h"
#include "RQVATInvoiceQRCode.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

RQTrueTestScanViewController::RQTrueTestScanViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("RQTrueTestScanViewController"));
}

void RQTrueTestScanViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("发票验真"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setRightBarButtonWithTitle(QString(), QStringLiteral("wenhao_icon"));
    drawScanView();
    m_setupTimer = new QTimer(this);
    m_setupTimer->setSingleShot(true);
    connect(m_setupTimer, &QTimer::timeout, this, &RQTrueTestScanViewController::setupCamera);
    m_setupTimer->start(kSetupDelayMs);
}

void RQTrueTestScanViewController::drawScanView()
{
    const QRect frame = rect();
    const double ws = RQScreen::mainScreenBounds().width();
    if (!m_scanView) {
        m_scanView = new RQScanView(frame, this);
        m_scanView->show();
        const QRectF window = m_scanView->scanRetangleRect();
        m_hint = RQScanView::makeHintLabel(this, window);
        m_manual = new QPushButton(QStringLiteral("手动添加"), this);
        m_manual->setObjectName(QStringLiteral("verifyManualEntry"));
        m_manual->setStyleSheet(QStringLiteral("QPushButton { color: white; background: transparent; border: 0.5px solid rgb(0,167,231);"
                                               " border-radius: 5px; font-size: 15px; }"));
        // Centred 20 below the hint's bottom edge.
        const QRect hint = m_hint->geometry();
        m_manual->setGeometry(QRectF(40, hint.y() + hint.height() + 20 - 20, ws - 80, 40).toRect());
        connect(m_manual, &QPushButton::clicked, this, &RQTrueTestScanViewController::pushToH5Web);
        m_choose = RQScanView::makeChoosePictureButton(this, window);
        connect(m_choose, &QPushButton::clicked, this, [this] {
            if (m_source)
                m_source->chooseFrom(this->window());
        });
    }
    m_scanView->startDeviceReadyingWithText(kWaitingText);
}

void RQTrueTestScanViewController::setupCamera()
{
    if (m_cameraSetUp)
        return;
    m_cameraSetUp = true;
    m_scanView->stopDeviceReadying();
    m_scanView->startScanAnimation();
    m_source = RQCodeSource::create(this);
    if (!m_source) {
        // Nothing to read codes from: say so once; the manual entry still works.
        if (!m_alerted) {
            m_alerted = true;
            AlertViewController::alertWithTitle(QStringLiteral("注意"), FwScanViewController::kCameraAlertMessage,
                                                QStringLiteral("好"), nullptr)->show();
        }
        return;
    }
    connect(m_source, &RQCodeSource::codeRead, this, [this](const QString &text, const QList<QPointF> &) { codeRead(text); });
    m_scanView->setTorchSource(m_source);
    if (m_source->showsPicture()) {
        // The camera's picture under the frame view.
        auto *preview = new RQCodePreview(m_source, this);
        preview->lower();
        preview->show();
        RQScanView::readCodesInSquare(m_source, preview);
    }
    m_choose->setVisible(m_source->needsUserToChoose());
    m_source->start();
}

void RQTrueTestScanViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_source)
        m_source->start();
    else if (!m_cameraSetUp && m_setupTimer && !m_setupTimer->isActive())
        m_setupTimer->start(kSetupDelayMs);
}

void RQTrueTestScanViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    // A source not yet prepared is prepared when the screen shows again.
    if (m_setupTimer)
        m_setupTimer->stop();
}

void RQTrueTestScanViewController::codeRead(const QString &text)
{
    if (m_source)
        m_source->stop();
    FwSoundHelper::playSoundFromFile(FwSoundHelper::kBeepFile, QString(), true);
    auto *check = new InvoiceCheckViewController();
    check->setTempModel(RQVATInvoiceQRCode::verificationFields(text));
    pushOrDiscard(check);
}

void RQTrueTestScanViewController::pushToH5Web()
{
    auto *check = new InvoiceCheckViewController();
    check->setTempModel(RQScanResultModel());
    pushOrDiscard(check);
}

void RQTrueTestScanViewController::pressRightBarButton(QObject *)
{
    FwScanViewController::makeHelpAlert()->show();
}

#include "moc_RQTrueTestScanViewController.cpp"
