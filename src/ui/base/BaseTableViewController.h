#pragma once

#include "BaseViewController.h"
#include "RQTableView.h"
#include "RQTableViewDataSource.h"
#include "RQTableViewDelegate.h"
#include "RQWarningView.h"
#include "RQWarningViewDelegate.h"

#include <QPointer>
#include <QVariant>
#include <functional>

class RQError;
class RQRefreshComponent;

// The base of list and form screens: one list between an optional top view and bottom view,
// shortened while the keyboard shows; the list's state (loading, empty, failure) over it;
// pull-to-refresh at its top and load-more at its end. It answers the list with harmless
// defaults that subclasses override.
class BaseTableViewController : public BaseViewController,
                                public RQTableViewDataSource,
                                public RQTableViewDelegate,
                                public RQWarningViewDelegate
{
    Q_OBJECT
public:
    // Refresh actions: the pull-to-refresh header and the load-more footer.
    enum RefreshAction { RefreshHeader = 0, RefreshFooter = 1 };

    explicit BaseTableViewController(QWidget *parent = nullptr);
    // 0 plain, 1 grouped.
    explicit BaseTableViewController(qint64 style, QWidget *parent = nullptr);
    ~BaseTableViewController() override;

    RQTableView *tableView();
    qint64 tableViewStyle() const { return m_tableViewStyle; }
    void setTableViewStyle(qint64 style) { m_tableViewStyle = style; }
    QRect calculteTableViewFrame() const;
    void updateSubviews() override;

    QWidget *topView() const { return m_topView; }
    void setTopView(QWidget *view);
    QWidget *bottomView() const { return m_bottomView; }
    void setBottomView(QWidget *view);
    bool backgroundViewCoverBottomView() const { return m_backgroundViewCoverBottomView; }
    void setBackgroundViewCoverBottomView(bool cover) { m_backgroundViewCoverBottomView = cover; }
    bool needCellLastLineOnPlainTableView() const { return m_needCellLastLineOnPlainTableView; }
    void setNeedCellLastLineOnPlainTableView(bool need) { m_needCellLastLineOnPlainTableView = need; }
    bool autoScrollToTextViewWhenInput() const { return m_autoScrollToTextViewWhenInput; }
    void setAutoScrollToTextViewWhenInput(bool autoScroll);
    QWidget *firstResponseView() const { return m_firstResponseView; }
    void setFirstResponseView(QWidget *view) { m_firstResponseView = view; }
    // While a field of the list is typed, the list also scrolls its table footer above the
    // keyboard, where the field and the footer fit there together. A footer holding a button (a
    // form's 保存) is kept so without asking, unless a bar under the list holds the actions.
    bool keepsTableFooterInViewWhileTyping() const { return m_keepsTableFooterInViewWhileTyping; }
    void setKeepsTableFooterInViewWhileTyping(bool keeps) { m_keepsTableFooterInViewWhileTyping = keeps; }
    double keyboardHeight() const { return m_keyboardHeight; }
    void setKeyboardHeight(double height) { m_keyboardHeight = height; }
    RQWarningView *warningView() const { return m_warningView; }
    void setWarningView(RQWarningView *view) { m_warningView = view; }
    std::function<void()> reloadCallBack() const { return m_reloadCallBack; }
    void setReloadCallBack(std::function<void()> callBack) { m_reloadCallBack = std::move(callBack); }
    std::function<void()> reloadCurrentPageCallBack() const { return m_reloadCurrentPageCallBack; }
    void setReloadCurrentPageCallBack(std::function<void()> callBack) { m_reloadCurrentPageCallBack = std::move(callBack); }
    QVariant hasMorePages() const { return m_hasMorePages; }
    void setHasMorePages(const QVariant &more) { m_hasMorePages = more; }

    // The keyboard layer tells the visible screen how high the keyboard is. A height is taken
    // only while a keyboard is up in the window, and dropped once none is, also by a screen
    // that was covered when the keyboard went.
    void keyboardWillShowNotification(double keyboardHeight);
    void keyboardWillHiddenNotification();
    void viewWillAppear(bool animated) override;

    void setTableFooterViewButtonWithTitle(const QString &title, QObject *target, std::function<void()> action,
                                           const QString &detailLabelText);
    void setBottomViewButtonWithTitle(const QString &title, QObject *target, std::function<void()> action,
                                      const QString &detailLabelText);
    void setHidesPlainTableViewLines(bool hides);
    double tableViewDisplayHeight();
    void setResignFirstResponderWhenTap(bool resign) override;

    // List states: 1 loading, 2 network failure, 3 server failure, 4 request failure, 5-7
    // pictures, 8 under construction, 9 no data, 10 hidden.
    void setTableViewBackgroundViewWithLoadingState(qint64 state);
    // The state a failed request shows, by the error's code (a server's answer, code -1, reads
    // as no data: the callers say the server's message in the HUD).
    void setTableViewBackgroundViewWithError(const RQError &error);
    // The table after a list request: its rows, with the empty sign when there are none; a
    // failure is said in the HUD and shown in place of the rows.
    void showListReply(bool success, bool empty, const RQError &error);
    void setBackgroundViewWithLoadingState(qint64 state, QWidget *inView);
    static qint64 loadingStateForError(const RQError &error);
    // The plain grey band between the sections of a grouped list.
    static QWidget *sectionGapView(int width, int height);
    int numberOfRowInSection(int section);

    void setRefreshingEnabled(bool enabled, qint64 action);
    void setRefreshingHidden(bool hidden, qint64 action);
    void addRefreshView(qint64 action);
    void endRefreshing();
    void endRefreshing(qint64 action);
    bool isRefreshing(qint64 action);
    bool isRefreshing();
    bool isRefreshingOrLoadingState();
    bool isLoadingStateWaiting();
    void beginRefreshing(qint64 action);
    void freeRefreshView(qint64 action);
    RQRefreshComponent *refreshViewWithRefreshAction(qint64 action);
    void refreshViewBeginRefreshing(RQRefreshComponent *control);
    // Subclasses load the first page (0) or the next page (1).
    virtual void refreshViewBeginRefreshingAction(qint64 action);

    // The list-state view's retry: reloads from the first page when the screen set reloadCallBack.
    void reloadDataWithWaringView(RQWarningView *view) override;

    // List defaults.
    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    double tableViewHeightForFooterInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForFooterInSection(RQTableView *tableView, int section) override;
    void tableViewWillDisplayCell(RQTableView *tableView, BaseTableViewCell *cell, const RQIndexPath &indexPath) override;

public slots:
    void handleTapGesture(const QPoint &position, QWidget *touched) override;

protected:
    void viewDidLoad() override;

private:
    void takeIn(QWidget *view);
    void textDidBeginEditing(QWidget *editor);
    void textDidChange();
    void scrollListEndAboveKeyboard();

    QPointer<RQTableView> m_tableView;
    qint64 m_tableViewStyle = 0;
    QPointer<QWidget> m_topView;
    QPointer<QWidget> m_bottomView;
    bool m_backgroundViewCoverBottomView = false;
    bool m_needCellLastLineOnPlainTableView = false;
    bool m_autoScrollToTextViewWhenInput = false;
    bool m_keepsTableFooterInViewWhileTyping = false;
    QPointer<QWidget> m_firstResponseView;
    double m_keyboardHeight = 0;
    QPointer<RQWarningView> m_warningView;
    std::function<void()> m_reloadCallBack;
    std::function<void()> m_reloadCurrentPageCallBack;
    QVariant m_hasMorePages;
    QMetaObject::Connection m_focusConnection;
};
