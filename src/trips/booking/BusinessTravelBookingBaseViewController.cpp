#include "BusinessTravelBookingBaseViewController.h"

#include "BookingFloatingView.h"
#include "RQBarButtonItem.h"
#include "RQError.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"
#include "SegmentViewController.h"
#include "ThirdPartyManager.h"
#include "UserInfo.h"
#include "UserPermissionCheck.h"
#include "YbPopMenuView.h"

namespace {
const QList<qint64> kKinds = {1, 2, 4, 8, 16};
bool g_transitions = true;
} // namespace

void BusinessTravelBookingBaseViewController::setTransitionsEnabled(bool enabled)
{
    g_transitions = enabled;
}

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
    // A paged screen stands for its first page (the flight search's two tabs).
    if (const auto *segment = qobject_cast<const SegmentViewController *>(screen)) {
        const QList<BaseViewController *> pages = segment->viewControllers();
        screen = pages.isEmpty() ? nullptr : pages.first();
    }
    if (!screen)
        return -1;
    // The booking forms are known by their class; this layer sits under them and cannot name
    // their types, so it asks for the class names.
    const std::pair<const char *, qint64> forms[] = {
        {"RQFlightBookingViewController", Flight},
        {"RQCarRecentViewController", Car},
        {"HotelBookViewController", Hotel},
        {"RQTrainBookViewController", Train},
    };
    for (const auto &[className, kind] : forms) {
        if (screen->inherits(className))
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
        // A form this build lacks leaves its kind without a page; the menu then says so.
        BaseViewController *child = RQScreenRegistry::makeScreen(name);
        if (!child)
            continue;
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
    // The list only carries the loading state until a form is shown over it.
    if (!m_onlyDisplayFloatingView)
        requestPermissionAndShow();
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
    if (m_currentViewController && m_currentViewController != child) {
        m_currentViewController->viewWillDisappear(false);
        m_currentViewController->hide();
    }
    m_type = kind;
    child->loadViewIfNeeded();
    m_currentViewController = child;
    layoutChild();
    // The form fills the screen; the list under it has nothing more to show.
    tableView()->hide();
    child->show();
    child->raise();
    if (!child->isViewAppear())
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
}

void BusinessTravelBookingBaseViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    if (m_currentViewController && !m_currentViewController->isViewAppear())
        m_currentViewController->viewWillAppear(animated);
}

void BusinessTravelBookingBaseViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    if (m_currentViewController && m_currentViewController->isViewAppear())
        m_currentViewController->viewWillDisappear(animated);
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
    // A turn still running ends first.
    if (m_transition)
        m_transition->finishNow();
    m_type = kind;
    BaseViewController *from = m_currentViewController;
    BaseViewController *to = m_children.value(kind);
    if (!g_transitions || !from || !isVisible()) {
        showChild(kind);
        return;
    }
    // The shown form turns away and the next one turns in; the next one is the shown form only
    // once the turn is over.
    auto *turn = new BookingFlipTransition(from->grab(), this);
    m_transition = turn;
    to->loadViewIfNeeded();
    to->setGeometry(rect());
    turn->setTo(to->grab());
    turn->setGeometry(rect());
    turn->show();
    turn->raise();
    if (m_floatingView)
        m_floatingView->raise();
    QPointer<BusinessTravelBookingBaseViewController> self(this);
    turn->start([self, kind] {
        if (self && self->m_type == kind)
            self->showChild(kind);
    });
}

#include "moc_BusinessTravelBookingBaseViewController.cpp"
