#include "HomePageController.h"

#include "RQAlertView.h"
#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "BookingDefaultDisplay.h"
#include "DeviceManager.h"
#include "HomeBottomView.h"
#include "HomePageCell.h"
#include "HomePageHeaderView.h"
#include "HomePageSplitView.h"
#include "LoginManager.h"
#include "ModuleOpening.h"
#include "PushService.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "ThirdPartyManager.h"
#include "TripRemindView.h"
#include "UserMainPageData.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTimer>
#include <cmath>
#include <utility>

namespace {
int g_longPressMs = 500;
constexpr int kSpacing = 6;
} // namespace

HomePageController::HomePageController(QWidget *parent) : BaseViewController(parent)
{
    initiliazer();
}

void HomePageController::registerScreen()
{
    RQScreenRegistry::registerSharedScreen(RQScreenRegistry::kHomePage, [](const QVariantMap &) { return new HomePageController(); });
}

void HomePageController::setLongPressDuration(int ms)
{
    g_longPressMs = qMax(0, ms);
}

void HomePageController::initiliazer()
{
    BaseViewController::initiliazer();
    setObjectName(QStringLiteral("homePage"));
    setTitle(QStringLiteral("首页"));
    // The session ends whatever the view shows, so these listen from the start.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationKeyTokenInvalid),
                                      [this](const RQNotification &note) { showTickOffUserAlertViewWithMessage(note.object); });
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTickOffUser), [this](const RQNotification &) {
        showTickOffUserAlertViewWithMessage(QStringLiteral("\n其他设备登录了此账号，您已被迫下线\n"));
    });
}

void HomePageController::computeAllFrames()
{
    setEdgesForExtendedLayout(RectEdgeAll);
    updateSubviews();
    const int w = width();
    const int h = height();
    const double bottomHeight = w * 0.13066667;
    double gridHeight = h - bottomHeight;
    if (DeviceManager::deviceType() == 5)
        gridHeight -= 20;
    m_bottomViewFrame = QRect(0, qRound(gridHeight), w, qRound(bottomHeight));
    m_collectionViewFrame = QRect(0, 0, w, qRound(gridHeight));
    const double cell = (w - 24) / 3.0;
    m_collectionCellSize = QSize(qRound(cell), qRound(cell - 8));
    m_collectionHeadSize = QSize(w, qRound(gridHeight - 2 * (cell - 8) - kSpacing));
}

void HomePageController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    computeAllFrames();
    setTitle(QStringLiteral("首页"));
    m_moduleManager = ModuleManager();
    setLeftBarButtonHidden(true, true);
    loadCollectionView();
    setUpBottomView();
    RQNotificationCenter::addObserver(this, &HomePageController::homeNoteBtnClick, QString::fromLatin1(kHomeNoteBtnClickNote));
    RQNotificationCenter::addObserver(this, &HomePageController::reloadModule, QString::fromLatin1(kReloadModuleNotification));
    reloadModule();
    RQNotificationCenter::addObserver(this, &HomePageController::requestData, QString::fromLatin1(kNotificationKeyLoginSuccess));
    RQNotificationCenter::addObserver(this, &HomePageController::requestData, QString::fromLatin1(kNotificationKeyLoginOut));
    RQNotificationCenter::addObserver(this, &HomePageController::notificationLoginOutAndPushToLoginViewController,
                                      QString::fromLatin1(kNotificationKeyLoginOutAndPushToLoginViewController));
    RQNotificationCenter::addObserver(this, &HomePageController::applicationBecomeActive,
                                      QString::fromLatin1(kApplicationDidBecomeActiveNotification));
}

void HomePageController::setUpBottomView()
{
    m_bottomView = BaseView::xibView<HomeBottomView>(this);
    connect(m_bottomView, &HomeBottomView::homeBottomViewClickType, this, &HomePageController::homeBottomViewClickType);
    m_bottomView->setGeometry(m_bottomViewFrame);
    m_bottomView->show();
    m_bottomView->raise();
    m_bottomView->setNewImageHidden(!ModuleManager::isExistHiddenNew());
}

void HomePageController::loadCollectionView()
{
    m_collectionView = new QScrollArea(this);
    m_collectionView->setObjectName(QStringLiteral("homeCollectionView"));
    m_collectionView->setGeometry(m_collectionViewFrame);
    m_collectionView->setFrameShape(QFrame::NoFrame);
    m_collectionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setWidgetResizable(false);
    m_gridContent = new QWidget();
    m_gridContent->setObjectName(QStringLiteral("homeGridContent"));
    m_gridContent->setAutoFillBackground(true);
    QPalette palette = m_gridContent->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_gridContent->setPalette(palette);
    m_collectionView->setWidget(m_gridContent);
    m_headerView = new HomePageHeaderView(QRect(0, 0, m_collectionHeadSize.width(), m_collectionHeadSize.height()),
                                          m_gridContent);
    imageLogoView()->setParent(m_headerView);
    imageLogoView()->show();
    // The coming trips show under the title, hugging the right edge; the notice panel stays on top.
    remindView()->setParent(m_headerView);
    remindView()->setGeometry(m_headerView->remindFrame());
    remindView()->show();
    m_headerView->loadNoteView();
    m_longPress = new QTimer(this);
    m_longPress->setSingleShot(true);
    connect(m_longPress, &QTimer::timeout, this, [this] {
        if (m_pressedItem >= 0 && collectionViewCanMoveItemAtIndexPath(m_pressedItem)) {
            m_draggingItem = m_pressedItem;
            collectionViewWillBeginDragging(m_draggingItem);
        }
    });
}

QLabel *HomePageController::imageLogoView()
{
    if (!m_imageLogoView) {
        m_imageLogoView = new QLabel(this);
        m_imageLogoView->setObjectName(QStringLiteral("imageLogoView"));
        const int top = DeviceManager::deviceType() == 5 ? 40 : 20;
        m_imageLogoView->setGeometry(0, top, width(), 30);
        m_imageLogoView->setAlignment(Qt::AlignCenter);
        m_imageLogoView->setAttribute(Qt::WA_TranslucentBackground);
        m_imageLogoView->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    return m_imageLogoView;
}

TripRemindView *HomePageController::remindView()
{
    if (!m_remindView) {
        m_remindView = new TripRemindView(QRect(0, 20, width(), 50), this);
        m_remindView->setDataSource(this);
        m_remindView->hide();
    }
    return m_remindView;
}

int HomePageController::rowCount() const
{
    return (int(m_cells.size()) + 2) / 3;
}

QRect HomePageController::frameOfItem(int item) const
{
    const int row = item / 3;
    const int column = item % 3;
    const int cellWidth = m_collectionCellSize.width();
    const int cellHeight = m_collectionCellSize.height();
    return QRect(kSpacing + column * (cellWidth + kSpacing), m_collectionHeadSize.height() + row * (cellHeight + kSpacing),
                 cellWidth, cellHeight);
}

void HomePageController::layoutCells()
{
    const int rows = rowCount();
    const int contentHeight = m_collectionHeadSize.height() + rows * m_collectionCellSize.height()
                              + qMax(0, rows - 1) * kSpacing;
    m_gridContent->resize(m_collectionViewFrame.width(), qMax(contentHeight, m_collectionViewFrame.height()));
    for (int i = 0; i < m_cells.size(); ++i) {
        if (i == m_draggingItem)
            continue; // follows the finger
        m_cells[i]->setGeometry(frameOfItem(i));
    }
}

void HomePageController::reloadModule()
{
    m_moduleManager.setHasToReloadData(true);
    reloadGrid();
    addOrRemoveSplitViews(true);
}

void HomePageController::reloadGrid()
{
    const QList<qint64> home = m_moduleManager.homeModule();
    while (m_cells.size() > home.size())
        delete m_cells.takeLast();
    while (m_cells.size() < home.size()) {
        auto *cell = new HomePageCell(m_gridContent);
        cell->installEventFilter(this);
        cell->show();
        m_cells.append(cell);
    }
    for (int i = 0; i < m_cells.size(); ++i) {
        HomePageCell *cell = m_cells[i];
        cell->setDraggingType(m_draggingType);
        cell->setInformation(moduleInfoWithIndexPath(RQIndexPath::indexPathForRow(i, 0)));
        cell->needShowIsNew(cell->information() && m_moduleManager.isNewModuleWithType(cell->information()->type));
    }
    layoutCells();
}

void HomePageController::addOrRemoveSplitViews(bool add)
{
    qDeleteAll(m_splitViewArray);
    m_splitViewArray.clear();
    if (!add)
        return;
    const int rows = rowCount();
    const int cellHeight = m_collectionCellSize.height();
    for (int i = 1; i < rows; ++i) {
        const double y = m_collectionHeadSize.height() + i * cellHeight + (i - 0.5) * kSpacing;
        auto *line = new HomePageSplitView(m_gridContent);
        line->setGeometry(14, int(std::floor(y)), width() - 28, 1);
        line->setProperty("lineY", y);
        line->show();
        m_splitViewArray.append(line);
    }
}

std::optional<ModuleInformation> HomePageController::moduleInfoWithIndexPath(const RQIndexPath &indexPath)
{
    if (!indexPath.isValid())
        return std::nullopt;
    return m_moduleManager.moduleInformationWithIndexPath(indexPath);
}

void HomePageController::updateVisibleCells()
{
    for (HomePageCell *cell : std::as_const(m_cells)) {
        cell->setDraggingType(m_draggingType);
        cell->needShowIsNew(cell->information() && m_moduleManager.isNewModuleWithType(cell->information()->type));
    }
}

void HomePageController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    if (m_bottomView)
        m_bottomView->setNewImageHidden(!ModuleManager::isExistHiddenNew());
    if (BaseNavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(true, animated);
    updateVisibleCells();
    requestData();
}

void HomePageController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (BaseNavigationController *navigation = navigationController())
        navigation->setNavigationBarHidden(false, animated);
}

void HomePageController::requestData()
{
    UserMainPageData::updateCompanyLogoImageView(imageLogoView());
    if (!LoginManager::isLogin())
        remindView()->updateViews();
    sendMainPageRequest();
}

void HomePageController::sendMainPageRequest()
{
    QPointer<HomePageController> weakSelf(this);
    UserMainPageData::requestMainPageDataWithCompleteBlock([weakSelf](const UserMainPageData *data) {
        if (!weakSelf)
            return;
        weakSelf->updateUserTripItem();
        if (weakSelf->m_bottomView)
            weakSelf->m_bottomView->reloadNumLabelValue(data ? data->missionCount : 0);
        RQNotificationCenter::postNotificationName(QString::fromLatin1(kHomeViewReloadNote));
        PushService::shared()->setBadge(int(qBound(qint64(0), data ? data->noticeCount : qint64(0), qint64(INT_MAX))));
    });
}

void HomePageController::updateUserTripItem()
{
    remindView()->updateViews();
}

qsizetype HomePageController::numberOfItemsInTripRemindView() const
{
    return UserMainPageData::share()->tripRemindArray.size();
}

qint64 HomePageController::tripRemindViewTypeAtIndex(qsizetype index) const
{
    const auto &trips = UserMainPageData::share()->tripRemindArray;
    return index >= 0 && index < trips.size() ? trips.at(index).type : 0;
}

QString HomePageController::tripRemindViewBadgeStringAtIndex(qsizetype index) const
{
    const auto &trips = UserMainPageData::share()->tripRemindArray;
    return index >= 0 && index < trips.size() ? trips.at(index).badgeString : QString();
}

void HomePageController::tripRemindViewDidSelectItemAtIndex(qsizetype index)
{
    const auto &trips = UserMainPageData::share()->tripRemindArray;
    if (index < 0 || index >= trips.size())
        return;
    const TripRemindInformation trip = trips.at(index);
    if (trip.type == 16) {
        emit selectFirstTabRequested();
        return;
    }
    if (trip.type == 32)
        return;
    pushWithoutLogin(RQScreenRegistry::kTripPlan,
                     {{QStringLiteral("billNumber"), trip.billnumber}, {QStringLiteral("isLocalData"), false}});
}

void HomePageController::pushWithoutLogin(const QString &screenName, const QVariantMap &arguments)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (BaseViewController *screen = RQScreenRegistry::makeScreen(screenName, arguments))
        navigation->pushViewController(screen, true);
    else
        RQProgressHUB::showWithText(RQScreenRegistry::kUnavailableText);
}

void HomePageController::homeBottomViewClickType(qint64 type)
{
    switch (type) {
    case 1:
        // The default page is the signed-in user's own, so it is read once the login went through.
        ModuleOpening::pushAfterLogin(this, RQScreenRegistry::kBookingContainer, [] {
            const int page = BookingDefaultDisplay::travelTripBookingDefaultDisplay();
            const int kind = (page == 1 || page == 2 || page == 4 || page == 8) ? page : 16;
            return QVariantMap{{QStringLiteral("type"), kind}};
        });
        break;
    case 2:
        ModuleOpening::pushAfterLogin(this, RQScreenRegistry::kInvoiceVetting);
        break;
    case 3:
        ModuleOpening::pushAfterLogin(this, RQScreenRegistry::kCostSelect);
        break;
    case 4:
        // The personal centre opens without a login and offers it itself.
        pushWithoutLogin(RQScreenRegistry::kMyCenter);
        break;
    default:
        break;
    }
}

void HomePageController::homeNoteBtnClick()
{
    pushWithoutLogin(RQScreenRegistry::kMessageList);
}

void HomePageController::applicationBecomeActive()
{
    if (isVisibleViewController())
        requestData();
}

void HomePageController::notificationLoginOutAndPushToLoginViewController()
{
    LoginManager::loginOut();
    LoginManager::openLoginViewControllerAtViewController(this);
}

void HomePageController::showTickOffUserAlertViewWithMessage(const QVariant &message)
{
    if (!LoginManager::isLogin())
        return;
    ThirdPartyManager::removeAlertViewFromWindow(window());
    LoginManager::loginOut();
    // Nothing the ended session asked for may still answer.
    RQHTTPManager::shareManager()->cancelAllOperations();

    const QString text = message.typeId() == QMetaType::QString
                             ? message.toString()
                             : QStringLiteral("您的账号在其它设备登陆, 如需操作, 请重新登录");
    QPointer<HomePageController> weakSelf(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), text, QStringLiteral("确定"), [weakSelf](AlertAction *) {
            if (weakSelf)
                weakSelf->openLoginScreen();
        });
    alert->setObjectName(QStringLiteral("tickOffAlert"));
    alert->messageLabel()->setAlignment(Qt::AlignCenter);
    m_alert = alert;
    alert->show();
}

AlertViewController *HomePageController::tickOffAlert() const
{
    return m_alert;
}

void HomePageController::openLoginScreen()
{
    LoginManager::openLoginViewControllerAtViewController(this);
}

// ---- the grid: taps and the long-press drag

void HomePageController::collectionViewDidSelectItemAtIndexPath(int item)
{
    const auto module = moduleInfoWithIndexPath(RQIndexPath::indexPathForRow(item, 0));
    if (!module || item >= m_cells.size())
        return;
    ModuleOpening::openModule(this, *module, ModuleOpening::HomeGrid);
}

bool HomePageController::collectionViewCanMoveItemAtIndexPath(int item)
{
    if (item < 0 || item >= m_moduleManager.homeModule().size())
        return false;
    const auto module = moduleInfoWithIndexPath(RQIndexPath::indexPathForRow(item, 0));
    return module && module->canMove;
}

bool HomePageController::collectionViewCanMoveItemToIndexPath(int from, int to)
{
    Q_UNUSED(from)
    return collectionViewCanMoveItemAtIndexPath(to);
}

void HomePageController::collectionViewWillBeginDragging(int item)
{
    Q_UNUSED(item)
    addOrRemoveSplitViews(false);
    m_draggingType = 1;
    updateVisibleCells();
}

void HomePageController::collectionViewMoveItemAtIndexPath(int from, int to)
{
    m_moduleManager.moveItemAtIndexPath(RQIndexPath::indexPathForRow(from, 0), RQIndexPath::indexPathForRow(to, 0));
    m_moduleManager.save();
    if (from >= 0 && from < m_cells.size() && to >= 0 && to < m_cells.size())
        m_cells.move(from, to);
}

void HomePageController::collectionViewDidEndDragging(int item)
{
    Q_UNUSED(item)
    m_draggingType = 0;
    m_draggingItem = -1;
    addOrRemoveSplitViews(true);
    updateVisibleCells();
    // From the order held: a drag whose saves failed keeps the order the user made.
    reloadGrid();
    ThirdPartyManager::logEventID(QStringLiteral("M00011"), QStringLiteral("首页图标排序"),
                                  QStringLiteral("拖动首页图标，重新排序"), true);
}

int HomePageController::itemAtContentPosition(const QPoint &position) const
{
    for (int i = 0; i < m_cells.size(); ++i) {
        if (frameOfItem(i).contains(position))
            return i;
    }
    return -1;
}

bool HomePageController::eventFilter(QObject *watched, QEvent *event)
{
    auto *cell = qobject_cast<HomePageCell *>(watched);
    if (!cell || !m_cells.contains(cell))
        return BaseViewController::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        m_pressedItem = int(m_cells.indexOf(cell));
        m_pressOffset = mouse->position().toPoint();
        m_longPress->start(g_longPressMs);
        return true;
    }
    case QEvent::MouseMove: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_draggingItem < 0) {
            // A finger that moves before the long press is up swipes: no drag, and no tap either.
            if (m_pressedItem >= 0
                && (mouse->position().toPoint() - m_pressOffset).manhattanLength() >= QApplication::startDragDistance()) {
                m_longPress->stop();
                m_pressedItem = -1;
            }
            break;
        }
        const QPoint inContent = cell->mapTo(m_gridContent, mouse->position().toPoint());
        HomePageCell *dragged = m_cells.value(m_draggingItem);
        if (dragged) {
            dragged->move(inContent - m_pressOffset);
            dragged->raise();
        }
        const int target = itemAtContentPosition(inContent);
        if (target >= 0 && target != m_draggingItem && collectionViewCanMoveItemToIndexPath(m_draggingItem, target)) {
            collectionViewMoveItemAtIndexPath(m_draggingItem, target);
            m_draggingItem = target;
            layoutCells();
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_longPress->stop();
        const int pressed = m_pressedItem;
        m_pressedItem = -1;
        if (m_draggingItem >= 0) {
            collectionViewDidEndDragging(m_draggingItem);
            return true;
        }
        if (pressed >= 0 && cell->rect().contains(mouse->position().toPoint()))
            collectionViewDidSelectItemAtIndexPath(pressed);
        return true;
    }
    default:
        break;
    }
    return BaseViewController::eventFilter(watched, event);
}

#include "moc_HomePageController.cpp"
