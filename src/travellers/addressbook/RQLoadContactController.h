#pragma once

#include "BaseTableViewController.h"
#include "RQContactModel.h"
#include "RQContactSections.h"

#include <QPointer>
#include <functional>

class RQCityIndexBar;

// Told which person of the address book was chosen: the name (or "无") and the first number
// (or "无").
class RQLoadContactVCDelegate
{
public:
    virtual ~RQLoadContactVCDelegate() = default;
    virtual void loadContactDidSelectContactName(const QString &name, const QString &telNumber) = 0;
};

// "手机联系人": the address book in alphabetical sections; a tap hands one name and number back
// and leaves. The book is read off the GUI thread and handed over whole, so the list never
// reads what is being filled.
//
// Other features open it by name "RQLoadContactController" with a result handler, which gets
// a QVariantMap {"name", "telNumber"} of the person tapped.
class RQLoadContactController : public BaseTableViewController
{
    Q_OBJECT
public:
    using SelectBlock = std::function<void(const QString &name, const QString &telNumber)>;
    static inline const QString kScreenName = QStringLiteral("RQLoadContactController");

    explicit RQLoadContactController(QWidget *parent = nullptr);
    static void registerScreen();

    void setDelegate(RQLoadContactVCDelegate *delegate, QObject *delegateObject);
    void setSelectBlock(SelectBlock block) { m_selectBlock = std::move(block); }

    const QList<RQContactModel> &dataSource() const { return m_dataSource; }
    const QList<RQContactSections::Section> &userSource() const { return m_userSource; }
    bool hasRead() const { return m_hasRead; }

    // A press of a second on a row offers a call to the person's first number; the row stays
    // unpicked when the finger lifts.
    void showNumberOfRow(const RQIndexPath &indexPath);

    int numberOfSectionsInTableView(RQTableView *tableView) override;
    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

signals:
    // The people were read and the list shows them.
    void peopleLoaded();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readPeopleInBackground();
    void takePeople(const QList<RQContactModel> &people, const QList<RQContactSections::Section> &sections);
    void scrollToSection(int index);

    QList<RQContactModel> m_dataSource;
    QList<RQContactSections::Section> m_userSource;
    RQLoadContactVCDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateObject;
    SelectBlock m_selectBlock;
    RQCityIndexBar *m_indexBar = nullptr;
    bool m_hasRead = false;
};
