#pragma once

#include "AlertLayoutLabelView.h"
#include "BaseViewController.h"
#include "RQScreenRegistry.h"

#include <QPointer>

class FwCodeScannerView;

// "发票二维码扫描": reads an invoice's QR code and hands its raw text, unchanged, to whoever
// opened the screen by name (the bill rows' invoice scan, the invoice editor), after taking
// itself off the navigation stack; the opener takes the fields apart. In web mode it opens the
// check page with the fields instead.
class FwScanViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = RQScreenRegistry::kInvoiceScan;
    static inline const QString kCameraAlertMessage = QStringLiteral("请设置允许使用照相机！");

    explicit FwScanViewController(QWidget *parent = nullptr);

    FwCodeScannerView *codeScannerView() const { return m_scanner; }
    void setCodeComeFrom(qint64 origin) { m_codeComeFrom = origin; }
    // Web mode: the screen reads the fields itself and opens the check page with them; its
    // scanner then offers "手动添加" (the page without fields). Set before the screen shows.
    void setIstoH5web(bool web) { m_istoH5web = web; }
    bool istoH5web() const { return m_istoH5web; }
    void handMovement();
    qint64 codeComeFrom() const { return m_codeComeFrom; }
    void reStartScan();
    // Swaps the scanner's overlay for its code outline and back.
    void change();
    // Closes the screen.
    void cancel();
    void beep();
    void pressRightBarButton(QObject *sender) override;
    void viewWillAppear(bool animated) override;
    // Once the screen has arrived (its navigation's push or pop is over) the scanner starts.
    void viewDidAppear();
    void viewWillDisappear(bool animated) override;
    AlertLayoutLabelView *alertView() const { return m_alertView; }

    // The help alert of both scan screens.
    static AlertLayoutLabelView *makeHelpAlert();

protected:
    void viewDidLoad() override;

private:
    void scannerDidReadCode(const QString &text);
    void openCheckPage(const QVariantMap &fields);
    void alertUserToSettingCamera();

    FwCodeScannerView *m_scanner = nullptr;
    QPointer<AlertLayoutLabelView> m_alertView;
    QMetaObject::Connection m_didShow;
    qint64 m_codeComeFrom = 0;
    bool m_isAlerted = false;
    bool m_istoH5web = false;
};
