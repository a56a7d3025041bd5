#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

class RQActivityIndicatorView;
class RQBaseButton;
class QLabel;
class QTimer;

// What the code scanner lays over its picture: loading (opaque black, a spinner and a loading
// text), scanning (a dimmed picture with a clear square window, corner marks, a sweeping scan line
// and a hint) or stopped (no scan line, the spinner in the window). Its geometry follows the main
// screen.
class FwCodeScannerCoverView : public QWidget
{
    Q_OBJECT
public:
    enum State { Loading = 0, Scanning = 1, Stopped = 2 };

    FwCodeScannerCoverView(bool withManualEntry, const QRect &frame, QWidget *parent = nullptr);

    // The scan window: 50 from either side, centred 64 above the screen's middle.
    static QRectF scanWindow();
    void setScannerState(int state);
    int scannerState() const { return m_state; }
    RQBaseButton *handMovementBtn() const { return m_handMovementBtn; }
    QLabel *contentLabel() const { return m_contentLabel; }
    QLabel *loadingLabel() const { return m_loadingLabel; }
    // The spinner of the loading and stopped states (the platform's large white one), centred on
    // the scan window.
    RQActivityIndicatorView *activityIndeicatorView() const { return m_activityIndeicatorView; }
    QWidget *animationImageView();
    // The scan line's offset from its start, 0 … side − 20.
    double sweepOffset() const { return m_sweepOffset; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void startAnimation();
    void stopAnimation();

    int m_state = Loading;
    QPointer<RQBaseButton> m_handMovementBtn;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_loadingLabel = nullptr;
    RQActivityIndicatorView *m_activityIndeicatorView = nullptr;
    QWidget *m_scanLine = nullptr;
    QTimer *m_sweep = nullptr;
    double m_sweepOffset = 0;
};
