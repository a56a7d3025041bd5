#pragma once

#include "BaseViewController.h"

#include <QPointer>

class QLabel;
class QPushButton;
class QTimer;
#include "RQCodeSource.h"
class RQScanView;

// "发票验真": reads an invoice's QR code and opens the check page with the fields read (or, by
// "手动添加", with none). One read stops the source until the screen shows again.
class RQTrueTestScanViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kWaitingText = QStringLiteral("相机启动中");
    static constexpr int kSetupDelayMs = 200;

    explicit RQTrueTestScanViewController(QWidget *parent = nullptr);

    RQScanView *qRScanView() const { return m_scanView; }
    RQCodeSource *source() const { return m_source; }
    QPushButton *manualButton() const { return m_manual; }
    QPushButton *choosePictureButton() const { return m_choose; }
    void setupCamera();
    void pushToH5Web();
    void pressRightBarButton(QObject *sender) override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void viewDidLoad() override;

private:
    void drawScanView();
    void codeRead(const QString &text);

    RQScanView *m_scanView = nullptr;
    QLabel *m_hint = nullptr;
    QPushButton *m_manual = nullptr;
    QPushButton *m_choose = nullptr;
    QPointer<RQCodeSource> m_source;
    QTimer *m_setupTimer = nullptr;
    bool m_cameraSetUp = false;
    bool m_alerted = false;
};
