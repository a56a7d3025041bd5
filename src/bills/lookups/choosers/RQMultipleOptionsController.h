/*
 * Declares the multi-choice option screen: an opener sets the request type, parameters, earlier
 * choice and block, then reads the result through the block. The dataSource and selectedArray
 * getters show the live state between taps.
 */
#pragma once

#include "BaseTableViewController.h"
#include "MultipleOptionsEntityList.h"
#include "RQBaseButton.h"

#include <functional>
#include <QPointer>


// A chooser of a short server list by option list type, with "全部" first: the all entry is
// ticked exactly when every other entry is. The chosen options go to the block on "确  定".
class RQMultipleOptionsController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QList<MultipleOptionsEntity> &selected)>;

    explicit RQMultipleOptionsController(QWidget *parent = nullptr);

    void setType(quint32 type) { m_type = type; }
    // Handed out by reference so the opener can fill it in place; changes count from the next
    // reloadData.
    MultipleOptionsParameters &parameters() { return m_parameters; }
    // Ids chosen earlier, turned into ticks when the list arrives. Leaving it unset matters for
    // type 1, which then starts with everything ticked.
    void setSelectedObj(const QString &ids) { m_selectedObj = ids; }
    void setCanNoSelect(bool can) { m_canNoSelect = can; }
    void setBlock(Block block) { m_block = std::move(block); }
    const MultipleOptionsEntityList &dataSource() const { return m_dataSource; }
    const QList<MultipleOptionsEntity> &selectedArray() const { return m_selectedArray; }
    // Null until a reply has brought at least one option.
    RQBaseButton *confirmButton() const { return m_confirmButton; }

    void reloadData();
    void selectRow(int row);
    void confirm();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    bool isChosen(const MultipleOptionsEntity &option) const;
    void remove(const MultipleOptionsEntity &option);

    quint32 m_type = 7;
    MultipleOptionsParameters m_parameters;
    QString m_selectedObj;
    bool m_canNoSelect = false;
    MultipleOptionsEntityList m_dataSource;
    // Holds copies of the entries, including the all entry when it is ticked, so the block may
    // receive that entry too.
    QList<MultipleOptionsEntity> m_selectedArray;
    Block m_block;
    QPointer<RQBaseButton> m_confirmButton;
};
