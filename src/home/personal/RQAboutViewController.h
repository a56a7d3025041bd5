#pragma once

#include "BaseViewController.h"

#include <QLabel>
#include <QPointer>

class AlertViewController;

// "关于我们": the logo, the version, the build name, the machine code and the QR code of the
// download page; a long press on the QR code reads it and offers to open its address.
class RQAboutViewController : public BaseViewController
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQAboutViewController");
    // The picture shown as the QR code.
    static inline const QString kQRCodeResource = QStringLiteral(":/personal/pro_qrcode.png");

    // Sizes by screen class: margins, the QR side and the logo.
    struct AboutLayout
    {
        double topMargin = 25;
        double centerMargin = 20;
        double bottomMargin = 20;
        double qrCodeSide = 250;
        QSizeF logoSize = QSizeF(200, 91);
        double buildVersionBottom = 20;
    };
    static AboutLayout layoutForDeviceType(qint64 deviceType);

    explicit RQAboutViewController(QWidget *parent = nullptr);

    QLabel *versionNoLabel() const { return m_versionNoLabel; }
    QLabel *buildVersionLabel() const { return m_buildVersionLabel; }
    QLabel *deviceUUIDLabel() const { return m_deviceUUIDLabel; }
    QLabel *qrCodeImageView() const { return m_qrCodeImageView; }
    QLabel *logoImageView() const { return m_logoImageView; }
    QImage qrCodeImage() const { return m_qrCodeImage; }
    void setQrCodeImage(const QImage &image);

    // Reads the QR picture and offers its address (the long press's action).
    void longPressed();
    void alertWithString(const QString &text);

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateSubviewsConstraints();

    AboutLayout m_layout;
    QImage m_qrCodeImage;
    QPointer<QLabel> m_logoImageView;
    QPointer<QLabel> m_versionNoLabel;
    QPointer<QLabel> m_qrCodeImageView;
    QPointer<QLabel> m_buildVersionLabel;
    QPointer<QLabel> m_deviceUUIDLabel;
    quint64 m_pressGeneration = 0;
    bool m_pressing = false;
};
