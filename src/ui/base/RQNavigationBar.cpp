#include "RQNavigationBar.h"

#include "RQBarButtonItem.h"
#include "RQBaseButton.h"
#include "RQNavigationItem.h"

#include <QLabel>
#include <QPainter>

RQNavigationBar::RQNavigationBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("navigationBar"));
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("navigationTitleLabel"));
    m_titleLabel->setAlignment(Qt::AlignCenter);
    m_titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
}

RQNavigationItem *RQNavigationBar::item() const
{
    return m_item;
}

void RQNavigationBar::setItem(RQNavigationItem *item)
{
    if (m_item)
        disconnect(m_item, nullptr, this, nullptr);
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
    auto sizeOf = [](QWidget *view) { return view->size().isEmpty() ? view->sizeHint() : view->size(); };
    // A negative space pulls a button towards the screen edge, worded or not.
    double x = kEdgeMargin;
    int leftEnd = kEdgeMargin;
    for (RQBarButtonItem *item : m_item->leftBarButtonItems()) {
        if (item->isFixedSpace()) {
            x += item->width();
        } else if (QWidget *view = item->customView()) {
            const QSize size = sizeOf(view);
            x = std::max(x, 0.0);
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
            const QSize size = sizeOf(view);
            right = std::min(right, double(width())) - size.width();
            view->setGeometry(static_cast<int>(right), (h - size.height()) / 2, size.width(), size.height());
            rightStart = static_cast<int>(right);
        }
    }
    m_titleLabel->setText(m_item->title());
    // The title stays centred on the bar, as wide as both sides leave free.
    const int side = std::max(leftEnd, width() - rightStart);
    m_titleLabel->setGeometry(side, 0, std::max(0, width() - 2 * side), h);
}

void RQNavigationBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_barTintColor);
}

#include "moc_RQNavigationBar.cpp"
