/*
 * Lists the signed-in user's kept uploads as one entry per bill and opens a bill's upload screen
 * on a tap. Each load reads the rows afresh from RQUploadManager, folds them into m_dataSource and
 * reloads the table, whose callbacks then answer from that list. A load happens when the view
 * loads, whenever it is about to appear, and on either of the upload manager's two success
 * notifications.
 */
#include "ReUploadBillsViewController.h"

#include "AttachUploadNotification.h"
#include "AttachmentUploadViewController.h"
#include "BaseNavigationController.h"
#include "RQNotificationCenter.h"
#include "RQUploadManager.h"
#include "RQWarningView.h"
#include "ReUploadBillsCell.h"

#include <QColor>
#include <QJsonValue>
#include <QPointer>

ReUploadBillsViewController::ReUploadBillsViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("reUploadBills"));
}

ReUploadBillsViewController::~ReUploadBillsViewController()
{
    // The observers were registered under this object in viewDidLoad, so they are withdrawn under
    // it too.
    RQNotificationCenter::removeObserver(this);
}

void ReUploadBillsViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setTitle(QStringLiteral("附件管理"));
    tableView()->setBackgroundColor(QColor(236, 236, 236));
    // The observer holds a guarded pointer, so a notification delivered after the screen is gone
    // does nothing.
    QPointer<ReUploadBillsViewController> self(this);
    auto reload = [self](const RQNotification &) {
        if (self)
            self->reloadList();
    };
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kUploadManagerHasUploadSuccessedNotification), reload);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kUploadManagerHasUploadSuccessedWithResult2Notification),
                                      reload);
    reloadList();
}

void ReUploadBillsViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    reloadList();
}

void ReUploadBillsViewController::reloadList()
{
    initDataSourceWithKey(QStringLiteral("billnumber"));
}

// Keeps the first row for each value of the key, so entries follow the store's order. Rows with
// bill numbers X, Y, X become two entries: X with a count of 2, then Y with 1.
void ReUploadBillsViewController::initDataSourceWithKey(const QString &key)
{
    const QList<AttachUploadInformation> rows = RQUploadManager::keptUploads();
    QList<AttachUploadInformation> entries;
    QStringList seen;
    for (const AttachUploadInformation &row : rows) {
        // A row that lacks the key reads as an empty string, so such rows share one entry.
        const QString value = row.jsonDictionary().value(key).toVariant().toString();
        if (seen.contains(value))
            continue;
        seen.append(value);
        AttachUploadInformation entry = row;
        // The row in the list shows no picture, so the decoded image is not held on to here.
        entry.image = QImage();
        qint64 count = 0;
        for (const AttachUploadInformation &other : rows)
            count += other.billnumber == row.billnumber ? 1 : 0;
        // failNumber now carries the number of kept rows for this bill, which the cell prints as
        // its failure count.
        entry.failNumber = count;
        entries.append(entry);
    }
    // The list is replaced before reloadData, since the table's callbacks read it.
    m_dataSource = entries;
    setTableViewBackgroundViewWithLoadingState(m_dataSource.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
    tableView()->reloadData();
}

int ReUploadBillsViewController::numberOfSectionsInTableView(RQTableView *)
{
    // Every entry is a section of its own with a single row, so indexPath.section, not the row, is
    // the index into m_dataSource.
    return int(m_dataSource.size());
}

int ReUploadBillsViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return 1;
}

BaseTableViewCell *ReUploadBillsViewController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new ReUploadBillsCell();
    cell->setObjectName(QStringLiteral("reUploadBillsCell_%1").arg(indexPath.section));
    // A section outside the list leaves the cell blank instead of reading past the end.
    if (indexPath.section >= 0 && indexPath.section < m_dataSource.size())
        cell->setInfo(m_dataSource.at(indexPath.section));
    return cell;
}

double ReUploadBillsViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    // The cell's last line ends at 54 + 20 = 74, so a change to its layout has to be matched here.
    return 80;
}

double ReUploadBillsViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 10;
}

QWidget *ReUploadBillsViewController::tableViewViewForHeaderInSection(RQTableView *, int)
{
    return sectionGapView(width(), 10);
}

void ReUploadBillsViewController::tableViewDidSelectRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    // The highlight is cleared before the checks below, so it also goes when no screen is opened.
    if (BaseTableViewCell *cell = table->cellForRowAtIndexPath(indexPath))
        cell->cancelSelectedCell();
    if (indexPath.section < 0 || indexPath.section >= m_dataSource.size() || !navigationController())
        return;
    auto *screen = new AttachmentUploadViewController(m_dataSource.at(indexPath.section).billnumber);
    navigationController()->pushViewController(screen, true);
}

#include "moc_ReUploadBillsViewController.cpp"
