#pragma once

#include "BaseTableViewController.h"
#include "PassengerEntityList.h"
#include "RQAddContactViewControllerDelegate.h"
#include "RQContactChoice.h"

#include <QVariantList>
#include <functional>

class RQContactSearchBar;

// The person chooser: frequent travellers (常用联系人) of the server, or every colleague for a
// delegation, with search, paging, the add-contact form and a limit per role.
//
// Every opener opens it by name, with a result handler:
//     RQScreenRegistry::pushScreen(navigation, "RQChooseContactViewController", {
//         {"chooseType", 5}, {"maxSelectedCount", 1}, {"hasMorePages", true},
//         {"passengers", QVariantList{ /* travellers as JSON dictionaries (QVariantMap) */ }}},
//         [](const QVariant &result) { ... });
// The result is a QVariantList of the chosen travellers, each a QVariantMap of its JSON form
// (the keys of PassengerEntity, "id" for ID; see resultOfPeople, read back by peopleOfResult).
// It comes before the chooser leaves; the back button hands nothing back.
class RQChooseContactViewController : public BaseTableViewController, public RQAddContactViewControllerDelegate
{
    Q_OBJECT
public:
    using SelectBlock = std::function<void(const QList<PassengerEntity> &people)>;
    static inline const QString kScreenName = QStringLiteral("RQChooseContactViewController");
    static constexpr quint64 kPageSize = 15;

    RQChooseContactViewController(const QList<PassengerEntity> &passengerArray, quint64 maxSelectedCount,
                                  qint64 chooseContactType, QWidget *parent = nullptr);
    static void registerScreen();
    static QVariantList resultOfPeople(const QList<PassengerEntity> &people);
    // The travellers of such a list (the chooser's result, or its "passengers" argument).
    static QList<PassengerEntity> peopleOfResult(const QVariant &result);

    void didFinishSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }
    void addContactSuccess(QObject *form) override;

    RQContactChoice &choice() { return m_choice; }
    const PassengerEntityList &dataSource() const { return m_dataSource; }
    RQContactSearchBar *searchBar() const { return m_searchBar; }
    QString searchText() const { return m_searchText; }
    quint64 contactType() const { return m_contactType; }

    // Loads the page the list is at with the keyword.
    void queryContactPersonWithKeyword(const QString &keyword);
    void confirmBtnClick();
    // Drops repeated identity numbers and people without one from the choice, naming each of the
    // latter. No confirming runs it: the choice goes back as the user made it.
    void handleSelectedPassengerDatas();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void refreshViewBeginRefreshingAction(qint64 action) override;
    void viewWillAppear(bool animated) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    void searchTextChanged(const QString &text);
    void searchEnded();
    void searchCancelled();
    void updateBottomButton();
    void finishChoice();

    RQContactChoice m_choice;
    PassengerEntityList m_dataSource;
    QString m_searchText;
    quint64 m_contactType = 0;
    RQContactSearchBar *m_searchBar = nullptr;
    bool m_hasBottomButton = false;
    bool m_finished = false;
    SelectBlock m_selectBlock;
};
