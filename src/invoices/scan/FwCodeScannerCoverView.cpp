#include "FwCodeScannerCoverView.h"

#include "RQActivityIndicatorView.h"
#include "RQBaseButton.h"
#include "RQImage.h"
#include "RQScreen.h"

#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

namespace {
constexpr int kSweepTickMs = 20;
constexpr double kSweepSeconds = 3.0;
// The scan line's ends keep their size; only its middle stretches across the window.
constexpr double kScanLineCap = 117;
// The side of the platform's large spinner.
constexpr int kLargeSpinnerSide = 37;

// The scan line: the picture "scanLine" stretched between its fixed ends. Taps go through it to
// whatever lies beneath (the picture button in the window).
class ScanLineView : public QWidget
{
public:
    explicit ScanLineView(QWidget *parent)
        : QWidget(parent)
        , m_image(RQImage::imageNamed(QStringLiteral("scanLine")), RQEdgeInsets{0, kScanLineCap, 0, kScanLineCap})
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        m_image.draw(&painter, rect());
    }

private:
    RQStretchableImage m_image;
};
} // namespace

FwCodeScannerCoverView::FwCodeScannerCoverView(bool withManualEntry, const QRect &frame, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("scannerCover"));
    setGeometry(frame);
    setAttribute(Qt::WA_TranslucentBackground);
    const QRectF window = scanWindow();
    const double width = RQScreen::mainScreenBounds().width();

    m_activityIndeicatorView = new RQActivityIndicatorView(this);
    m_activityIndeicatorView->setObjectName(QStringLiteral("scannerActivityIndicator"));
    m_activityIndeicatorView->setColor(Qt::white);
    m_activityIndeicatorView->setGeometry(QRectF(window.center().x() - kLargeSpinnerSide / 2.0,
                                                 window.center().y() - kLargeSpinnerSide / 2.0, kLargeSpinnerSide,
                                                 kLargeSpinnerSide)
                                              .toRect());

    m_loadingLabel = new QLabel(QStringLiteral("正在加载..."), this);
    m_loadingLabel->setObjectName(QStringLiteral("scannerLoadingLabel"));
    m_loadingLabel->setAlignment(Qt::AlignCenter);
    m_loadingLabel->setStyleSheet(QStringLiteral("color: white; font-size: 15px; background: transparent;"));
    m_loadingLabel->setGeometry(QRectF(0, window.center().y() + 60 - 10, width, 20).toRect());

    m_contentLabel = new QLabel(QStringLiteral("将发票二维码放置框内,即可自动扫描\n系统将读取发票信息并自动填充相关字段"), this);
    m_contentLabel->setObjectName(QStringLiteral("scannerHintLabel"));
    m_contentLabel->setAlignment(Qt::AlignCenter);
    m_contentLabel->setStyleSheet(QStringLiteral("color: white; font-size: 14px; background: transparent;"));
    m_contentLabel->setGeometry(QRectF(0, window.bottom() + 50 - 20, width, 40).toRect());
    m_contentLabel->hide();

    if (withManualEntry) {
        // A plain button: the platform's default title colour (white) and font.
        m_handMovementBtn = new RQBaseButton(this);
        m_handMovementBtn->setObjectName(QStringLiteral("scannerManualEntry"));
        m_handMovementBtn->setTitle(QStringLiteral("手动添加"));
        m_handMovementBtn->setGeometry(QRectF(40, window.bottom() + 90 - 15, width - 80, 30).toRect());
        m_handMovementBtn->hide();
    }
    m_loadingLabel->hide();
}

QRectF FwCodeScannerCoverView::scanWindow()
{
    const QRectF screen = RQScreen::mainScreenBounds();
    const double side = screen.width() - 100;
    return QRectF(50, (screen.height() - side) / 2 - 64, side, side);
}

QWidget *FwCodeScannerCoverView::animationImageView()
{
    if (!m_scanLine) {
        const QRectF window = scanWindow();
        m_scanLine = new ScanLineView(this);
        m_scanLine->setObjectName(QStringLiteral("scannerScanLine"));
        m_scanLine->setGeometry(QRectF(window.left(), window.top() + 5, window.width(), 12).toRect());
        m_scanLine->hide();
    }
    return m_scanLine;
}

void FwCodeScannerCoverView::setScannerState(int state)
{
    switch (state) {
    case Loading:
        m_activityIndeicatorView->startAnimating();
        m_loadingLabel->show();
        animationImageView()->hide();
        m_contentLabel->hide();
        if (m_handMovementBtn)
            m_handMovementBtn->hide();
        stopAnimation();
        break;
    case Scanning:
        m_activityIndeicatorView->stopAnimating();
        m_loadingLabel->hide();
        animationImageView()->show();
        m_contentLabel->show();
        if (m_handMovementBtn)
            m_handMovementBtn->show();
        startAnimation();
        break;
    case Stopped:
        stopAnimation();
        animationImageView()->hide();
        m_activityIndeicatorView->startAnimating();
        break;
    default:
        break;
    }
    m_state = state;
    update();
}

void FwCodeScannerCoverView::startAnimation()
{
    // A new sweep starts from the top of the window.
    m_sweepOffset = 0;
    if (!m_sweep) {
        m_sweep = new QTimer(this);
        m_sweep->setInterval(kSweepTickMs);
        connect(m_sweep, &QTimer::timeout, this, [this] {
            const QRectF window = scanWindow();
            const double distance = window.width() - 20;
            m_sweepOffset += distance * kSweepTickMs / (kSweepSeconds * 1000);
            if (m_sweepOffset > distance)
                m_sweepOffset = 0;
            if (m_scanLine)
                m_scanLine->move(int(window.left()), int(window.top() + 5 + m_sweepOffset));
        });
    }
    m_sweep->start();
    if (m_scanLine)
        m_scanLine->move(int(scanWindow().left()), int(scanWindow().top() + 5));
}

void FwCodeScannerCoverView::stopAnimation()
{
    if (m_sweep)
        m_sweep->stop();
}

void FwCodeScannerCoverView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    if (m_state == Loading) {
        painter.fillRect(event->rect(), Qt::black);
        return;
    }
    if (m_state != Scanning && m_state != Stopped)
        return;
    const QRectF window = scanWindow();
    // Only what lies around the window is dimmed: clearing the window instead would erase the
    // picture drawn beneath it in the same backing store.
    QPainterPath dimmed;
    dimmed.setFillRule(Qt::OddEvenFill);
    dimmed.addRect(rect());
    dimmed.addRect(window);
    painter.fillPath(dimmed, QColor(0, 0, 0, 128));
    QPen pen(QColor(37, 169, 255));
    pen.setWidthF(2);
    painter.setPen(pen);
    const double l = window.left(), t = window.top(), r = window.right(), b = window.bottom();
    painter.drawPolyline(QPolygonF({QPointF(l, t + 15), QPointF(l, t), QPointF(l + 15, t)}));
    painter.drawPolyline(QPolygonF({QPointF(r, t + 15), QPointF(r, t), QPointF(r - 15, t)}));
    painter.drawPolyline(QPolygonF({QPointF(l, b - 15), QPointF(l, b), QPointF(l + 15, b)}));
    painter.drawPolyline(QPolygonF({QPointF(r, b - 15), QPointF(r, b), QPointF(r - 15, b)}));
}

#include "moc_FwCodeScannerCoverView.cpp"
