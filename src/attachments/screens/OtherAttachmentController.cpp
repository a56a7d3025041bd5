#include "OtherAttachmentController.h"

#include "BaseNavigationController.h"
#include "BaseTableViewCell.h"
#include "RQFont.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RequestIPPortData.h"
#include "RQOtherAttachmentView.h"
#include "XWebViewController.h"

#include <QFontMetrics>
#include <QLabel>
#include <QUrl>

OtherAttachmentController::OtherAttachmentController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("otherAttachments"));
}

void OtherAttachmentController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    tableView()->reloadData();
}

QString OtherAttachmentController::previewAddressForAttachment(const RQAttachment &attachmentInfo)
{
    if (attachmentInfo.url.isEmpty())
        return QString();
    // The whole address is one query value: its own "&", "?" and "#" never become parts of ours.
    return RequestIPPortData::documentPreviewAddress() + QStringLiteral("/?furl=")
        + QString::fromLatin1(QUrl::toPercentEncoding(attachmentInfo.url));
}

bool OtherAttachmentController::pushTOWebViewControllerWithNavigationCtrl(BaseNavigationController *navigation,
                                                                          const RQAttachment &attachmentInfo)
{
    if (attachmentInfo.attachType == 6 || attachmentInfo.attachType == 7) {
        RQProgressHUB::showWithText(kArchiveRefusedText);
        return false;
    }
    const QString address = previewAddressForAttachment(attachmentInfo);
    if (!navigation || address.isEmpty())
        return false;
    auto *browser = new XWebViewController();
    browser->setOpenUrl(address);
    navigation->pushViewController(browser, true);
    return true;
}

int OtherAttachmentController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_helpDocs.size());
}

BaseTableViewCell *OtherAttachmentController::tableViewCellForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    auto *cell = new BaseTableViewCell();
    cell->setObjectName(QStringLiteral("otherAttachmentRow_%1").arg(indexPath.row));
    if (indexPath.row < 0 || indexPath.row >= m_helpDocs.size())
        return cell;
    const RQAttachment &file = m_helpDocs.at(indexPath.row);
    const int rowHeight = int(tableViewHeightForRowAtIndexPath(tableView(), indexPath));
    const int rowWidth = width() > 0 ? width() : 375;
    auto *iconLabel = new QLabel(cell);
    iconLabel->setObjectName(QStringLiteral("otherAttachmentRowIcon"));
    iconLabel->setPixmap(RQOtherAttachmentView::kindIcon(file));
    iconLabel->setGeometry(15, (rowHeight - 32) / 2, 32, 32);
    auto *nameLabel = new QLabel(file.name, cell);
    nameLabel->setObjectName(QStringLiteral("otherAttachmentRowName"));
    nameLabel->setWordWrap(true);
    nameLabel->setFont(RQFont::UIFontOfSize(15));
    nameLabel->setStyleSheet(QStringLiteral("color: #404040;"));
    nameLabel->setGeometry(57, 0, rowWidth - 57 - 35, rowHeight);
    auto *disclosure = new QLabel(QStringLiteral("›"), cell);
    disclosure->setGeometry(rowWidth - 30, 0, 15, rowHeight);
    return cell;
}

double OtherAttachmentController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_helpDocs.size())
        return 50;
    // Long names take as many lines as they need.
    const QFontMetrics metrics(RQFont::UIFontOfSize(15));
    const int textWidth = std::max(100, (width() > 0 ? width() : 375) - 57 - 35);
    const QRect bounds = metrics.boundingRect(QRect(0, 0, textWidth, 10000), Qt::TextWordWrap, m_helpDocs.at(indexPath.row).name);
    return std::max(50, bounds.height() + 24);
}

void OtherAttachmentController::tableViewDidSelectRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (BaseTableViewCell *cell = table->cellForRowAtIndexPath(indexPath))
        cell->cancelSelectedCell();
    if (indexPath.row < 0 || indexPath.row >= m_helpDocs.size())
        return;
    pushTOWebViewControllerWithNavigationCtrl(navigationController(), m_helpDocs.at(indexPath.row));
}

#include "moc_OtherAttachmentController.cpp"
