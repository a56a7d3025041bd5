#include "RQNavigationBar.h"

#include "RQBarButtonItem.h"
#include "RQBaseButton.h"
#include "RQNavigationItem.h"
#include "RQStringSize.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

const char *const kOwnWidth = "tvxBarOwnWidth";
const char *const kLaidWidth = "tvxBarLaidWidth";

// The view's size as its screen gave it: the bar may have widened a worded button, and a width
// set since by the screen is the button's own again.
QSize ownSize(const QWidget *view)
{
    QSize size = view->size().isEmpty() ? view->sizeHint() : view->size();
    const QVariant laid = view->property(kLaidWidth);
    const bool fixedWidth = view->minimumWidth() == view->maximumWidth();
    if (!fixedWidth && laid.isValid() && laid.toInt() == size.width())
        size.setWidth(view->property(kOwnWidth).toInt());
    return size;
}

// The part of a worded button's title that is words, in the button's coordinates: its title
// box less the blanks at either end; empty for a picture alone and for any other view.
QRectF wordsOf(const QWidget *view)
{
    const auto *button = qobject_cast<const RQBaseButton *>(view);
    if (!button || button->attributedTitleForState(RQBaseButton::Normal))
        return {};
    const QString title = button->currentTitle();
    const QString words = title.trimmed();
    if (words.isEmpty())
        return {};
    const QFont font = button->titleFont();
    const QRectF box = button->titleRect();
    const int lead = int(title.indexOf(words));
    const double leading = RQStringSize::widthWithFont(title.left(lead), font);
    const double trailing = RQStringSize::widthWithFont(title.mid(lead + words.size()), font);
    return box.adjusted(leading, 0, -trailing, 0);
}

} // namespace

RQNavigationBar::RQNavigationBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("navigationTitleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

RQNavigationBar::~RQNavigationBar()
{
    // The effect goes with the widget base, after this part of the bar.
    if (QGraphicsEffect *effect = graphicsEffect())
        disconnect(effect, nullptr, this, nullptr);
}

RQNavigationItem *RQNavigationBar::item() const
{
    return m_item;
}

double RQNavigationBar::alpha() const
{
    // While the effect is being deleted it is no opacity effect any more: the bar is drawn whole.
    const auto *effect = qobject_cast<const QGraphicsOpacityEffect *>(graphicsEffect());
    return effect && effect->isEnabled() ? effect->opacity() : 1.0;
}

void RQNavigationBar::setAlpha(double alpha)
{
    alpha = std::clamp(alpha, 0.0, 1.0);
    auto *effect = qobject_cast<QGraphicsOpacityEffect *>(graphicsEffect());
    if (alpha >= 1.0) {
        // Whole, the bar is drawn without an effect.
        if (effect)
            setGraphicsEffect(nullptr);
    } else {
        if (!effect) {
            effect = new QGraphicsOpacityEffect(this);
            // Whoever changes or drops the effect, the bar's take on taps follows what is drawn.
            connect(effect, &QGraphicsOpacityEffect::opacityChanged, this, &RQNavigationBar::matchTapsToAlpha);
            connect(effect, &QGraphicsEffect::enabledChanged, this, &RQNavigationBar::matchTapsToAlpha);
            connect(effect, &QObject::destroyed, this, &RQNavigationBar::matchTapsToAlpha);
            setGraphicsEffect(effect);
        }
        effect->setOpacity(alpha);
    }
    matchTapsToAlpha();
}

void RQNavigationBar::matchTapsToAlpha()
{
    setAttribute(Qt::WA_TransparentForMouseEvents, alpha() <= kUndrawnAlpha);
}

void RQNavigationBar::setItem(RQNavigationItem *item)
{
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
    if (item != m_item)
        setAlpha(1);
    m_item = item;
    if (item)
        connect(item, &RQNavigationItem::changed, this, &RQNavigationBar::relayout);
    relayout();
}

void RQNavigationBar::setBarTintColor(const QColor &color)
{
    m_barTintColor = color;
    update();
}

void RQNavigationBar::setTitleTextColor(const QColor &color)
{
    QPalette palette = m_titleLabel->palette();
    palette.setColor(QPalette::WindowText, color);
    m_titleLabel->setPalette(palette);
    // A screen's own title view (a city name with its arrow) is written in the same colour.
    QPalette bar = this->palette();
    bar.setColor(QPalette::WindowText, color);
    setPalette(bar);
}

void RQNavigationBar::setTitleFont(const QFont &font)
{
    m_titleLabel->setFont(font);
    relayout();
}

void RQNavigationBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void RQNavigationBar::relayout()
{
    QWidget *itemView = m_item ? m_item->barView() : nullptr;
    if (m_shownView && m_shownView != itemView && m_shownView->parentWidget() == this)
        m_shownView->hide();
    m_shownView = itemView;
    if (!m_item) {
        m_titleLabel->clear();
        return;
    }
    if (itemView->parentWidget() != this)
        itemView->setParent(this);
    itemView->setGeometry(rect());
    itemView->show();
    itemView->raise();

    const int h = height();
    // A negative space pulls a button towards the screen edge, worded or not; a worded one then
    // grows towards the middle until its words keep the bar's margin.
    double x = kEdgeMargin;
    int leftEnd = kEdgeMargin;
    for (RQBarButtonItem *item : m_item->leftBarButtonItems()) {
        if (item->isFixedSpace()) {
            x += item->width();
        } else if (QWidget *view = item->customView()) {
            QSize size = ownSize(view);
            x = std::max(x, 0.0);
            view->setGeometry(static_cast<int>(x), (h - size.height()) / 2, size.width(), size.height());
            size.setWidth(size.width() + keepWordsInMargin(view, false));
            view->setGeometry(static_cast<int>(x), (h - size.height()) / 2, size.width(), size.height());
            x += size.width();
            leftEnd = static_cast<int>(x);
        }
    }
    double right = width() - kEdgeMargin;
    int rightStart = width() - kEdgeMargin;
    for (RQBarButtonItem *item : m_item->rightBarButtonItems()) {
        if (item->isFixedSpace()) {
            right -= item->width();
        } else if (QWidget *view = item->customView()) {
            QSize size = ownSize(view);
            right = std::min(right, double(width())) - size.width();
            view->setGeometry(static_cast<int>(right), (h - size.height()) / 2, size.width(), size.height());
            const int grown = keepWordsInMargin(view, true);
            right -= grown;
            size.setWidth(size.width() + grown);
            view->setGeometry(static_cast<int>(right), (h - size.height()) / 2, size.width(), size.height());
            rightStart = static_cast<int>(right);
        }
    }
    m_titleLabel->setText(m_item->title());
    // The title stays centred on the bar, as wide as both sides leave free.
    const int side = std::max(leftEnd, width() - rightStart);
    m_titleLabel->setGeometry(side, 0, std::max(0, width() - 2 * side), h);
}

int RQNavigationBar::keepWordsInMargin(QWidget *view, bool right) const
{
    const int own = ownSize(view).width();
    int grown = 0;
    const QRectF words = wordsOf(view);
    const auto *button = qobject_cast<const RQBaseButton *>(view);
    if (!words.isEmpty() && button) {
        const double x = view->x();
        const double past = right ? x + words.right() - (width() - kEdgeMargin) : kEdgeMargin - (x + words.left());
        // Widened on its inner side, centred words move by half the growth, words at the inner
        // side by all of it, words at the outer side not at all.
        using Alignment = RQBaseButton::HorizontalAlignment;
        const Alignment alignment = button->contentHorizontalAlignment();
        const bool atInnerSide = right ? alignment == Alignment::Left || alignment == Alignment::Fill : alignment == Alignment::Right;
        const bool atOuterSide = right ? alignment == Alignment::Right : alignment == Alignment::Left || alignment == Alignment::Fill;
        if (past > 0 && !atOuterSide)
            grown = int(std::ceil(atInnerSide ? past : 2 * past));
        // A button of a fixed size (a framed one) keeps it and the place the pull gives it.
        if (view->maximumWidth() < own + grown)
            grown = 0;
    }
    view->setProperty(kOwnWidth, own);
    view->setProperty(kLaidWidth, own + grown);
    return grown;
}

void RQNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barTintColor);
}

#include "moc_RQNavigationBar.cpp"
