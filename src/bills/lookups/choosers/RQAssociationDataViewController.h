#pragma once

#include "BaseTableViewController.h"
#include "RQAssociationEntity.h"

#include <QJsonObject>
#include <QList>
#include <QVariantMap>
#include <functional>
#include <optional>

// Records linked to a template bill column as sections that open to their detail lines; the
// pick is a record without lines or one line. Detail addresses the reply names are only asked
// when they are plain actions on our gateway. The applicant, businessman and invoice-line
// columns page through the server's list one page at a time (each reply replaces the list) and
// search it by the text the user finished typing.
class RQAssociationDataViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &row)>;
    static constexpr int kPageSize = 10;

    struct Record
    {
        QJsonObject row;
        bool open = false;
        std::optional<RQAssociationEntity> detail;
    };

    explicit RQAssociationDataViewController(QWidget *parent = nullptr);

    void setRequestUrl(const QString &url) { m_requestUrl = url; }
    QVariantMap &infoDict() { return m_infoDict; }
    void setColumnCode(const QString &code) { m_columnCode = code; }
    void setBlock(Block block) { m_block = std::move(block); }
    const QList<Record> &data() const { return m_data; }
    const QJsonArray &head() const { return m_head; }

    // An "ajaxUrl" as action and parameters; none when the action is not a plain gateway action.
    static std::optional<QPair<QString, QVariantMap>> detailRequestOf(const QString &ajaxUrl);

    void requestSearchFieldData();
    void didClickOpenButton(int section);
    void pickLine(int section, int row);
    void searchTextDidChange(const QString &text);
    // Typing finished: filter what is loaded and, for a paged column, ask the server from page 1.
    void searchDidEndEditing();
    void filterSearchText();
    qint64 pageNum() const { return m_pageNum; }
    // The pull-to-refresh header (0) asks page 1 again, the load-more footer (1) the next page.
    void refreshViewBeginRefreshingAction(qint64 action) override;
    // The clock of the once-a-second filter, in seconds (tests pin it); empty for the real one.
    static void setClock(std::function<double()> clock);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void close();
    bool matchesSearch(const Record &record) const;

    QString m_requestUrl;
    QVariantMap m_infoDict;
    QString m_columnCode;
    Block m_block;
    QJsonArray m_head;
    QList<Record> m_data;
    QList<Record> m_tmpData;
    QString m_searchText;
    qint64 m_pageNum = 1;
    quint64 m_requestSequence = 0;
};
