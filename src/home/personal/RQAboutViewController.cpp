#include "RQAboutViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "DeviceManager.h"
#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQImage.h"
#include "RQLinkOpener.h"
#include "RQProgressHUB.h"
#include "RQQRCodeDecoder.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>

namespace {

// How long a press must be held to count as a long press.
constexpr double kAboutLongPressSeconds = 0.5;

QLabel *makeAboutLabel(QWidget *parent, const QString &name, const QFont &font, const QColor &colour)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

RQAboutViewController::RQAboutViewController(QWidget *parent) : BaseViewController(parent)
{
    setObjectName(QStringLiteral("about"));
}

RQAboutViewController::AboutLayout RQAboutViewController::layoutForDeviceType(qint64 deviceType)
{
    AboutLayout layout;
    switch (deviceType) {
    case 1:
        layout = {10, 10, 10, 180, QSizeF(160, 73), layout.buildVersionBottom};
        break;
    case 2:
        layout = {20, 15, 15, 220, QSizeF(200, 91), layout.buildVersionBottom};
        break;
    case 3:
        layout = {25, 20, 20, 250, QSizeF(200, 91), layout.buildVersionBottom};
        break;
    case 4:
        layout = {40, 20, 20, 300, QSizeF(200, 91), layout.buildVersionBottom};
        break;
    case 5:
        layout = {40, 20, 20, 300, QSizeF(200, 91), 128};
        break;
    default:
        break;
    }
    return layout;
}

void RQAboutViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setTitle(QStringLiteral("关于我们"));
    m_layout = layoutForDeviceType(DeviceManager::deviceType());

    m_logoImageView = new QLabel(this);
    m_logoImageView->setObjectName(QStringLiteral("logoImageView"));
    m_logoImageView->setAlignment(Qt::AlignCenter);
    m_versionNoLabel = makeAboutLabel(this, QStringLiteral("versionNoLabel"), RQFont::UIFontSizeOften2(),
                                      RQColor::importantBlackColor());
    m_qrCodeImageView = new QLabel(this);
    m_qrCodeImageView->setObjectName(QStringLiteral("qrCodeImageView"));
    m_qrCodeImageView->setAlignment(Qt::AlignCenter);
    m_qrCodeImageView->installEventFilter(this);
    m_buildVersionLabel = makeAboutLabel(this, QStringLiteral("buildVersionLabel"), RQFont::UIFontSizeOften2(),
                                         RQColor::ordinaryWeakColor());
    m_deviceUUIDLabel = makeAboutLabel(this, QStringLiteral("deviceUUIDLabel"), RQFont::UIFontSizeOften2(),
                                       RQColor::ordinaryWeakColor());
    m_deviceUUIDLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    DeviceManager *device = DeviceManager::share();
    const QString version = device->appVersion();
    m_versionNoLabel->setText(QStringLiteral("版本号:V%1").arg(version));
    m_buildVersionLabel->setText(QStringLiteral("%1_%2").arg(QCoreApplication::applicationName(), version));
    m_deviceUUIDLabel->setText(device->deviceUUID());
    setQrCodeImage(QImage(kQRCodeResource));
    updateSubviewsConstraints();
}

void RQAboutViewController::setQrCodeImage(const QImage &image)
{
    m_qrCodeImage = image;
    updateSubviewsConstraints();
}

void RQAboutViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    updateSubviewsConstraints();
}

void RQAboutViewController::updateSubviewsConstraints()
{
    if (!m_logoImageView)
        return;
    const int w = width() > 0 ? width() : 375;
    const int h = height() > 0 ? height() : 603;
    const QSize logo = m_layout.logoSize.toSize();
    const int side = int(m_layout.qrCodeSide);
    int y = int(m_layout.topMargin);
    m_logoImageView->setGeometry((w - logo.width()) / 2, y, logo.width(), logo.height());
    m_logoImageView->setPixmap(RQImage::pixmapNamed(QStringLiteral("about"))
                                   .scaled(logo, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    y += logo.height() + 8;
    m_versionNoLabel->setGeometry(0, y, w, 20);
    y += 20 + int(m_layout.centerMargin);
    m_qrCodeImageView->setGeometry((w - side) / 2, y, side, side);
    if (!m_qrCodeImage.isNull())
        m_qrCodeImageView->setPixmap(QPixmap::fromImage(m_qrCodeImage.scaled(side, side, Qt::KeepAspectRatio)));
    const int bottom = int(m_layout.buildVersionBottom);
    m_deviceUUIDLabel->setGeometry(0, h - bottom - 20, w, 20);
    m_buildVersionLabel->setGeometry(0, h - bottom - 44, w, 20);
}

bool RQAboutViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_qrCodeImageView) {
        if (event->type() == QEvent::MouseButtonPress) {
            // Held long enough, the press reads the code; a release before that is a plain tap.
            m_pressing = true;
            const quint64 generation = ++m_pressGeneration;
            RQAlertAnimation::after(kAboutLongPressSeconds, this, [this, generation] {
                if (m_pressing && generation == m_pressGeneration) {
                    m_pressing = false;
                    longPressed();
                }
            });
        } else if (event->type() == QEvent::MouseButtonRelease) {
            m_pressing = false;
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

void RQAboutViewController::longPressed()
{
    alertWithString(RQQRCodeDecoder::stringFromCiImage(m_qrCodeImage));
}

void RQAboutViewController::alertWithString(const QString &text)
{
    if (text.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("未能成功识别图片二维码"));
        return;
    }
    const QUrl url = RQLinkOpener::openableURL(text);
    AlertViewController *alert = nullptr;
    if (!url.isValid()) {
        // Only web addresses are handed to the browser.
        alert = AlertViewController::alertWithTitle(
            QStringLiteral("喜闻乐见"), QStringLiteral("二维码内容不是网址,无法打开\n二维码内容:%1").arg(text),
            QStringLiteral("确定"), nullptr);
    } else {
        alert = AlertViewController::alertWithTitle(
            QStringLiteral("喜闻乐见"), QStringLiteral("成功识别二维码,是否在safari中打开链接?\n二维码内容:%1").arg(text),
            QStringLiteral("取消"), QStringLiteral("打开"), [text](AlertAction *) {
                if (!RQLinkOpener::openURL(text))
                    RQProgressHUB::showWithText(QStringLiteral("无法打开该链接"));
            });
    }
    alert->setObjectName(QStringLiteral("qrCodeAlert"));
    alert->show();
}

#include "moc_RQAboutViewController.cpp"
