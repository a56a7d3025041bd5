/*
 * Lists two rows, the about page and the clearing of the picture caches, from a list of kinds
 * filled in viewDidLoad. A tap looks its kind up in that list and either clears the caches in
 * place or pushes a page by its registry name. Clearing ends asynchronously, so its HUD is taken
 * down from a callback that also copes with the page having been closed.
 */
#include "RQMyMoreController.h"

#include "BaseNavigationController.h"
#include "RQAlertAnimation.h"
#include "RQColor.h"
#include "RQImageLoader.h"
#include "RQIndexPath.h"
#include "RQMyCenterCell.h"
#include "RQProgressHUB.h"
#include "RQScreenRegistry.h"
#include "RQTableView.h"

#include <QLabel>
#include <QPointer>

RQMyMoreController::RQMyMoreController(QWidget *parent) : BaseTableViewController(1, parent)
{
    setObjectName(QStringLiteral("myMore"));
}

void RQMyMoreController::viewDidLoad()
{
    setTableViewStyle(1);
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("更多"));
    // The guide and feedback are known to the mapping but not listed: the side menu opens them.
    m_dataSource = {About, ClearCache};
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, RQColor::weakWeakColor());
    setPalette(palette);
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    // The kinds are filled in after the base class has loaded, so the table is told to read them
    // now.
    tableView()->reloadData();
}

QString RQMyMoreController::getHeadTitle(qint64 type)
{
    switch (type) {
    case ClearCache:
        return QStringLiteral("清除缓存");
    case About:
        return QStringLiteral("关于我们");
    case Feedback:
        return QStringLiteral("意见反馈");
    // OperationGuide and every unknown kind end here, so a title alone does not prove that a kind
    // is valid.
    default:
        return QStringLiteral("操作手册");
    }
}

void RQMyMoreController::clearImageCaches()
{
    RQProgressHUB::showLoadingWithText(QStringLiteral("清除缓存"));
    // Only the pictures: the user record, the settings and the trip store stay.
    // The disk is emptied on a worker; the HUD stays until it reports, and 2 s more.
    RQImageLoader *loader = RQImageLoader::sharedManager();
    loader->clearMemory();
    // The page may be closed while the disk is being emptied, so the callback must not hold a
    // plain pointer to it.
    QPointer<RQMyMoreController> self(this);
    loader->clearDisk(nullptr, [self] {
        if (self)
            RQAlertAnimation::after(2.0, self, [] { RQProgressHUB::dismiss(); });
        else
            RQProgressHUB::dismiss();
    });
}

int RQMyMoreController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQMyMoreController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    return RQMyCenterCell::titledCell(table, getHeadTitle(m_dataSource.value(indexPath.row, OperationGuide)));
}

double RQMyMoreController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 44;
}

double RQMyMoreController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 15;
}

QWidget *RQMyMoreController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    // The height has to agree with the 15 returned by tableViewHeightForHeaderInSection.
    return sectionGapView(width() > 0 ? width() : 375, 15);
}

void RQMyMoreController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    // The fallback is -1 because a missing qint64 would read as 0, which is OperationGuide. Row 0
    // is About, row 1 is ClearCache, and any other row does nothing.
    const qint64 type = m_dataSource.value(indexPath.row, -1);
    if (type == ClearCache) {
        clearImageCaches();
        return;
    }
    // Kinds without a page leave the name empty, and the check below then skips the push.
    const QString name = type == OperationGuide ? kOperationGuideScreen
                         : type == Feedback     ? kFeedbackScreen
                         : type == About        ? kAboutScreen
                                                : QString();
    if (BaseNavigationController *navigation = navigationController(); navigation && !name.isEmpty())
        RQScreenRegistry::pushScreen(navigation, name);
}

#include "moc_RQMyMoreController.cpp"
