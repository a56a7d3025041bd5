#include "KxStackMenuItem.h"

#include "KxStackMenuItemDelegate.h"
#include "QrnOverlay.h"
#include "RQBaseButton.h"

#include <QEasingCurve>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>

namespace {

// The transparent button over the whole item that takes the touch.
class KxStackMenuTouchButton : public QAbstractButton
{
public:
    using QAbstractButton::QAbstractButton;

protected:
    void paintEvent(QPaintEvent *) override {}
};

} // namespace

double KxStackMenuItem::easeIn(double t)
{
    static const QEasingCurve curve = [] {
        QEasingCurve easing(QEasingCurve::BezierSpline);
        easing.addCubicBezierSegment(QPointF(0.42, 0), QPointF(1, 1), QPointF(1, 1));
        return easing;
    }();
    return curve.valueForProgress(qBound(0.0, t, 1.0));
}

KxStackMenuItem::KxStackMenuItem(const QPixmap &image, const QPixmap &highlightedImage, const QString &title,
                                 const std::optional<QFont> &font, QWidget *parent)
    : QWidget(parent)
    , m_image(image)
    , m_highlightedImage(highlightedImage)
    , m_title(title)
{
    setObjectName(QStringLiteral("KxStackMenuItem"));
    m_imageButton = new RQBaseButton(this);
    m_imageButton->setImage(image, RQBaseButton::Normal);
    if (!highlightedImage.isNull())
        m_imageButton->setImage(highlightedImage, RQBaseButton::Highlighted);
    const QSize normal = image.deviceIndependentSize().toSize();
    const QSize highlighted = highlightedImage.deviceIndependentSize().toSize();
    m_imageWidth = qMax(normal.width() + 10, highlighted.width());
    m_imageHeight = qMax(normal.height(), highlighted.height());
    m_imageButton->setGeometry(0, 0, m_imageWidth, m_imageHeight);
    m_imageButton->setImageEdgeInsets(RQEdgeInsets{0, -10, 0, 0});
    m_imageButton->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_label = new QLabel(title);
    m_label->setObjectName(QStringLiteral("KxStackMenuItemLabel"));
    QFont labelFont = font.value_or(m_label->font());
    if (!font)
        labelFont.setPixelSize(13);
    m_label->setFont(labelFont);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setStyleSheet(QStringLiteral("background-color: rgb(132, 132, 132); border-radius: 5px;"));
    const QFontMetrics metrics(labelFont);
    const QSize text(metrics.horizontalAdvance(title), title.isEmpty() ? 0 : metrics.height());
    m_label->setGeometry(0, 0, text.width() + 5, text.height() + 3);
    m_label->setGraphicsEffect(new QGraphicsOpacityEffect(m_label));

    m_labelContainer = new QWidget(this);
    m_labelContainer->setObjectName(QStringLiteral("KxStackMenuItemLabelContainer"));
    m_labelContainer->setGeometry(m_label->geometry());
    m_label->setParent(m_labelContainer);
    m_labelContainer->setAttribute(Qt::WA_TransparentForMouseEvents);

    resize(m_labelContainer->width() + 6 + m_imageWidth, qMax(m_labelContainer->height(), m_imageHeight));
    m_button = new KxStackMenuTouchButton(this);
    m_button->setObjectName(QStringLiteral("KxStackMenuItemButton"));
    m_button->setGeometry(rect());
    connect(m_button, &QAbstractButton::clicked, this, &KxStackMenuItem::didTouch);
    connect(m_button, &QAbstractButton::pressed, this, [this] { m_imageButton->setDown(true); });
    connect(m_button, &QAbstractButton::released, this, [this] { m_imageButton->setDown(false); });
    m_labelContainer->raise();
    m_imageButton->raise();
    m_button->raise();
    setLabelPosition(LabelLeft);
    m_isExpanded = true;
}

void KxStackMenuItem::setLabelPosition(int position)
{
    m_labelPosition = position;
    const int W = width();
    const int H = height();
    const int cw = m_labelContainer->width();
    const int ch = m_labelContainer->height();
    if (position == LabelLeft) {
        m_labelContainer->move(0, (H - ch) / 2);
        m_imageButton->move(W - m_imageWidth, (H - m_imageHeight) / 2);
        placeLabel();
    } else if (position == LabelRight) {
        m_labelContainer->move(W - cw, (H - ch) / 2);
        m_imageButton->move(0, (H - m_imageHeight) / 2);
        placeLabel();
    }
}

void KxStackMenuItem::placeLabel()
{
    // A right-side caption stays against the container's right edge (next to the image) while
    // the container's width changes, so it slides out of and into the image like the left one.
    const int x = m_labelPosition == LabelRight ? m_labelContainer->width() - m_label->width() : 0;
    m_label->move(x, 0);
}

void KxStackMenuItem::setTitleColor(const QColor &color)
{
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, color);
    m_label->setPalette(palette);
}

QPointF KxStackMenuItem::itemCenter() const
{
    return QRectF(m_imageButton->geometry()).center();
}

QPointF KxStackMenuItem::centerForItemCenter(const QPointF &point) const
{
    return QPointF(point.x() - (itemCenter().x() - width() / 2.0), point.y());
}

void KxStackMenuItem::expandAnimated(bool animated, double duration)
{
    if (m_isAnimating || m_isExpanded)
        return;
    animateCaption(true, animated, duration);
}

void KxStackMenuItem::reduceAnimated(bool animated, double duration)
{
    if (m_isAnimating || !m_isExpanded)
        return;
    animateCaption(false, animated, duration);
}

void KxStackMenuItem::animateCaption(bool expand, bool animated, double duration)
{
    m_isExpanded = expand;
    const QRect from = m_labelContainer->geometry();
    QRect to = from;
    if (expand) {
        to.setX(m_labelPosition == LabelRight ? width() - m_label->width() : 0);
        to.setWidth(m_label->width());
    } else {
        // The caption shrinks towards the image.
        to.setX(m_labelPosition == LabelLeft ? width() : 0);
        to.setWidth(0);
    }
    auto *fade = static_cast<QGraphicsOpacityEffect *>(m_label->graphicsEffect());
    const double fromAlpha = fade->opacity();
    const double toAlpha = expand ? 1 : 0;
    QPointer<KxStackMenuItem> guard(this);
    auto step = [guard, from, to, fromAlpha, toAlpha](double progress) {
        if (!guard)
            return;
        const double t = easeIn(progress);
        guard->m_labelContainer->setGeometry(QrnOverlay::lerp(from, to, t));
        guard->placeLabel();
        static_cast<QGraphicsOpacityEffect *>(guard->m_label->graphicsEffect())->setOpacity(fromAlpha + (toAlpha - fromAlpha) * t);
    };
    if (!animated) {
        step(1);
        return;
    }
    m_isAnimating = true;
    QrnOverlay::animate(this, int(duration * 1000), step, [guard] {
        if (guard)
            guard->m_isAnimating = false;
    });
}

void KxStackMenuItem::didTouch()
{
    if (m_delegate)
        m_delegate->didTouchStackMenuItem(this);
}

#include "moc_KxStackMenuItem.cpp"
