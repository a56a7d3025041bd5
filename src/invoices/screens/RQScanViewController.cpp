#include "RQScanViewController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "FwScanViewController.h"
#include "FwSoundHelper.h"
#include "AlertLayoutLabelView.h"
#include "RQCodePreview.h"
#include "RQCodeSource.h"
#include "RQProgressHUB.h"
#include "RQScanView.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

RQScanViewController::RQScanViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("RQScanViewController"));
}

void RQScanViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("发票二维码扫描"));
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setRightBarButtonWithTitle(QString(), QStringLiteral("wenhao_icon"));
    m_setupTimer = new QTimer(this);
    m_setupTimer->setSingleShot(true);
    connect(m_setupTimer, &QTimer::timeout, this, &RQScanViewController::setupCamera);
}

void RQScanViewController::drawScanView()
{
    if (!m_scanView) {
        m_scanView = new RQScanView(rect(), this);
        m_scanView->show();
        const QRectF window = m_scanView->scanRetangleRect();
        m_hint = RQScanView::makeHintLabel(this, window);
        m_hint->show();
        m_choose = RQScanView::makeChoosePictureButton(this, window);
        connect(m_choose, &QPushButton::clicked, this, [this] {
            if (m_source)
                m_source->chooseFrom(this->window());
        });
    }
    m_scanView->startDeviceReadyingWithText(kWaitingText);
}

void RQScanViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    BaseNavigationController *navigation = navigationController();
    if (!navigation) {
        viewDidAppear();
        return;
    }
    if (!m_didShow) {
        m_didShow = connect(navigation, &BaseNavigationController::didShowViewController, this, [this](BaseViewController *shown) {
            BaseNavigationController *navigation = navigationController();
            if (shown == this && navigation && navigation->topViewController() == this)
                viewDidAppear();
        });
    }
}

void RQScanViewController::viewDidAppear()
{
    // Each showing prepares a new source.
    drawScanView();
    m_setupTimer->start(kSetupDelayMs);
}

void RQScanViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    m_setupTimer->stop();
    if (m_scanView)
        m_scanView->stopScanAnimation();
}

void RQScanViewController::setupCamera()
{
    m_scanView->stopDeviceReadying();
    m_scanView->startScanAnimation();
    // The source of the last showing goes with its camera and picture.
    delete m_preview;
    delete m_source;
    m_source = RQCodeSource::create(this);
    if (!m_source) {
        m_choose->hide();
        AlertViewController::alertWithTitle(QStringLiteral("提示"), kNoCameraMessage, QStringLiteral("确认"), nullptr)->show();
        return;
    }
    connect(m_source, &RQCodeSource::codeRead, this, [this](const QString &text, const QList<QPointF> &) { codeRead(text); });
    m_scanView->setTorchSource(m_source);
    if (m_source->showsPicture()) {
        // The camera's picture under the frame view.
        m_preview = new RQCodePreview(m_source, this);
        m_preview->lower();
        m_preview->show();
        // The same square as the verification scan.
        RQScanView::readCodesInSquare(m_source, m_preview);
    }
    m_choose->setVisible(m_source->needsUserToChoose());
    m_source->start();
}

void RQScanViewController::codeRead(const QString &text)
{
    if (text.isEmpty()) {
        RQProgressHUB::showWithText(kNoScanText);
        return;
    }
    if (m_source)
        m_source->stop();
    FwSoundHelper::playSoundFromFile(FwSoundHelper::kBeepFile, QString(), true);
    emit rQScanViewControllerdidScanResult(text);
}

void RQScanViewController::pressRightBarButton(QObject *)
{
    FwScanViewController::makeHelpAlert()->show();
}

#include "moc_RQScanViewController.cpp"
