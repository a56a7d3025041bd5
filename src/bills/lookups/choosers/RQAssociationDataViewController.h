#pragma once

#include "BaseTableViewController.h"
#include "RQAssociationEntity.h"

#include <QJsonObject>
#include <QList>
#include <QTimer>
#include <QVariantMap>
#include <functional>
#include <optional>

// Records linked to a template bill column as sections that open to their detail lines; the
// pick is a record without lines or one line. Detail addresses the reply names are only asked
// when they are plain actions on our gateway.
class RQAssociationDataViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QJsonObject &row)>;
    static constexpr int kFilterDelayMs = 300;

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
    void filterSearchText();
    static void setDelayScale(double scale);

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

    QString m_requestUrl;
    QVariantMap m_infoDict;
    QString m_columnCode;
    Block m_block;
    QJsonArray m_head;
    QList<Record> m_data;
    QList<Record> m_tmpData;
    QString m_searchText;
    QTimer m_filterTimer;
    quint64 m_requestSequence = 0;
};
