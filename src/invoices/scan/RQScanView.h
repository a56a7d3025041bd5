#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

class BaseImageView;
class RQActivityIndicatorView;
class QLabel;
class QPushButton;
class QTimer;
class RQBaseButton;
class RQCodeSource;

// The frame the verification scan lays over its picture: everything outside a square window
// dimmed, the window outlined with corner marks, a "net" growing down the window, a spinner and a
// waiting text while the source starts, and a torch button that lights the camera's torch and
// flash where it has them.
class RQScanView : public QWidget
{
    Q_OBJECT
public:
    explicit RQScanView(const QRect &frame, QWidget *parent = nullptr);

    // 60 from either side, centred 44 above the view's middle.
    QRectF scanRetangleRect() const;
    void startDeviceReadyingWithText(const QString &text);
    void stopDeviceReadying();
    QLabel *labelReadying() const { return m_labelReadying; }
    RQActivityIndicatorView *activityView() const { return m_activityView; }
    void startScanAnimation();
    void stopScanAnimation();
    void animation1();
    // The net's height in the window.
    double netHeight() const { return m_netHeight; }
    // The net picture of the last animation started (none before the first).
    BaseImageView *line() const { return m_line; }
    RQBaseButton *btnFlash() const { return m_btnFlash; }
    // The torch button's action: selects or deselects it, and switches the torch and flash of
    // the camera read from, where it has both.
    void openOrCloseFlash();
    // The code source whose camera the torch button lights.
    void setTorchSource(RQCodeSource *source) { m_torchSource = source; }

    // The two lines under the window of the screens that lay this view over their picture.
    static QLabel *makeHintLabel(QWidget *parent, const QRectF &window);
    // The button that asks a picture source for its picture, in the middle of the window.
    static QPushButton *makeChoosePictureButton(QWidget *parent, const QRectF &window);
    // Side of the square the camera of these screens reads codes in.
    static constexpr double kCodeSquareSide = 220;
    // Lets the camera count only codes within that square, centred across the screen 32 points
    // above its middle, for a picture shown by `preview`.
    static void readCodesInSquare(RQCodeSource *source, const QWidget *preview);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void placeNet();

    QLabel *m_labelReadying = nullptr;
    RQActivityIndicatorView *m_activityView = nullptr;
    RQBaseButton *m_btnFlash = nullptr;
    BaseImageView *m_line = nullptr;
    QPointer<RQCodeSource> m_torchSource;
    QTimer *m_timer = nullptr;
    int m_num = 0;
    bool m_upOrdown = false;
    double m_netHeight = 0;
};
