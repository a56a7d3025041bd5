/*
 * Lets the user pick accounting subjects from a list that either came from the opener or is
 * fetched when the view loads. The selection lives inside m_dataSource as a flag on each subject,
 * so there is no separate list of chosen rows. Each tap or clearing updates those flags, reloads
 * the table and then refreshes the count on the confirm button. Confirming passes the complete
 * list to the block and pops the screen.
 */
#include "RQSubjectChoiceViewController.h"

#include "BaseNavigationController.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQSubjectChoiceCell.h"

#include <QLabel>
#include <QPointer>

// No list and an empty list are treated alike: both leave m_dataSource empty, which makes
// viewDidLoad ask the server.
RQSubjectChoiceViewController::RQSubjectChoiceViewController(const std::optional<RQSubjectChoiceEntityList> &dataSource,
                                                             QWidget *parent)
    : BaseTableViewController(parent), m_dataSource(dataSource ? *dataSource : RQSubjectChoiceEntityList())
{
    setObjectName(QStringLiteral("RQSubjectChoiceViewController"));
    setTitle(QStringLiteral("科目选择"));
}

void RQSubjectChoiceViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    setRightBarButtonWithTitle(QStringLiteral("清空  "), QString());
    // A list handed in is used as it stands, with its earlier ticks, and no request is made.
    if (!m_dataSource.dataList.isEmpty()) {
        addBottomBar();
        return;
    }
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    // Guards against a reply that outlives the screen.
    QPointer<RQSubjectChoiceViewController> self(this);
    RQSubjectChoiceEntityList::requestSubjectChoiceEntityListResponseBlock(
        this, [self](bool success, const std::optional<RQSubjectChoiceEntityList> &list, const RQError &error) {
            if (!self)
                return;
            self->endRefreshing();
            if (success && list) {
                self->m_dataSource = *list;
                if (!list->dataList.isEmpty())
                    self->addBottomBar();
            }
            self->showListReply(success && list, self->m_dataSource.dataList.isEmpty(), error);
        });
}

// The bar appears only once there are subjects to choose. A second call does nothing, so one
// button is kept.
void RQSubjectChoiceViewController::addBottomBar()
{
    if (m_confirmButton)
        return;
    auto *button = new RQBaseButton();
    button->setObjectName(QStringLiteral("subjectConfirmButton"));
    button->setFixedHeight(49);
    button->setTitleFont(RQFont::systemFontOfSize(17));
    button->setTitleColor(Qt::white);
    button->setStyleSheet(QStringLiteral("background: %1;").arg(RQColor::blueFillColor().name()));
    connect(button, &QAbstractButton::clicked, this, &RQSubjectChoiceViewController::confirm);
    m_confirmButton = button;
    setBottomView(button);
    renewButtonTitle();
}

// Must follow every change to the flags, or the number goes stale; with three subjects chosen the
// button reads "确  定(3)". Before the bar exists it does nothing.
void RQSubjectChoiceViewController::renewButtonTitle()
{
    if (m_confirmButton)
        m_confirmButton->setTitle(QStringLiteral("确  定(%1)").arg(m_dataSource.selectedCount()));
}

// At least one subject is required: with none chosen a prompt appears, the block is not called and
// the screen stays open. The block gets unchosen subjects too and has to read the flags itself.
void RQSubjectChoiceViewController::confirm()
{
    if (m_dataSource.selectedCount() == 0) {
        RQProgressHUB::showWithText(QStringLiteral("请选择科目"));
        return;
    }
    if (m_block)
        m_block(m_dataSource);
    if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

// Clears only this screen's copy. As confirm refuses an empty choice, the opener never receives
// the cleared state; leaving without confirming keeps its old one.
void RQSubjectChoiceViewController::pressRightBarButton(QObject *)
{
    m_dataSource.clearSelection();
    tableView()->reloadData();
    renewButtonTitle();
}

int RQSubjectChoiceViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *RQSubjectChoiceViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.dataList.size())
        return nullptr;
    const RQSubjectChoiceEntity &subject = m_dataSource.dataList.at(indexPath.row);
    return RQSubjectChoiceCell::checkRow(table, subject.name, subject.isSelect);
}

double RQSubjectChoiceViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 50;
}

// The table is reloaded after the flags change because cells take their tick from isSelect when
// they are built.
void RQSubjectChoiceViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    m_dataSource.updateSelectedAtIndexPath(indexPath.row);
    tableView()->reloadData();
    renewButtonTitle();
}

#include "moc_RQSubjectChoiceViewController.cpp"
