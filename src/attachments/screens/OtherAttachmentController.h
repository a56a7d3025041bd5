#pragma once

#include "BaseTableViewController.h"
#include "RQAttachment.h"

#include <QList>

class BaseNavigationController;

// The full list of a bill's files; a file opens in the in-app browser through the document
// preview service, archives are refused.
class OtherAttachmentController : public BaseTableViewController
{
    Q_OBJECT
public:
    static inline const QString kArchiveRefusedText = QStringLiteral("移动端不支持打开zip、rar，请在PC端查看");

    explicit OtherAttachmentController(QWidget *parent = nullptr);

    const QList<RQAttachment> &helpDocs() const { return m_helpDocs; }
    void setHelpDocs(const QList<RQAttachment> &files) { m_helpDocs = files; }

    // Opens one file on the navigation: the HUD refuses archives (kinds 6 rar and 7 zip),
    // anything else is pushed in the in-app browser. Answers whether a screen was pushed.
    static bool pushTOWebViewControllerWithNavigationCtrl(BaseNavigationController *navigation,
                                                          const RQAttachment &attachmentInfo);
    // The preview service's address of a file: its configured scheme and host, "/?furl=" and the
    // file's whole address encoded as one query value; empty for a file without an address.
    static QString previewAddressForAttachment(const RQAttachment &attachmentInfo);

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QList<RQAttachment> m_helpDocs;
};
