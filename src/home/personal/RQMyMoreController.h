#pragma once

#include "BaseTableViewController.h"

#include <QList>
#include <QString>

// "更多" of the personal centre: the operation guide, feedback, the about page and the clearing
// of the picture caches.
class RQMyMoreController : public BaseTableViewController
{
    Q_OBJECT
public:
    enum CellType : qint64 { OperationGuide = 0, Feedback = 1, About = 2, ClearCache = 3 };

    static inline const QString kScreenName = QStringLiteral("RQMyMoreController");
    static inline const QString kOperationGuideScreen = QStringLiteral("RQOperationGuideViewController");
    static inline const QString kFeedbackScreen = QStringLiteral("RQFeedbackViewController");
    static inline const QString kAboutScreen = QStringLiteral("RQAboutViewController");

    explicit RQMyMoreController(QWidget *parent = nullptr);

    const QList<qint64> &dataSource() const { return m_dataSource; }
    static QString getHeadTitle(qint64 type);
    // Empties the image loader's memory and disk caches; the HUD stays 2 s after the disk is empty.
    void clearImageCaches();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    QList<qint64> m_dataSource;
};
