#include "FwScanViewController.h"

#include "AlertLayoutLabelView.h"
#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "FwCodeScannerView.h"
#include "FwSoundHelper.h"
#include "InvoiceWebViewController.h"
#include "RQVATInvoiceQRCode.h"
#include "RequestCommomData.h"
#include "LayoutLeftRightLabelView.h"
#include "RQScreenRegistry.h"

#include <QFont>

FwScanViewController::FwScanViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(kScreenName);
}

void FwScanViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("发票二维码扫描"));
    setRightBarButtonWithTitle(QString(), QStringLiteral("wenhao_icon"));
    m_scanner = new FwCodeScannerView(m_istoH5web, rect(), this);
    connect(m_scanner, &FwCodeScannerView::handMovement, this, &FwScanViewController::handMovement);
    connect(m_scanner, &FwCodeScannerView::didReadCode, this,
            [this](const QString &text, int) { scannerDidReadCode(text); });
    connect(m_scanner, &FwCodeScannerView::alertUserToSettingCamera, this, &FwScanViewController::alertUserToSettingCamera);
    m_scanner->show();
}

void FwScanViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_scanner)
        m_scanner->setGeometry(rect());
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

void FwScanViewController::viewDidAppear()
{
    if (m_scanner)
        m_scanner->start();
}

void FwScanViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (m_alertView)
        m_alertView->deleteLater();
    if (m_scanner)
        m_scanner->stop();
}

void FwScanViewController::reStartScan()
{
    if (m_scanner)
        m_scanner->start();
}

void FwScanViewController::change()
{
    if (m_scanner)
        m_scanner->changeScanMode();
}

void FwScanViewController::cancel()
{
    BaseNavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
}

void FwScanViewController::beep()
{
    FwSoundHelper::playSoundFromFile(FwSoundHelper::kBeepFile, QString(), true);
}

AlertLayoutLabelView *FwScanViewController::makeHelpAlert()
{
    AlertLayoutLabelView *alert = AlertLayoutLabelView::alertViewWithTitle(QStringLiteral("说明"));
    alert->setObjectName(QStringLiteral("scanHelpAlert"));
    QFont light;
    light.setPixelSize(15);
    light.setWeight(QFont::Light);
    alert->layoutView()->setRightTextFont(light);
    alert->layoutView()->rightViewOriginX = 20;
    for (const char *line : {"扫描增值税发票二维码,可自动填充如下信息:", "1.发票代码", "2.发票号码", "3.开票日期", "4.无税金额"})
        alert->addLeftText(QString(), QString::fromUtf8(line));
    return alert;
}

void FwScanViewController::pressRightBarButton(QObject *)
{
    if (m_alertView)
        m_alertView->deleteLater();
    m_alertView = makeHelpAlert();
    m_alertView->show();
}

void FwScanViewController::scannerDidReadCode(const QString &text)
{
    if (m_alertView)
        m_alertView->deleteLater();
    if (m_istoH5web) {
        openCheckPage(RQVATInvoiceQRCode::webHandOver(text));
        return;
    }
    // Openers by name cannot pop this screen: it hands the text back and leaves by itself.
    if (!RQScreenRegistry::expectsResult(this))
        return;
    RQScreenRegistry::handBack(this, text);
    BaseNavigationController *navigation = navigationController();
    if (navigation && navigation->topViewController() == this)
        navigation->popViewControllerAnimated(true);
}

void FwScanViewController::handMovement()
{
    openCheckPage({});
}

void FwScanViewController::openCheckPage(const QVariantMap &fields)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    const QString base = RequestCommomData::share()->serviceDvmobileURL;
    auto *page = new InvoiceWebViewController();
    page->setRequestUrl(InvoiceWebViewController::checkPageUrl(base));
    page->setJsonString(InvoiceWebViewController::initialValueJson(fields, base));
    navigation->pushViewController(page, true);
}

void FwScanViewController::alertUserToSettingCamera()
{
    if (m_isAlerted)
        return;
    m_isAlerted = true;
    // No settings page to send the user to on this machine: the button only closes the alert.
    AlertViewController::alertWithTitle(QStringLiteral("注意"), kCameraAlertMessage, QStringLiteral("好"), nullptr)->show();
}

#include "moc_FwScanViewController.cpp"
