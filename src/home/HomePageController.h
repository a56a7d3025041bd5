#pragma once

#include "BaseViewController.h"
#include "ModuleManager.h"
#include "TripRemindViewDataSource.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <optional>

class AlertViewController;
class HomeBottomView;
class HomePageCell;
class HomePageHeaderView;
class HomePageSplitView;
class QLabel;
class QScrollArea;
class QTimer;
class TripRemindView;

// The application's root screen: the header with the corporation logo, the latest notice and
// the coming trips, the grid of the home modules (reordered by a long press and drag), and the
// bottom bar with the pending-task badge. It keeps the home data fresh and answers the session
// events of the whole application: login, logout, an expired session, a forced logout.
class HomePageController : public BaseViewController, public TripRemindViewDataSource
{
    Q_OBJECT
public:
    explicit HomePageController(QWidget *parent = nullptr);

    // Makes the application open this screen as its home page.
    static void registerScreen();

    // The module at a grid position; none for a position without one.
    std::optional<ModuleInformation> moduleInfoWithIndexPath(const RQIndexPath &indexPath);
    // Refreshes the logo and asks for the home data.
    void requestData();
    // Reads the arrangement again and rebuilds the grid and its lines.
    void reloadModule();
    // The object of the notification: a text is the message, anything else the default one.
    void showTickOffUserAlertViewWithMessage(const QVariant &message);
    // 1 travel, 2 approval, 3 data, 4 mine.
    void homeBottomViewClickType(qint64 type);
    void updateVisibleCells();

    // The grid's answers and the reorderable layout's hooks, by item of the home section.
    void collectionViewDidSelectItemAtIndexPath(int item);
    bool collectionViewCanMoveItemAtIndexPath(int item);
    bool collectionViewCanMoveItemToIndexPath(int from, int to);
    void collectionViewWillBeginDragging(int item);
    void collectionViewMoveItemAtIndexPath(int from, int to);
    void collectionViewDidEndDragging(int item);

    // The trip reminder strip's data source.
    qsizetype numberOfItemsInTripRemindView() const override;
    qint64 tripRemindViewTypeAtIndex(qsizetype index) const override;
    QString tripRemindViewBadgeStringAtIndex(qsizetype index) const override;
    void tripRemindViewDidSelectItemAtIndex(qsizetype index) override;

    AlertViewController *tickOffAlert() const;
    QScrollArea *collectionView() const { return m_collectionView; }
    HomePageHeaderView *headerView() const { return m_headerView; }
    HomeBottomView *bottomView() const { return m_bottomView; }
    QList<HomePageCell *> cells() const { return m_cells; }
    QList<HomePageSplitView *> splitViewArray() const { return m_splitViewArray; }
    QLabel *imageLogoView();
    TripRemindView *remindView();
    ModuleManager &moduleManager() { return m_moduleManager; }
    quint64 draggingType() const { return m_draggingType; }
    QRect bottomViewFrame() const { return m_bottomViewFrame; }
    QRect collectionViewFrame() const { return m_collectionViewFrame; }
    QSize collectionCellSize() const { return m_collectionCellSize; }
    QSize collectionHeadSize() const { return m_collectionHeadSize; }
    // Where a grid item sits inside the grid's content.
    QRect frameOfItem(int item) const;

    // How long a press must be held before a module can be dragged (ms); tests shorten it.
    static void setLongPressDuration(int ms);

signals:
    // A reminder of type 16 asks the tab bar controller this page is a tab of (when there is one)
    // to select its first tab.
    void selectFirstTabRequested();

protected:
    void initiliazer() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void computeAllFrames();
    void setUpBottomView();
    void loadCollectionView();
    void layoutCells();
    void addOrRemoveSplitViews(bool add);
    // The cells shown again from the arrangement held, which is not read again.
    void reloadGrid();
    void sendMainPageRequest();
    void updateUserTripItem();
    void homeNoteBtnClick();
    void applicationBecomeActive();
    void notificationLoginOutAndPushToLoginViewController();
    void openLoginScreen();
    void pushWithoutLogin(const QString &screenName, const QVariantMap &arguments = QVariantMap());
    int itemAtContentPosition(const QPoint &position) const;
    int rowCount() const;

    ModuleManager m_moduleManager;
    quint64 m_draggingType = 0;
    QScrollArea *m_collectionView = nullptr;
    QWidget *m_gridContent = nullptr;
    HomePageHeaderView *m_headerView = nullptr;
    QList<HomePageCell *> m_cells;
    QList<HomePageSplitView *> m_splitViewArray;
    QLabel *m_imageLogoView = nullptr;
    TripRemindView *m_remindView = nullptr;
    HomeBottomView *m_bottomView = nullptr;
    QPointer<AlertViewController> m_alert;
    QRect m_bottomViewFrame;
    QRect m_collectionViewFrame;
    QSize m_collectionCellSize;
    QSize m_collectionHeadSize;

    // A press on a cell: a tap, or after the long press a drag.
    QTimer *m_longPress = nullptr;
    int m_pressedItem = -1;
    int m_draggingItem = -1;
    QPoint m_pressOffset;
};
