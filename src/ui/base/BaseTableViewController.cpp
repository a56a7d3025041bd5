#include "BaseTableViewController.h"

#include "BaseTableViewCell.h"
#include "BaseTableViewHeaderFooterView.h"
#include "BottomButtonView.h"
#include "HxLogoCircleFooterView.h"
#include "HxLogoCircleHeaderView.h"
#include "RQButton.h"
#include "RQColor.h"
#include "RQError.h"
#include "RQFont.h"
#include "RQInputViewHost.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "SeparatorLineView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

BaseTableViewController::BaseTableViewController(QWidget *parent) : BaseTableViewController(0, parent) {}

BaseTableViewController::BaseTableViewController(qint64 style, QWidget *parent) : BaseViewController(parent)
{
    m_tableViewStyle = style;
}

BaseTableViewController::~BaseTableViewController()
{
    RQNotificationCenter::removeObserver(this);
    if (m_tableView) {
        m_tableView->setDataSource(nullptr);
        m_tableView->setDelegate(nullptr);
    }
    m_firstResponseView = nullptr;
    disconnect(m_focusConnection);
    freeRefreshView(RefreshHeader);
    freeRefreshView(RefreshFooter);
    setResignFirstResponderWhenTap(false);
}

RQTableView *BaseTableViewController::tableView()
{
    if (!m_tableView) {
        m_tableView = new RQTableView(this, static_cast<int>(m_tableViewStyle));
        m_tableView->setGeometry(rect());
        m_tableView->setDataSource(this);
        m_tableView->setDelegate(this);
        m_tableView->setBackgroundColor(RQColor::clearColor());
        m_tableView->show();
    }
    return m_tableView;
}

void BaseTableViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    tableView();
    // The keyboard covers the bottom of the window; the list shrinks above it while it shows.
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kKeyboardWillShowNotification),
                                      [this](const RQNotification &note) {
                                          keyboardWillShowNotification(note.object.toDouble());
                                      });
    RQNotificationCenter::addObserver(this, &BaseTableViewController::keyboardWillHiddenNotification,
                                      QString::fromLatin1(kKeyboardWillHideNotification));
    m_tableView->setBackgroundColor(RQColor::grayCellBgColor());
    m_backgroundViewCoverBottomView = true;
    setHidesPlainTableViewLines(true);
    updateSubviews();
    m_tableView->reloadData();
}

void BaseTableViewController::setAutoScrollToTextViewWhenInput(bool autoScroll)
{
    m_autoScrollToTextViewWhenInput = autoScroll;
    disconnect(m_focusConnection);
    if (autoScroll) {
        m_focusConnection = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
            if (now && (qobject_cast<QLineEdit *>(now) || qobject_cast<QTextEdit *>(now) || qobject_cast<QPlainTextEdit *>(now)))
                textDidBeginEditing(now);
        });
    }
}

void BaseTableViewController::textDidBeginEditing(QWidget *editor)
{
    if (!m_autoScrollToTextViewWhenInput || !isVisibleViewController())
        return;
    if (m_firstResponseView)
        disconnect(m_firstResponseView, nullptr, this, nullptr);
    m_firstResponseView = editor;
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        connect(line, &QLineEdit::textEdited, this, &BaseTableViewController::textDidChange);
    else if (auto *text = qobject_cast<QTextEdit *>(editor))
        connect(text, &QTextEdit::textChanged, this, &BaseTableViewController::textDidChange);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(editor))
        connect(plain, &QPlainTextEdit::textChanged, this, &BaseTableViewController::textDidChange);
}

void BaseTableViewController::textDidChange()
{
    if (!m_firstResponseView || !m_autoScrollToTextViewWhenInput || !isVisibleViewController() || !m_tableView)
        return;
    const int frameHeight = m_tableView->height();
    const int top = m_tableView->contentOffsetY();
    int bottom = top + frameHeight;
    if (frameHeight > 2 * m_firstResponseView->height())
        bottom -= m_firstResponseView->height();
    QWidget *holder = m_firstResponseView->parentWidget() ? m_firstResponseView->parentWidget() : m_firstResponseView.data();
    // A field outside the list (an alert's input box) is not the list's to scroll to.
    if (!m_tableView->contentView()->isAncestorOf(holder))
        return;
    const QPoint p = holder->mapTo(m_tableView->contentView(), QPoint(0, 0));
    if (p.y() < top || p.y() > bottom) {
        // Brings the edited row to about the middle of the list, gliding there.
        const int target = std::clamp(p.y() - frameHeight / 2, 0, std::max(0, m_tableView->contentHeight() - m_tableView->viewport()->height()));
        m_tableView->setContentOffsetY(target, true);
    }
}

QRect BaseTableViewController::calculteTableViewFrame() const
{
    const QRect T = m_topView ? m_topView->geometry() : QRect();
    const int topBottom = m_topView ? T.y() + T.height() : 0;
    const int B = m_bottomView ? m_bottomView->height() : 0;
    const QRect V = rect();
    double height = V.height() - (topBottom + m_keyboardHeight);
    if (m_backgroundViewCoverBottomView) {
        if (m_keyboardHeight <= 0)
            height -= B;
    } else {
        height -= B;
    }
    if (RQFont::screenClass() == 5 && m_bottomView) {
        height -= 33;
        if (height < 600)
            height += 24;
    }
    return QRect(V.x(), V.y() + topBottom, V.width(), static_cast<int>(height));
}

void BaseTableViewController::updateSubviews()
{
    BaseViewController::updateSubviews();
    RQTableView *table = tableView();
    const QRect F = calculteTableViewFrame();
    table->setGeometry(F);
    if (m_topView)
        m_topView->setGeometry(0, 0, F.width(), m_topView->height());
    if (m_bottomView)
        m_bottomView->setGeometry(0, F.y() + F.height(), F.width(), m_bottomView->height());
    if (m_warningView && m_warningView->parentWidget()) {
        m_warningView->setGeometry(QRect(QPoint(0, 0), table->size()));
        m_warningView->raise();
    }
}

void BaseTableViewController::setTopView(QWidget *view)
{
    if (m_topView && m_topView != view) {
        m_topView->hide();
        m_topView->setParent(nullptr);
        m_topView->deleteLater();
    }
    m_topView = view;
    takeIn(view);
    if (isViewAppear())
        updateSubviews();
}

void BaseTableViewController::takeIn(QWidget *view)
{
    // Taken in when it is set, never in a layout pass: a pass that Qt runs while it draws the
    // window into a picture (the HUD's backdrop) holds the screen's updates off, and a view
    // taken in then would keep them off for good and never paint.
    if (view && view->parentWidget() != this) {
        view->setParent(this);
        view->show();
    }
}

void BaseTableViewController::setBottomView(QWidget *view)
{
    if (m_bottomView && m_bottomView != view) {
        m_bottomView->hide();
        m_bottomView->setParent(nullptr);
        m_bottomView->deleteLater();
    }
    m_bottomView = view;
    takeIn(view);
    if (isViewAppear())
        updateSubviews();
}

void BaseTableViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // The keyboard may have gone while another screen covered this one.
    if (m_keyboardHeight > 0 && RQInputViewHost::keyboardHeight(window()) <= 0) {
        m_keyboardHeight = 0;
        m_firstResponseView = nullptr;
        updateSubviews();
    }
}

void BaseTableViewController::keyboardWillShowNotification(double height)
{
    if (!isVisibleViewController() || height <= 0 || RQInputViewHost::keyboardHeight(window()) <= 0)
        return;
    m_keyboardHeight = height;
    updateSubviews();
    scrollListEndAboveKeyboard();
}

namespace {
// The lowest button a user can press in the view, if any.
QAbstractButton *lowestButtonIn(QWidget *view)
{
    QAbstractButton *lowest = nullptr;
    int lowestBottom = 0;
    for (QAbstractButton *button : view->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(view) || !button->isEnabled())
            continue;
        const int bottom = button->mapTo(view, QPoint(0, button->height())).y();
        if (!lowest || bottom > lowestBottom) {
            lowest = button;
            lowestBottom = bottom;
        }
    }
    return lowest;
}
} // namespace

void BaseTableViewController::scrollListEndAboveKeyboard()
{
    QWidget *field = QApplication::focusWidget();
    QWidget *end = m_tableView ? m_tableView->tableFooterView() : nullptr;
    if (!field || !end || !end->isVisible() || !m_tableView->contentView()->isAncestorOf(field))
        return;
    // A list ending in its action button keeps it in reach. Where a bar under the list holds the
    // screen's actions, that bar stands above the keyboard and the list stays where it is.
    QAbstractButton *button = lowestButtonIn(end);
    const bool barUnderList = m_bottomView && !m_bottomView->isHidden();
    if (!m_keepsTableFooterInViewWhileTyping && (!button || barUnderList))
        return;
    QWidget *top = window();
    const QWidget *viewport = m_tableView->viewport();
    const int viewTop = viewport->mapTo(top, QPoint(0, 0)).y();
    const int viewBottom = std::min(viewTop + viewport->height(), top->height() - int(m_keyboardHeight));
    const int fieldTop = field->mapTo(top, QPoint(0, 0)).y();
    // All of it where it fits with the field, else down to its button's bottom edge.
    QList<int> ends{end->mapTo(top, QPoint(0, end->height())).y()};
    if (button)
        ends << button->mapTo(top, QPoint(0, button->height())).y();
    for (const int bottom : ends) {
        const int move = bottom - viewBottom;
        if (move <= 0)
            return;
        // Where both do not fit, the field alone is kept in view.
        if (fieldTop - move < viewTop)
            continue;
        const int maxOffset = std::max(0, m_tableView->contentHeight() - viewport->height());
        m_tableView->setContentOffsetY(std::min(m_tableView->contentOffsetY() + move, maxOffset));
        return;
    }
}

void BaseTableViewController::keyboardWillHiddenNotification()
{
    // A covered screen hears the end of the typing too when it kept the keyboard's height: an
    // input of it that took the focus while the next screen was made ends as that one comes in.
    if (!isVisibleViewController() && (m_keyboardHeight <= 0 || RQInputViewHost::keyboardHeight(window()) > 0))
        return;
    m_keyboardHeight = 0;
    m_firstResponseView = nullptr;
    updateSubviews();
}

void BaseTableViewController::tableViewWillDisplayCell(RQTableView *table, BaseTableViewCell *, const RQIndexPath &)
{
    if (table->style() == RQTableView::Grouped || !m_needCellLastLineOnPlainTableView)
        return;
    QWidget *footer = table->tableFooterView();
    if (qobject_cast<BottomButtonView *>(footer) || qobject_cast<SeparatorLineView *>(footer))
        return;
    auto *line = new SeparatorLineView;
    line->setSeparatorInset(table->separatorInset());
    table->setTableFooterView(line);
}

int BaseTableViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int BaseTableViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 0;
}

BaseTableViewCell *BaseTableViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return nullptr;
}

double BaseTableViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double BaseTableViewController::tableViewHeightForHeaderInSection(RQTableView *, int section)
{
    return section == 0 ? 0.1 : 2.0;
}

double BaseTableViewController::tableViewHeightForFooterInSection(RQTableView *, int)
{
    return 0.01;
}

QWidget *BaseTableViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return new QWidget;
}

QWidget *BaseTableViewController::tableViewViewForFooterInSection(RQTableView *, int)
{
    return new QWidget;
}

void BaseTableViewController::setTableFooterViewButtonWithTitle(const QString &title, QObject *target,
                                                                std::function<void()> action, const QString &detailLabelText)
{
    auto *view = BaseView::xibView<BottomButtonView>();
    view->button()->setTitle(title);
    view->setDeltaYPos(36);
    if (action)
        view->button()->addTarget(target ? target : this, action);
    view->lineView()->setVisible(m_needCellLastLineOnPlainTableView);
    view->lineView()->setSeparatorInset(tableView()->separatorInset());
    view->setStyle(3);
    view->setDetailLabelText(detailLabelText);
    tableView()->setTableFooterView(view);
}

void BaseTableViewController::setBottomViewButtonWithTitle(const QString &title, QObject *target,
                                                           std::function<void()> action, const QString &detailLabelText)
{
    auto *view = BaseView::xibView<BottomButtonView>();
    view->button()->setTitle(title);
    if (action)
        view->button()->addTarget(target ? target : this, action);
    view->lineView()->show();
    view->setStyle(1);
    view->setDetailLabelText(detailLabelText);
    setBottomView(view);
    updateSubviews();
}

void BaseTableViewController::setHidesPlainTableViewLines(bool hides)
{
    RQTableView *table = tableView();
    if (table->style() == RQTableView::Grouped)
        return;
    if (hides) {
        auto *footer = new QWidget;
        footer->resize(table->width(), 2);
        table->setTableFooterView(footer);
    } else {
        table->setTableFooterView(nullptr);
    }
}

double BaseTableViewController::tableViewDisplayHeight()
{
    RQTableView *table = tableView();
    double height = 0;
    const int sections = numberOfSectionsInTableView(table);
    for (int s = 0; s < sections; ++s) {
        const int rows = tableViewNumberOfRowsInSection(table, s);
        for (int r = 0; r < rows; ++r)
            height += tableViewHeightForRowAtIndexPath(table, {s, r});
        height += tableViewHeightForHeaderInSection(table, s);
        height += tableViewHeightForFooterInSection(table, s);
    }
    if (table->tableHeaderView())
        height += table->tableHeaderView()->height();
    if (table->tableFooterView())
        height += table->tableFooterView()->height();
    return height;
}

void BaseTableViewController::setResignFirstResponderWhenTap(bool resign)
{
    if (resign == resignFirstResponderWhenTap())
        return;
    BaseViewController::setResignFirstResponderWhenTap(resign);
    tableView()->setSelectsOnTap(!resign);
    RQTapGestureRecognizer *gesture = tapGesture();
    if (!gesture)
        return;
    // On a list screen the recogniser sits on the list and also selects the tapped row.
    gesture->addToView(tableView());
    gesture->setShouldReceiveTouch([](QWidget *touched) {
        for (QWidget *w = touched; w; w = w->parentWidget()) {
            if (qobject_cast<BaseTableViewHeaderFooterView *>(w))
                return false;
        }
        return true;
    });
}

void BaseTableViewController::handleTapGesture(const QPoint &position, QWidget *touched)
{
    RQTableView *table = tableView();
    RQIndexPath indexPath{-1, -1};
    if (tapGesture() && tapGesture()->view() == table) {
        const QPoint contentPoint = table->contentView()->mapFrom(table, position);
        indexPath = table->indexPathForRowAtPoint(contentPoint);
    } else {
        for (QWidget *w = touched; w; w = w->parentWidget()) {
            if (auto *cell = qobject_cast<BaseTableViewCell *>(w)) {
                indexPath = table->indexPathForCell(cell);
                break;
            }
        }
    }
    resignViewFirstResponder();
    if (indexPath.section >= 0 && table->delegate())
        table->delegate()->tableViewDidSelectRowAtIndexPath(table, indexPath);
}

// List states and refresh.

void BaseTableViewController::setTableViewBackgroundViewWithLoadingState(qint64 state)
{
    setBackgroundViewWithLoadingState(state, tableView());
}

qint64 BaseTableViewController::loadingStateForError(const RQError &error)
{
    switch (error.code()) {
    case -1009:
        return RQWarningView::NetworkFailure;
    case -1001:
        return RQWarningView::ServerFailure;
    case -1:
        return RQWarningView::NoData;
    default:
        return RQWarningView::RequestFailure;
    }
}

void BaseTableViewController::setTableViewBackgroundViewWithError(const RQError &error)
{
    setTableViewBackgroundViewWithLoadingState(loadingStateForError(error));
}

void BaseTableViewController::showListReply(bool success, bool empty, const RQError &error)
{
    if (success) {
        tableView()->reloadData();
        setTableViewBackgroundViewWithLoadingState(empty ? RQWarningView::NoData : RQWarningView::Hidden);
    } else {
        RQProgressHUB::showWithText(error.domain());
        setTableViewBackgroundViewWithError(error);
    }
}

int BaseTableViewController::numberOfRowInSection(int)
{
    RQTableView *table = tableView();
    if (numberOfSectionsInTableView(table) <= 0)
        return 0;
    return tableViewNumberOfRowsInSection(table, 0);
}

void BaseTableViewController::setBackgroundViewWithLoadingState(qint64 state, QWidget *inView)
{
    RQTableView *table = tableView();
    table->setScrollEnabled(true);
    auto hideState = [this] {
        if (m_warningView) {
            m_warningView->setWarningViewWithLoadingState(RQWarningView::Hidden);
            m_warningView->hide();
            m_warningView->deleteLater();
            m_warningView = nullptr;
        }
    };
    if (state == RQWarningView::Hidden) {
        hideState();
        return;
    }
    // The refresh control already shows the progress.
    if (state == RQWarningView::Loading && isRefreshing())
        return;
    // A list with rows never shows a state.
    if (numberOfRowInSection(0) != 0) {
        hideState();
        return;
    }
    if (m_warningView) {
        m_warningView->move(0, 0);
    } else {
        // On the list itself the state view lies inside its scrolled area, as rows do: a pull
        // that starts on it reaches the list, and the pulled header shows above it.
        QWidget *host = (!inView || inView == table) ? table->viewport() : inView;
        auto *view = new RQWarningView(QRect(QPoint(0, 0), table->size()), host);
        view->setAutoFillBackground(true);
        QPalette p = view->palette();
        p.setColor(QPalette::Window, table->backgroundColor());
        view->setPalette(p);
        view->setDelegate(this);
        m_warningView = view;
    }
    table->setScrollEnabled(state != RQWarningView::Loading);
    m_warningView->setWarningViewWithLoadingState(state);
}

void BaseTableViewController::reloadDataWithWaringView(RQWarningView *)
{
    if (m_reloadCallBack)
        m_reloadCallBack();
}

void BaseTableViewController::setRefreshingEnabled(bool enabled, qint64 action)
{
    if (enabled)
        addRefreshView(action);
    else
        freeRefreshView(action);
}

void BaseTableViewController::setRefreshingHidden(bool hidden, qint64 action)
{
    if (RQRefreshComponent *control = refreshViewWithRefreshAction(action))
        control->setControlHidden(hidden);
}

void BaseTableViewController::addRefreshView(qint64 action)
{
    if (action != RefreshHeader && action != RefreshFooter)
        return;
    QPointer<BaseTableViewController> self(this);
    auto block = [self, action] {
        if (!self)
            return;
        // A pull while the first load still shows its spinner starts nothing.
        if (self->isLoadingStateWaiting())
            self->endRefreshing();
        else
            self->refreshViewBeginRefreshingAction(action);
    };
    RQTableView *table = tableView();
    if (action == RefreshFooter) {
        table->setRefreshFooter(new HxLogoCircleFooterView(block));
    } else {
        auto *header = new HxLogoCircleHeaderView(block);
        // Every header fades in with the pull.
        header->setAutomaticallyChangeAlpha(true);
        table->setRefreshHeader(header);
    }
}

void BaseTableViewController::endRefreshing()
{
    endRefreshing(RefreshHeader);
    endRefreshing(RefreshFooter);
}

void BaseTableViewController::endRefreshing(qint64 action)
{
    if (RQRefreshComponent *control = refreshViewWithRefreshAction(action))
        control->endRefreshing();
}

bool BaseTableViewController::isRefreshing(qint64 action)
{
    RQRefreshComponent *control = refreshViewWithRefreshAction(action);
    return control && control->isRefreshing();
}

bool BaseTableViewController::isRefreshing()
{
    return isRefreshing(RefreshHeader) || isRefreshing(RefreshFooter);
}

bool BaseTableViewController::isRefreshingOrLoadingState()
{
    return isLoadingStateWaiting() || isRefreshing();
}

bool BaseTableViewController::isLoadingStateWaiting()
{
    return m_warningView && m_warningView->parentWidget() && m_warningView->currentLoadingState() == RQWarningView::Loading;
}

void BaseTableViewController::beginRefreshing(qint64 action)
{
    if (RQRefreshComponent *control = refreshViewWithRefreshAction(action))
        control->beginRefreshing();
}

void BaseTableViewController::freeRefreshView(qint64 action)
{
    if (!m_tableView)
        return;
    if (action == RefreshHeader)
        m_tableView->setRefreshHeader(nullptr);
    else if (action == RefreshFooter)
        m_tableView->setRefreshFooter(nullptr);
}

RQRefreshComponent *BaseTableViewController::refreshViewWithRefreshAction(qint64 action)
{
    if (!m_tableView)
        return nullptr;
    if (action == RefreshHeader)
        return m_tableView->refreshHeader();
    if (action == RefreshFooter)
        return m_tableView->refreshFooter();
    return nullptr;
}

void BaseTableViewController::refreshViewBeginRefreshing(RQRefreshComponent *control)
{
    if (m_warningView && m_warningView->currentLoadingState() == RQWarningView::Loading) {
        endRefreshing();
        return;
    }
    if (control && control == refreshViewWithRefreshAction(RefreshHeader))
        refreshViewBeginRefreshingAction(RefreshHeader);
    else if (control && control == refreshViewWithRefreshAction(RefreshFooter))
        refreshViewBeginRefreshingAction(RefreshFooter);
}

void BaseTableViewController::refreshViewBeginRefreshingAction(qint64) {}

QWidget *BaseTableViewController::sectionGapView(int width, int height)
{
    auto *gap = new QWidget();
    gap->resize(width, height);
    gap->setAutoFillBackground(true);
    QPalette palette = gap->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    gap->setPalette(palette);
    return gap;
}

#include "moc_BaseTableViewController.cpp"
