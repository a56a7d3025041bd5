#pragma once

#include "BaseTableViewController.h"
#include "NqTableViewCellDelegate.h"
#include "PassengerEntityList.h"
#include "RQIntlContactDelegates.h"

#include <QPointer>

class RQContactSearchBar;

// The frequent international travellers (常用乘机人, 常用乘车人, 常用联系人): search, add, delete,
// and a pick that opens the traveller's documents. Picking a document there hands the
// traveller back through "kSelectIntlPassengerNote" and returns to the screen that opened this
// list.
class RQIntlContactController : public BaseTableViewController,
                                public NqTableViewCellDelegate,
                                public RQAddIntlContactControllerDelegate
{
    Q_OBJECT
public:
    static inline const QString kScreenName = QStringLiteral("RQIntlContactController");
    static constexpr quint64 kPageSize = 1000;

    explicit RQIntlContactController(QWidget *parent = nullptr);
    static void registerScreen();

    // 1 flight passengers, 2 train passengers, anything else contacts.
    void setType(qint64 type) { m_type = type; }
    qint64 type() const { return m_type; }
    static QString titleForType(qint64 type);

    const PassengerEntityList &defaultEntityList() const { return m_defaultEntityList; }
    const PassengerEntityList &searchEntityList() const { return m_searchEntityList; }
    // The list shown: the search results while the bar holds text, else the whole list.
    const PassengerEntityList &dataSource() const;
    RQContactSearchBar *searchBar() const { return m_searchBar; }

    void loadWholeList();
    void searchTextChanged(const QString &text);
    void openDocumentsOfRow(int row);
    // Asks, then deletes the traveller of the row.
    void deleteRow(int row);

    void addIntlContactSuccess() override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void viewWillAppear(bool animated) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    void refreshTable();
    PassengerEntityList &shownList();

    qint64 m_type = 0;
    PassengerEntityList m_defaultEntityList;
    PassengerEntityList m_searchEntityList;
    RQContactSearchBar *m_searchBar = nullptr;
    // Keyword replies are applied in the order their searches were made: an earlier search
    // answering late never replaces a later one.
    quint64 m_searchSequence = 0;
    quint64 m_appliedSearch = 0;
    QPointer<BaseViewController> m_opener;
};
