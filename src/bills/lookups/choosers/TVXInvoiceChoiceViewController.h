#pragma once

#include "BaseTableViewController.h"
#include "RQAssociationEntity.h"

#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QVariantMap>
#include <functional>

class RQSearchHeadView;

// The invoice lines of a bill row: invoices as sections that open to their lines, ticks on any
// number of lines, the amount to claim on each (never above its balance), confirmed together.
// Without a block the screen only shows.
class TVXInvoiceChoiceViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using Block = std::function<void(const QList<QJsonObject> &lines)>;

    // One invoice as the screen holds it: its row, and its lines once loaded.
    struct Invoice
    {
        QJsonObject row;
        bool open = false;
        bool loaded = false;
        QJsonArray lineHead;
        QList<QJsonObject> lines;
    };

    explicit TVXInvoiceChoiceViewController(QWidget *parent = nullptr);

    void setRequestUrl(const QString &url) { m_requestUrl = url; }
    QVariantMap &infoDict() { return m_infoDict; }
    void setBlock(Block block) { m_block = std::move(block); }
    const QJsonArray &head() const { return m_head; }
    const QList<Invoice> &invoices() const { return m_invoices; }
    // Indexes into invoices() that are shown now.
    const QList<int> &shown() const { return m_shown; }
    // A ticked line: its invoice's index in invoices() and its own index among that invoice's
    // lines (lines are loaded once and never reordered).
    using LineKey = QPair<int, int>;
    const QList<LineKey> &selectedLines() const { return m_selectedLines; }
    // A ticked line has the same "id" (compared as text; none counts as the empty text): what
    // the tick shows.
    bool ifSelected(const QJsonObject &line) const;
    RQSearchHeadView *searchHeadView() const { return m_searchHead; }

    void requestSearchFieldData();
    void didClickOpenButton(int section);
    void toggleLine(int section, int row);
    void changeAmount(int section, int row, const QString &amount);
    void confirm();
    void filterSearchText(const QString &text);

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
    Invoice *invoiceAt(int section);

    QString m_requestUrl;
    QVariantMap m_infoDict;
    Block m_block;
    QJsonArray m_head;
    QList<Invoice> m_invoices;
    // Counts the lists loaded: lines asked for an invoice of an earlier list are dropped.
    quint64 m_listGeneration = 0;
    QList<int> m_shown;
    // The lines ticked, in the order ticked: only these are handed back.
    QList<LineKey> m_selectedLines;
    QString m_searchText;
    RQSearchHeadView *m_searchHead = nullptr;
};
