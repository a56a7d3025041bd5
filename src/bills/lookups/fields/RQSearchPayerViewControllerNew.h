#pragma once

#include "BaseTableViewController.h"
#include "RQSearchPayerEntityList.h"

#include <QJsonObject>
#include <QVariantMap>
#include <functional>
#include <optional>

class RQSearchHeadView;
class SegmentViewController;

// One tab of the template bill's payee lookup. The column's own request names each tab's list
// action; a name that is not a plain action on our gateway is refused.
class RQSearchPayerViewControllerNew : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &payee)>;
    static inline const QString kNotification = QStringLiteral("RQSearchPayerViewControllerNotification");
    static constexpr double kRowHeight = 104;

    explicit RQSearchPayerViewControllerNew(QWidget *parent = nullptr);
    ~RQSearchPayerViewControllerNew() override;

    // Both tabs; the first posts the column request before the container shows.
    static SegmentViewController *segmentPayerWithType(quint32 types, const QString &requestURL, const QVariantMap &params,
                                                       Block block);

    quint32 payerType() const { return m_payerType; }
    void setPayerType(quint32 type) { m_payerType = type; }
    void setBlock(Block block) { m_block = std::move(block); }
    QString payerListURL() const { return m_payerListURL; }
    qint64 pageNum() const { return m_pageNum; }
    const std::optional<RQSearchPayerEntityList> &dataSource() const { return m_dataSource; }
    RQSearchHeadView *searchHeadView() const { return m_searchHead; }

    void requestURL(const QString &url, const QVariantMap &params);
    void requestPayerList(const RQSearchPayerEntity &reply);
    void requestList();
    void searchDidEndEditing(const QString &text);
    void refreshViewBeginRefreshingAction(qint64 action) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    quint32 m_payerType = 1;
    Block m_block;
    qint64 m_pageNum = 1;
    QString m_payerListURL;
    QString m_searchText;
    std::optional<RQSearchPayerEntityList> m_dataSource;
    RQSearchHeadView *m_searchHead = nullptr;
    quint64 m_requestSequence = 0;
};
