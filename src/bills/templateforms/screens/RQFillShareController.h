#pragma once

#include "BaseSectionModel.h"
#include "BaseTableViewController.h"
#include "RQAreasEntity.h"
#include "RQAreaTableViewCellDelegate.h"
#include "RQBillFieldHost.h"
#include "RQReceiptManager.h"

#include <functional>
#include <memory>
#include <QPointer>


// The sharing ("分摊页") or write-off ("冲销页") list of one bill line, edited on a copy: rows
// are filled through the bill's lookups, added and removed, and the list goes back to the
// opener only when "确定" passes the list's checks. A list left with no rows goes back as none.
class RQFillShareController : public BaseTableViewController,
                              public RQAreaTableViewCellDelegate,
                              public RQBillFieldHost
{
    Q_OBJECT
public:
    enum ControllerType { Share = 0, WriteOff = 1 };
    using Block = std::function<void(const RQAreasRef &list)>;

    explicit RQFillShareController(QWidget *parent = nullptr);

    void setControllerType(qint64 type) { m_controllerType = type; }
    qint64 controllerType() const { return m_controllerType; }
    // The list to edit; the opener hands a copy.
    void setShareEntity(const RQAreasRef &list) { m_shareEntity = list; }
    RQAreasRef shareEntity() const { return m_shareEntity; }
    void setReceiptManager(RQReceiptManager *manager) { m_manager = manager; }
    // Runs on "确定" with the list, or with none when it has no rows; it closes the editor.
    void setBlock(Block block) { m_block = std::move(block); }
    std::shared_ptr<BaseSectionModel> sectionModel() const { return m_sectionModel; }

    void pushSelectDataSourceWithAreaEntity(const BaseAreaRef &row, const QString &columnCode);
    void determineButton();
    void pressLeftBarButton(QObject *sender) override;

    void billFieldDidChange(const BaseAreaRef &row, const QString &columnCode, QWidget *editedCell) override;
    void billFieldDidSelect(const BaseAreaRef &row, const QString &columnCode) override;

    void addTableViewCell(RQAreaTableViewCell *cell) override;
    void deleteTableViewCell(RQAreaTableViewCell *cell) override;
    void shareTableViewCell(RQAreaTableViewCell *) override {}
    void reverTableViewCell(RQAreaTableViewCell *) override {}
    void reloadTableViewCell(RQAreaTableViewCell *cell) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    // A shown row written to after the only row was removed belongs to the list again, so what
    // the user fills in is what "确定" hands back.
    void keepShownRow(const BaseAreaRef &row);
    void writeChoice(const BaseAreaRef &row, const QString &columnCode, const QJsonObject &picked);
    void refreshFieldValues(QWidget *except = nullptr);

    qint64 m_controllerType = Share;
    RQAreasRef m_shareEntity;
    QPointer<RQReceiptManager> m_manager;
    Block m_block;
    std::shared_ptr<BaseSectionModel> m_sectionModel;
};
