#include "BusinessTravelBookingBaseViewController.h"

#include "BookingFloatingView.h"
#include "RQBarButtonItem.h"
#include "RQError.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"
#include "UserPermissionCheck.h"
#include "YbPopMenuView.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Gap kept between the last row and the floating window's top when the list is scrolled to its end.
constexpr int kFloatingClearance = 5;

const QList<qint64> kKinds = {1, 2, 4, 8, 16};

// The page a kind shows while its booking form is not in this build.
BaseViewController *unavailablePage(qint64 kind)
{
    auto *page = new BaseViewController();
    page->setObjectName(QStringLiteral("bookingUnavailablePage%1").arg(kind));
    page->setTitle(BusinessTravelBookingBaseViewController::titleWithType(kind));
    auto *label = new QLabel(RQScreenRegistry::kUnavailableText, page);
    label->setObjectName(QStringLiteral("bookingUnavailableLabel"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label);
    return page;
}

} // namespace

BusinessTravelBookingBaseViewController::BusinessTravelBookingBaseViewController(qint64 type, bool onlyDisplayFloatingView,
                                                                                 QWidget *parent)
    : BaseTableViewController(parent), m_type(type)
{
    setObjectName(QStringLiteral("bookingContainer"));
    setOnlyDisplayFloatingView(onlyDisplayFloatingView);
}

BusinessTravelBookingBaseViewController::~BusinessTravelBookingBaseViewController()
{
    if (m_popView)
        m_popView->deleteLater();
}

QString BusinessTravelBookingBaseViewController::screenNameWithType(qint64 kind)
{
    switch (kind) {
    case Flight:
        return QStringLiteral("RQFlightBookingViewController");
    case Hotel:
        return QStringLiteral("HotelBookViewController");
    case Car:
        return QStringLiteral("RQCarRecentViewController");
    case Train:
        return QStringLiteral("RQTrainBookViewController");
    case Item:
        return QStringLiteral("SingleSupplementViewController");
    default:
        return QString();
    }
}

QString BusinessTravelBookingBaseViewController::titleWithType(qint64 kind)
{
    switch (kind) {
    case Flight:
        return QStringLiteral("机票预订");
    case Hotel:
        return QStringLiteral("酒店预订");
    case Car:
        return QStringLiteral("租车预订");
    case Train:
        return QStringLiteral("火车票预订");
    case Item:
        return QStringLiteral("补单");
    default:
        return QString();
    }
}

qint64 BusinessTravelBookingBaseViewController::viewControllerTypeWithViewController(const BaseViewController *screen)
{
    if (const auto *container = qobject_cast<const BusinessTravelBookingBaseViewController *>(screen))
        return container->type();
    if (!screen)
        return -1;
    const QString name = screen->property("screenName").toString();
    for (qint64 kind : {Flight, Car, Hotel, Train}) {
        if (!name.isEmpty() && name == screenNameWithType(kind))
            return kind;
    }
    return -1;
}

void BusinessTravelBookingBaseViewController::setOnlyDisplayFloatingView(bool only)
{
    m_onlyDisplayFloatingView = only;
    if (only)
        removeAllChildViewController();
    else
        initChildViewController();
}

void BusinessTravelBookingBaseViewController::initChildViewController()
{
    removeAllChildViewController();
    for (qint64 kind : kKinds) {
        const QString name = screenNameWithType(kind);
        BaseViewController *child = RQScreenRegistry::makeScreen(name);
        if (child)
            child->setProperty("screenName", name);
        else
            child = unavailablePage(kind);
        child->hide();
        child->setParent(this);
        m_children.insert(kind, child);
    }
}

void BusinessTravelBookingBaseViewController::removeAllChildViewController()
{
    for (const QPointer<BaseViewController> &child : std::as_const(m_children)) {
        if (child)
            child->deleteLater();
    }
    m_children.clear();
    m_currentViewController = nullptr;
}

void BusinessTravelBookingBaseViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    if (!m_onlyDisplayFloatingView) {
        // The forms fill the screen; the list only carries the loading state.
        tableView()->hide();
        requestPermissionAndShow();
    }
    initFloatingView();
}

void BusinessTravelBookingBaseViewController::requestPermissionAndShow()
{
    setTableViewBackgroundViewWithLoadingState(1);
    QPointer<BusinessTravelBookingBaseViewController> self(this);
    UserPermissionCheck::requestUserPermissionWithType(
        int(m_type), this, true, this, [self](const UserPermission &) {
            if (!self)
                return;
            const std::optional<UserInfo> user = UserInfo::userInfo();
            // The fetch failed (its message is on the HUD): without a record nothing says any
            // booking kind is opened, so the page shown is the supplementary item, which needs none.
            if (!user || !UserPermissionCheck::hasPermissionData(*user))
                self->m_type = Item;
            self->setTableViewBackgroundViewWithLoadingState(10);
            self->showChild(self->m_type);
        });
}

void BusinessTravelBookingBaseViewController::showChild(qint64 kind)
{
    BaseViewController *child = m_children.value(kind);
    if (!child)
        return;
    if (m_currentViewController && m_currentViewController != child)
        m_currentViewController->hide();
    m_type = kind;
    child->loadViewIfNeeded();
    m_currentViewController = child;
    layoutChild();
    child->show();
    // Its lists count from now on, shown.
    keepListsClearOfFloatingView();
    child->viewWillAppear(false);
    setTitle(child->title());
    showRightBarButtonOfChild(child);
    if (m_floatingView)
        m_floatingView->raise();
}

void BusinessTravelBookingBaseViewController::showRightBarButtonOfChild(BaseViewController *child)
{
    // A form's own bar button shows in this bar while the form is shown, and acts for it.
    RQBarButtonItem *item = child->navigationItem()->rightBarButtonItem();
    m_childBarButton = item ? qobject_cast<RQBaseButton *>(item->customView()) : nullptr;
    if (!m_childBarButton && navigationItem()->rightBarButtonItems().isEmpty())
        return;
    RQBaseButton *button = rightBarButton();
    if (m_childBarButton) {
        button->setTitleImage(m_childBarButton->currentTitle(), QString());
        button->setImage(m_childBarButton->imageForState(RQBaseButton::Normal));
        button->resize(m_childBarButton->size());
    }
    button->setHidden(!m_childBarButton);
    emit navigationItem()->changed();
}

void BusinessTravelBookingBaseViewController::pressRightBarButton(QObject *)
{
    if (m_childBarButton)
        m_childBarButton->click();
}

void BusinessTravelBookingBaseViewController::layoutChild()
{
    if (m_currentViewController)
        m_currentViewController->setGeometry(rect());
    keepListsClearOfFloatingView();
}

QList<RQTableView *> BusinessTravelBookingBaseViewController::listsUnderFloatingView()
{
    QList<RQTableView *> lists{tableView()};
    if (m_currentViewController) {
        // The shown form's lists, and those of the pages it holds (the flight search's two tabs);
        // a list inside another list's rows moves with that list.
        for (RQTableView *list : m_currentViewController->findChildren<RQTableView *>()) {
            bool nested = false;
            for (QWidget *up = list->parentWidget(); up && up != m_currentViewController && !nested; up = up->parentWidget())
                nested = qobject_cast<RQTableView *>(up) != nullptr;
            if (!nested)
                lists.append(list);
        }
    }
    // A hidden one (the other tab) is heard, to count once it shows.
    for (RQTableView *list : std::as_const(lists)) {
        if (!m_watchedLists.contains(list)) {
            m_watchedLists.append(list);
            list->installEventFilter(this);
        }
    }
    lists.removeIf([this](RQTableView *list) { return !list->isVisibleTo(this); });
    return lists;
}

void BusinessTravelBookingBaseViewController::keepListsClearOfFloatingView()
{
    if (m_keepingListsClear || height() <= 0)
        return;
    m_keepingListsClear = true;
    m_watchedLists.removeAll(nullptr);
    const QList<RQTableView *> lists = listsUnderFloatingView();
    if (m_floatingView) {
        // The floor is the lowest list's bottom as it stands without a keyboard: the bars under
        // the lists stay uncovered, and the window does not jump while a keyboard shows.
        int floor = 0;
        for (RQTableView *list : lists) {
            const auto *owner = qobject_cast<const BaseTableViewController *>(list->parentWidget());
            const int bottom = list->mapTo(this, QPoint(0, list->height())).y() + (owner ? int(owner->keyboardHeight()) : 0);
            floor = std::max(floor, bottom);
        }
        m_floatingView->setFloor(floor > 0 ? std::min(floor, height()) : height());
    }
    // Hidden behind its own menu, the window keeps its place: the rows under the veil stay put.
    const bool floating = m_floatingView && (m_floatingView->isVisibleTo(this) || (m_popView && m_popView->isShown()));
    const bool lowest = floating && m_floatingView->isRestingLowest();
    for (RQTableView *list : lists) {
        int band = 0;
        int inset = 0;
        const int listBottom = list->mapTo(this, QPoint(0, list->height())).y();
        const int reach = floating ? std::max(0, listBottom - m_floatingView->y() + kFloatingClearance) : 0;
        // Resting at its lowest place the window has a strip of its own that rows never enter;
        // put anywhere else, it leaves the list room after its last row to scroll clear of it.
        if (lowest)
            band = reach;
        else
            inset = reach;
        list->setBottomBand(band);
        QWidget *content = list->contentView();
        if (content->contentsMargins().bottom() != inset)
            content->setContentsMargins(0, 0, 0, inset);
    }
    m_keepingListsClear = false;
}

bool BusinessTravelBookingBaseViewController::eventFilter(QObject *watched, QEvent *event)
{
    // A form that lays itself out again (a bar added under its list) moves the floor.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move || event->type() == QEvent::Show)
        && m_watchedLists.contains(qobject_cast<RQTableView *>(watched)))
        QMetaObject::invokeMethod(this, [this] { keepListsClearOfFloatingView(); }, Qt::QueuedConnection);
    return BaseTableViewController::eventFilter(watched, event);
}

void BusinessTravelBookingBaseViewController::updateSubviews()
{
    BaseTableViewController::updateSubviews();
    layoutChild();
    if (m_floatingView)
        m_floatingView->raise();
}

void BusinessTravelBookingBaseViewController::viewDidLayoutSubviews()
{
    BaseTableViewController::viewDidLayoutSubviews();
    if (m_floatingView)
        m_floatingView->raise();
}

void BusinessTravelBookingBaseViewController::initFloatingView()
{
    if (m_floatingView)
        return;
    m_floatingView = new BookingFloatingView(this);
    connect(m_floatingView, &BookingFloatingView::pressed, this, [this] { pressFloatingView(); });
    connect(m_floatingView, &BookingFloatingView::placeChanged, this, [this] { keepListsClearOfFloatingView(); });
    m_floatingView->show();
    m_floatingView->raise();
}

void BusinessTravelBookingBaseViewController::makePopView()
{
    QWidget *window = RQProgressHUB::keyWindow() ? RQProgressHUB::keyWindow() : this->window();
    m_popView = new YbPopMenuView(window ? window->rect() : QRect(), window);
    m_popView->setObjectName(QStringLiteral("bookingKindMenu"));
    QPointer<BusinessTravelBookingBaseViewController> self(this);
    auto item = [this, self](const QString &title, const QString &icon, bool closed, qint64 kind) {
        m_popView->addMenuItemWithTitle(title, closed ? icon + QStringLiteral("_gray") : icon, [self, kind] {
            if (!self)
                return;
            self->switchViewControllerWithType(kind);
            if (kind == Train)
                ThirdPartyManager::logEventID(QStringLiteral("click_fltwin_train_btn"), QStringLiteral("点击飘窗按钮（火车）"));
        });
    };
    item(QStringLiteral("飞机"), QStringLiteral("flight"), UserPermissionCheck::permissionFlightType() == 2, Flight);
    item(QStringLiteral("酒店"), QStringLiteral("hotel"), UserPermissionCheck::permissionHotelType() == 2, Hotel);
    item(QStringLiteral("汽车"), QStringLiteral("car"), UserPermissionCheck::permissionCarType() == 2, Car);
    item(QStringLiteral("火车"), QStringLiteral("train"), UserPermissionCheck::permissionTrainType() == 2, Train);
    item(QStringLiteral("补单"), QStringLiteral("SingleSupplement"), false, Item);
    m_popView->setDismissBlock([self] {
        if (self)
            self->hidePopView();
    });
}

void BusinessTravelBookingBaseViewController::pressFloatingView()
{
    if (!m_popView)
        makePopView();
    if (!m_popView->isShown())
        showPopView();
}

void BusinessTravelBookingBaseViewController::showPopView()
{
    ThirdPartyManager::logEventID(QStringLiteral("click_fltwin_btn"), QStringLiteral("点击飘窗（行程规划单）"));
    QPointer<BusinessTravelBookingBaseViewController> self(this);
    UserPermissionCheck::requestUserPermissionWithViewController(this, false, this, [self](const UserPermission &) {
        if (!self || !self->m_popView)
            return;
        if (self->m_floatingView)
            self->m_floatingView->hide();
        self->m_popView->setTag(YbPopMenuView::kTag);
        self->m_popView->show();
    });
}

void BusinessTravelBookingBaseViewController::hidePopView()
{
    if (m_floatingView)
        m_floatingView->show();
}

void BusinessTravelBookingBaseViewController::switchViewControllerWithType(qint64 kind)
{
    if (kind == m_type || m_onlyDisplayFloatingView)
        return;
    if (const std::optional<RQError> error = UserPermissionCheck::isValidOpenPermissonViewControllerType(int(kind));
        error && error->code() == 2) {
        RQProgressHUB::showWithText(error->domain());
        return;
    }
    if (!m_children.value(kind)) {
        RQProgressHUB::showWithText(QStringLiteral("暂未开通"));
        return;
    }
    showChild(kind);
}

#include "moc_BusinessTravelBookingBaseViewController.cpp"
