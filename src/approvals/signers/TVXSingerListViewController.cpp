#include "TVXSingerListViewController.h"

#include "BaseNavigationController.h"
#include "RQCounterSignedCell.h"
#include "RQProgressHUB.h"
#include "RQSearchHeadView.h"
#include "TVXSingleEntity.h"

#include <QLineEdit>
#include <QPointer>

TVXSingerListViewController::TVXSingerListViewController(QWidget *parent) : RQWorkflowEmployeeListController(parent)
{
    setObjectName(QStringLiteral("singerList"));
    setTitle(QStringLiteral("加签人列表"));
}

void TVXSingerListViewController::viewDidLoad()
{
    RQWorkflowEmployeeListController::viewDidLoad();
    m_searchHead = new RQSearchHeadView();
    m_searchHead->setObjectName(QStringLiteral("singerSearchHead"));
    m_searchHead->setFixedHeight(44);
    m_searchHead->searchBar()->setPlaceholderText(QStringLiteral("搜索加签人"));
    connect(m_searchHead->searchBar(), &QLineEdit::textChanged, this, [this](const QString &text) { setSearchName(text); });
    // Every end of editing searches from page 1, also with the name unchanged.
    connect(m_searchHead->searchBar(), &QLineEdit::editingFinished, this,
            [this] { searchWithName(m_searchHead->searchBar()->text()); });
    setTopView(m_searchHead);
    // "确定" stands above the keyboard's bar while a name is typed, so one tap confirms.
    setBackgroundViewCoverBottomView(false);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    QPointer<TVXSingerListViewController> self(this);
    setBottomViewButtonWithTitle(QStringLiteral("确定"), this,
                                 [self] {
                                     if (self)
                                         self->pressConfirm();
                                 },
                                 QString());
}

int TVXSingerListViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(dataSource().size());
}

BaseTableViewCell *TVXSingerListViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new RQCounterSignedCell();
    configureEmployeeCell(cell, indexPath.row);
    return cell;
}

double TVXSingerListViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

void TVXSingerListViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    chooseEmployeeAtRow(indexPath.row);
}

void TVXSingerListViewController::pressConfirm()
{
    BaseViewController::resignViewFirstResponder();
    if (selectedArray().isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请选择加签人员"));
        return;
    }
    TVXSingleEntity::share().setStartNodeAddition(selectedIdsJson());
    const std::function<void()> callBack = reloadCallBack();
    if (!callBack)
        return;
    QPointer<TVXSingerListViewController> self(this);
    callBack();
    if (self) {
        if (BaseNavigationController *navigation = self->navigationController())
            navigation->popViewControllerAnimated(true);
    }
}

#include "moc_TVXSingerListViewController.cpp"
