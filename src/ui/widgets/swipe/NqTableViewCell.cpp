#include "NqTableViewCell.h"

#include "NqTableViewCellDelegate.h"
#include "NqUtilityButtonView.h"
#include "RQAlertAnimation.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQHorizontalScrollView.h"
#include "RQNotificationCenter.h"
#include "RQTableView.h"
#include "RQTableViewDelegate.h"

#include <QVariantMap>
#include <cmath>

namespace {

// How fast (points per millisecond) a lift must be to count as a flick.
constexpr double kNqFlickVelocity = 0.5;
// How long a tapped closed row shows its highlight.
constexpr double kNqHighlightSeconds = 0.15;

QColor nqHighlightColor()
{
    return QColor(217, 217, 217);
}

} // namespace

NqTableViewCell::NqTableViewCell(QWidget *parent) : BaseTableViewCell(parent), m_contentColor(RQColor::whiteColor())
{
    initializer();
}

NqTableViewCell::NqTableViewCell(const QString &reuseIdentifier, QWidget *parent)
    : BaseTableViewCell(reuseIdentifier, parent), m_contentColor(RQColor::whiteColor())
{
    initializer();
}

NqTableViewCell::NqTableViewCell(const QString &reuseIdentifier, RQTableView *containingTableView,
                                 const QList<RQBaseButton *> &leftUtilityButtons,
                                 const QList<RQBaseButton *> &rightUtilityButtons, QWidget *parent)
    : BaseTableViewCell(reuseIdentifier, parent), m_contentColor(RQColor::whiteColor())
{
    initWithContainingTableView(reuseIdentifier, containingTableView, leftUtilityButtons, rightUtilityButtons);
}

NqTableViewCell::NqTableViewCell(LayoutResource, QWidget *parent)
    : BaseTableViewCell(parent), m_contentColor(RQColor::whiteColor())
{
}

void NqTableViewCell::initWithContainingTableView(const QString &reuseIdentifier, RQTableView *containingTableView,
                                                  const QList<RQBaseButton *> &leftUtilityButtons,
                                                  const QList<RQBaseButton *> &rightUtilityButtons)
{
    willInitializer();
    m_rightUtilityButtons = rightUtilityButtons;
    m_leftUtilityButtons = leftUtilityButtons;
    // Every list sets its row height first; one that did not gets the default row instead of
    // a row of no height.
    const double listHeight = containingTableView ? containingTableView->rowHeight() : 0;
    m_height = listHeight > 0 ? listHeight : BaseTableViewCell::cellHeight();
    m_containingTableView = containingTableView;
    m_highlighted = false;
    if (!reuseIdentifier.isEmpty())
        setReuseIdentifier(reuseIdentifier);
    resize(width(), int(std::lround(m_height)));
    initializer();
}

RQTableView *NqTableViewCell::containingTableView() const
{
    return m_containingTableView;
}

void NqTableViewCell::setContainingTableView(RQTableView *tableView)
{
    m_containingTableView = tableView;
}

RQHorizontalScrollView *NqTableViewCell::cellScrollView() const
{
    return m_cellScrollView;
}

QWidget *NqTableViewCell::scrollViewContentView() const
{
    return m_scrollViewContentView;
}

void NqTableViewCell::initializer()
{
    if (m_built) {
        // A second list-aware initialisation only brings new buttons.
        reloadUtilityButtons();
        return;
    }
    m_built = true;
    // What the row holds now (its layout's children) moves into the sliding content.
    QList<QWidget *> existing;
    for (QObject *child : children()) {
        if (child->isWidgetType())
            existing.append(static_cast<QWidget *>(child));
    }

    auto *scrollView = new RQHorizontalScrollView(this);
    scrollView->setObjectName(QStringLiteral("cellScrollView"));
    scrollView->setDelegate(this);
    scrollView->setGeometry(0, 0, width(), int(std::lround(m_height)));
    m_cellScrollView = scrollView;

    buildButtonViews();

    auto *content = new QWidget(scrollView->contentView());
    content->setObjectName(QStringLiteral("scrollViewContentView"));
    content->setAutoFillBackground(true);
    m_scrollViewContentView = content;
    updateContentColor();

    scrollView->lower();
    for (QWidget *view : std::as_const(existing)) {
        if (view->height() > m_height)
            view->resize(view->width(), int(std::lround(m_height)));
        view->setParent(content);
        view->show();
    }
    scrollView->show();

    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationDidScrolled_NqTableViewCell),
                                      [this](const RQNotification &note) { notificationCellDidScrolled(note); });
    layoutSubviews();
}

void NqTableViewCell::buildButtonViews()
{
    QWidget *holder = m_cellScrollView->contentView();
    NqUtilityButtonView *oldLeft = m_buttonViewLeft;
    NqUtilityButtonView *oldRight = m_buttonViewRight;
    m_buttonViewLeft = new NqUtilityButtonView(m_leftUtilityButtons, this, &NqTableViewCell::leftUtilityButtonHandler, holder);
    m_buttonViewLeft->setObjectName(QStringLiteral("scrollViewButtonViewLeft"));
    m_buttonViewRight =
        new NqUtilityButtonView(m_rightUtilityButtons, this, &NqTableViewCell::rightUtilityButtonHandler, holder);
    m_buttonViewRight->setObjectName(QStringLiteral("scrollViewButtonViewRight"));
    m_buttonViewLeft->populateUtilityButtons();
    m_buttonViewRight->populateUtilityButtons();
    // Bottom to top: left buttons, right buttons, then the content.
    m_buttonViewRight->lower();
    m_buttonViewLeft->lower();
    m_buttonViewLeft->show();
    m_buttonViewRight->show();
    delete oldLeft;
    delete oldRight;
}

void NqTableViewCell::reloadUtilityButtons()
{
    if (!m_built)
        return;
    buildButtonViews();
    m_cellState = kCellStateCenter;
    layoutSubviews();
}

double NqTableViewCell::leftUtilityButtonsWidth() const
{
    return m_buttonViewLeft ? m_buttonViewLeft->utilityButtonsWidth() : 0;
}

double NqTableViewCell::rightUtilityButtonsWidth() const
{
    return m_buttonViewRight ? m_buttonViewRight->utilityButtonsWidth() : 0;
}

double NqTableViewCell::utilityButtonsPadding() const
{
    return leftUtilityButtonsWidth() + rightUtilityButtonsWidth();
}

void NqTableViewCell::layoutSubviews()
{
    BaseTableViewCell::layoutSubviews();
    if (!m_built || !m_cellScrollView)
        return;
    // The list gives each row its height; it is the row height from then on.
    if (height() > 0)
        m_height = height();
    const int w = width();
    const int h = int(std::lround(m_height));
    const double lw = leftUtilityButtonsWidth();
    const double rw = rightUtilityButtonsWidth();
    m_cellScrollView->setGeometry(0, 0, w, h);
    m_cellScrollView->setContentSize(QSizeF(w + lw + rw, h));
    m_buttonViewLeft->setGeometry(int(std::lround(lw)), 0, int(std::lround(lw)), h);
    m_buttonViewRight->setGeometry(w, 0, int(std::lround(rw)), h);
    m_scrollViewContentView->setGeometry(int(std::lround(lw)), 0, w, h);
    // A layout pass shows the row closed; the state and the delegate are left alone.
    m_cellScrollView->setContentOffset(lw, false);
    scrollViewDidScroll(m_cellScrollView);
}

void NqTableViewCell::showEvent(QShowEvent *event)
{
    BaseTableViewCell::showEvent(event);
    // The list hides and shows its rows on every reload: a reloaded or reused row shows closed.
    layoutSubviews();
}

void NqTableViewCell::scrollViewDidScroll(RQHorizontalScrollView *scrollView)
{
    if (!m_built || !scrollView)
        return;
    const double offset = scrollView->contentOffsetX();
    const double lw = leftUtilityButtonsWidth();
    const double rw = rightUtilityButtonsWidth();
    if (offset > lw)
        m_buttonViewRight->move(int(std::lround(offset + width() - rw)), 0);
    else
        m_buttonViewLeft->move(int(std::lround(offset)), 0);
}

void NqTableViewCell::scrollToRight(double *targetOffsetX)
{
    *targetOffsetX = utilityButtonsPadding();
    m_cellState = kCellStateRight;
    if (m_delegate)
        m_delegate->swippableTableViewCellScrollingToState(this, kCellStateRight);
}

void NqTableViewCell::scrollToCenter(double *targetOffsetX)
{
    *targetOffsetX = leftUtilityButtonsWidth();
    m_cellState = kCellStateCenter;
    if (m_delegate)
        m_delegate->swippableTableViewCellScrollingToState(this, kCellStateCenter);
}

void NqTableViewCell::scrollToLeft(double *targetOffsetX)
{
    *targetOffsetX = 0;
    m_cellState = kCellStateLeft;
    if (m_delegate)
        m_delegate->swippableTableViewCellScrollingToState(this, kCellStateLeft);
}

void NqTableViewCell::scrollViewWillEndDragging(RQHorizontalScrollView *, double velocity, double *targetOffsetX)
{
    const double lw = leftUtilityButtonsWidth();
    const double rw = rightUtilityButtonsWidth();
    const double target = *targetOffsetX;
    switch (m_cellState) {
    case kCellStateCenter:
        if (velocity >= kNqFlickVelocity)
            scrollToRight(targetOffsetX);
        else if (velocity <= -kNqFlickVelocity)
            scrollToLeft(targetOffsetX);
        else if (target > lw + rw / 2)
            scrollToRight(targetOffsetX);
        else if (target < lw / 2)
            scrollToLeft(targetOffsetX);
        else
            scrollToCenter(targetOffsetX);
        break;
    case kCellStateRight:
        if (velocity >= kNqFlickVelocity) {
            // A further flick the same way decides nothing.
        } else if (velocity <= -kNqFlickVelocity) {
            scrollToCenter(targetOffsetX);
        } else if (target <= lw / 2) {
            scrollToLeft(targetOffsetX);
        } else if (target < lw + rw / 2) {
            scrollToCenter(targetOffsetX);
        } else {
            scrollToRight(targetOffsetX);
        }
        break;
    case kCellStateLeft:
        if (velocity >= kNqFlickVelocity) {
            scrollToCenter(targetOffsetX);
        } else if (velocity <= -kNqFlickVelocity) {
            // A further flick the same way decides nothing.
        } else if (target >= lw + rw / 2) {
            scrollToRight(targetOffsetX);
        } else if (target <= lw / 2) {
            scrollToLeft(targetOffsetX);
        } else {
            scrollToCenter(targetOffsetX);
        }
        break;
    default:
        break;
    }
    QVariantMap userInfo;
    userInfo.insert(QString::fromLatin1(kNqTableViewKey), QVariant::fromValue<QObject *>(m_containingTableView.data()));
    userInfo.insert(QString::fromLatin1(kNqTableViewCellKey), QVariant::fromValue<QObject *>(this));
    RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationDidScrolled_NqTableViewCell), userInfo);
}

void NqTableViewCell::notificationCellDidScrolled(const RQNotification &notification)
{
    if (m_cellState == kCellStateCenter)
        return;
    const QVariantMap userInfo = notification.object.toMap();
    QObject *table = userInfo.value(QString::fromLatin1(kNqTableViewKey)).value<QObject *>();
    QObject *cell = userInfo.value(QString::fromLatin1(kNqTableViewCellKey)).value<QObject *>();
    // Only rows of a real list close each other; rows outside any list stay as they are.
    if (table && table == m_containingTableView.data() && cell != this)
        hideUtilityButtonsAnimated(true);
}

void NqTableViewCell::hideUtilityButtonsAnimated(bool animated)
{
    if (m_cellScrollView)
        m_cellScrollView->setContentOffset(leftUtilityButtonsWidth(), animated);
    m_cellState = kCellStateCenter;
    if (m_delegate)
        m_delegate->swippableTableViewCellScrollingToState(this, kCellStateCenter);
}

void NqTableViewCell::scrollViewDidTap(RQHorizontalScrollView *, const QPointF &)
{
    scrollViewPressed();
}

void NqTableViewCell::scrollViewPressed()
{
    if (m_cellState != kCellStateCenter) {
        hideUtilityButtonsAnimated(true);
        return;
    }
    if (RQTableView *table = m_containingTableView) {
        if (RQTableViewDelegate *listDelegate = table->delegate()) {
            const RQIndexPath indexPath = table->indexPathForCell(this);
            if (indexPath.section >= 0)
                listDelegate->tableViewDidSelectRowAtIndexPath(table, indexPath);
        }
    }
    if (!m_highlighted) {
        m_buttonViewLeft->hide();
        m_buttonViewRight->hide();
        m_highlighted = true;
        updateContentColor();
        QPointer<NqTableViewCell> guard(this);
        RQAlertAnimation::after(kNqHighlightSeconds, this, [guard] {
            if (guard)
                guard->timerEndCellHighlight();
        });
    }
}

void NqTableViewCell::timerEndCellHighlight()
{
    if (!m_highlighted)
        return;
    m_buttonViewLeft->show();
    m_buttonViewRight->show();
    m_highlighted = false;
    updateContentColor();
}

void NqTableViewCell::setBackgroundColor(const QColor &color)
{
    m_contentColor = color;
    updateContentColor();
}

void NqTableViewCell::updateContentColor()
{
    if (!m_scrollViewContentView)
        return;
    QPalette palette = m_scrollViewContentView->palette();
    // A row that shows no selection shows no highlight either.
    const bool drawn = m_highlighted && selectionStyle() != SelectionStyleNone;
    palette.setColor(QPalette::Window, drawn ? nqHighlightColor() : m_contentColor);
    m_scrollViewContentView->setPalette(palette);
}

void NqTableViewCell::rightUtilityButtonHandler(RQBaseButton *button)
{
    if (!m_delegate || !button)
        return;
    const qint64 tag = button->property("tag").toLongLong();
    m_delegate->swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(
        this, qint64(m_rightUtilityButtons.size()) - 1 - tag);
}

void NqTableViewCell::leftUtilityButtonHandler(RQBaseButton *button)
{
    if (!m_delegate || !button)
        return;
    m_delegate->swippableTableViewCellDidTriggerLeftUtilityButtonWithIndex(this, button->property("tag").toLongLong());
}

#include "moc_NqTableViewCell.cpp"
