#pragma once

#include "BaseViewController.h"
#include "RQCodeSource.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;
class RQCodePreview;
class RQScanView;

// "发票二维码扫描", the older scan screen: each time it shows it prepares a new code source under
// the frame view; one read stops the source and hands the code's raw text on.
class RQScanViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kWaitingText = QStringLiteral("相机启动中");
    static inline const QString kNoCameraMessage = QStringLiteral("设备没有摄像头");
    static inline const QString kNoScanText = QStringLiteral("无扫描信息");
    static constexpr int kSetupDelayMs = 200;

    explicit RQScanViewController(QWidget *parent = nullptr);

    RQScanView *qRScanView() const { return m_scanView; }
    RQCodeSource *source() const { return m_source; }
    QPushButton *choosePictureButton() const { return m_choose; }
    void setupCamera();
    void pressRightBarButton(QObject *sender) override;
    void viewWillAppear(bool animated) override;
    // Each time the screen has arrived: the frame with its waiting text, then the camera 0.2 s later.
    void viewDidAppear();
    void viewWillDisappear(bool animated) override;

signals:
    void rQScanViewControllerdidScanResult(const QString &text);

protected:
    void viewDidLoad() override;

private:
    void drawScanView();
    void codeRead(const QString &text);

    RQScanView *m_scanView = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_choose = nullptr;
    QPointer<RQCodeSource> m_source;
    QPointer<RQCodePreview> m_preview;
    QTimer *m_setupTimer = nullptr;
    QMetaObject::Connection m_didShow;
};
