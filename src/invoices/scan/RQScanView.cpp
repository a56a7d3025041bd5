#include "RQScanView.h"

#include "BaseImageView.h"
#include "RQActivityIndicatorView.h"
#include "RQBaseButton.h"
#include "RQCodeSource.h"
#include "RQImage.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

RQScanView::RQScanView(const QRect &frame, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("scanFrameView"));
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    // One torch button for the view's life (made once, not at every drawing of the frame).
    m_btnFlash = new RQBaseButton(this);
    m_btnFlash->setObjectName(QStringLiteral("scanTorchButton"));
    m_btnFlash->setImage(RQImage::pixmapNamed(QStringLiteral("qrcode_scan_btn_flash_nor")));
    const double centreY = RQScreen::mainScreenBounds().height() <= 568 ? 48 : 60;
    m_btnFlash->setGeometry(QRectF(frame.width() / 2.0 - 32.5, centreY - 43.5, 65, 87).toRect());
    connect(m_btnFlash, &QAbstractButton::clicked, this, &RQScanView::openOrCloseFlash);
}

void RQScanView::openOrCloseFlash()
{
    const bool selected = !m_btnFlash->isSelected();
    m_btnFlash->setSelected(selected);
    // Without a torch and a flash only the button's state changes.
    if (!m_torchSource || !m_torchSource->hasTorchAndFlash())
        return;
    m_btnFlash->setImage(RQImage::pixmapNamed(selected ? QStringLiteral("qrcode_scan_btn_scan_off")
                                                       : QStringLiteral("qrcode_scan_btn_flash_nor")));
    m_torchSource->setTorchAndFlash(selected);
}

QLabel *RQScanView::makeHintLabel(QWidget *parent, const QRectF &window)
{
    auto *hint = new QLabel(QStringLiteral("将发票二维码放置框内,即可自动扫描\n系统将读取发票信息并自动填充相关字段"), parent);
    hint->setObjectName(QStringLiteral("verifyScanHint"));
    hint->setAlignment(Qt::AlignCenter);
    hint->setStyleSheet(QStringLiteral("color: white; font-size: 14px; background: transparent;"));
    hint->setGeometry(QRectF(0, window.bottom() + 50 - 20, RQScreen::mainScreenBounds().width(), 40).toRect());
    return hint;
}

QPushButton *RQScanView::makeChoosePictureButton(QWidget *parent, const QRectF &window)
{
    auto *choose = new QPushButton(QStringLiteral("选择二维码图片"), parent);
    choose->setObjectName(QStringLiteral("verifyChoosePicture"));
    choose->setStyleSheet(QStringLiteral("QPushButton { color: white; background: rgba(0,167,231,200); border-radius: 5px; font-size: 15px; }"));
    choose->setGeometry(QRectF(window.center().x() - 70, window.center().y() - 20, 140, 40).toRect());
    choose->hide();
    return choose;
}

void RQScanView::readCodesInSquare(RQCodeSource *source, const QWidget *preview)
{
    if (!source || !preview)
        return;
    const QSizeF screen = RQScreen::mainScreenBounds().size();
    const QRectF square((screen.width() - kCodeSquareSide) / 2, (screen.height() - kCodeSquareSide - 64) / 2, kCodeSquareSide,
                        kCodeSquareSide);
    source->setRectOfInterest(square.translated(-QPointF(preview->mapTo(preview->window(), QPoint(0, 0)))));
}

QRectF RQScanView::scanRetangleRect() const
{
    const double side = width() - 120;
    return QRectF(60, height() / 2.0 - side / 2 - 44, side, side);
}

void RQScanView::startDeviceReadyingWithText(const QString &text)
{
    if (m_labelReadying)
        return;
    const QRectF window = scanRetangleRect();
    // A 30-point spinner left of the window's middle, the text beside it level with its top.
    // The platform's large white spinner.
    m_activityView = new RQActivityIndicatorView(this);
    m_activityView->setObjectName(QStringLiteral("scanReadyingIndicator"));
    m_activityView->setColor(Qt::white);
    m_activityView->setGeometry(QRectF(window.center().x() - 46 - 15, window.center().y() - 15, 30, 30).toRect());
    m_activityView->startAnimating();
    m_labelReadying = new QLabel(text, this);
    m_labelReadying->setObjectName(QStringLiteral("scanReadyingLabel"));
    m_labelReadying->setStyleSheet(QStringLiteral("color: white; font-size: 18px; background: transparent;"));
    m_labelReadying->setGeometry(QRectF(window.center().x() - 46 + 15 + 10, window.center().y() - 15, 100, 30).toRect());
    m_labelReadying->show();
}

void RQScanView::stopDeviceReadying()
{
    if (m_activityView)
        m_activityView->stopAnimating();
    delete m_activityView;
    m_activityView = nullptr;
    delete m_labelReadying;
    m_labelReadying = nullptr;
}

void RQScanView::startScanAnimation()
{
    m_upOrdown = false;
    m_num = 0;
    const QRectF window = scanRetangleRect();
    m_netHeight = window.height();
    // A new net for each start; an earlier one stays behind with no height.
    m_line = new BaseImageView(this);
    m_line->setObjectName(QStringLiteral("scanNet"));
    m_line->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_line->setImageName(QStringLiteral("qrcode_scan_full_net"));
    m_line->setGeometry(window.toRect());
    m_line->show();
    m_btnFlash->raise();
    if (!m_timer) {
        m_timer = new QTimer(this);
        m_timer->setInterval(20);
        connect(m_timer, &QTimer::timeout, this, &RQScanView::animation1);
    }
    m_timer->start();
}

void RQScanView::animation1()
{
    const double side = scanRetangleRect().width();
    if (m_upOrdown) {
        m_num = 0;
        m_netHeight = side;
        m_upOrdown = false;
    } else {
        ++m_num;
        m_netHeight = 2.0 * m_num;
        if (side <= m_netHeight)
            m_upOrdown = true;
    }
    placeNet();
}

void RQScanView::placeNet()
{
    if (!m_line)
        return;
    const QRectF window = scanRetangleRect();
    m_line->setGeometry(QRectF(60, window.top(), window.width(), m_netHeight).toRect());
    m_line->setVisible(m_netHeight > 0);
}

void RQScanView::stopScanAnimation()
{
    m_upOrdown = false;
    m_num = 0;
    m_netHeight = 0;
    if (m_timer)
        m_timer->stop();
    placeNet();
}

void RQScanView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRectF window = scanRetangleRect();
    const double w = width(), h = height(), top = window.top(), bottom = window.bottom(), side = window.width();
    const QColor dim(0, 0, 0, 128);
    painter.fillRect(QRectF(0, 0, w, top), dim);
    painter.fillRect(QRectF(0, top, 60, side), dim);
    painter.fillRect(QRectF(w - 60, top, 60, side), dim);
    painter.fillRect(QRectF(0, bottom, w, h - bottom), dim);
    const QColor blue(0, 167, 231);
    painter.setPen(QPen(blue, 1));
    painter.drawRect(window);
    painter.setPen(QPen(blue, 2));
    painter.drawLine(QPointF(58, top - 1), QPointF(75, top - 1));
    painter.drawLine(QPointF(59, top - 2), QPointF(59, top + 15));
    painter.drawLine(QPointF(58, bottom + 1), QPointF(75, bottom + 1));
    painter.drawLine(QPointF(59, bottom + 2), QPointF(59, bottom - 15));
    painter.drawLine(QPointF(w - 58, top - 1), QPointF(w - 75, top - 1));
    painter.drawLine(QPointF(w - 59, top - 2), QPointF(w - 59, top + 15));
    painter.drawLine(QPointF(w - 58, bottom + 1), QPointF(w - 75, bottom + 1));
    painter.drawLine(QPointF(w - 59, bottom + 2), QPointF(w - 59, bottom - 15));
}

#include "moc_RQScanView.cpp"
