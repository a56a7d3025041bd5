#pragma once

#include "BaseTableViewController.h"
#include "PassengerEntity.h"

#include <QPointer>

class QLineEdit;
class RQAddIntlContactControllerDelegate;

// The international traveller form (添加乘机人, 添加乘车人, 添加联系人): Chinese name, English
// family and given names, nationality, gender, birth date and mobile number (a train passenger
// gives the Chinese name only). A saved traveller opens the document form for its first
// document.
class RQAddIntlContactController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQAddIntlContactController(QWidget *parent = nullptr);

    void setType(qint64 type) { m_type = type; }
    qint64 type() const { return m_type; }
    void setDataEntity(const PassengerEntity &entity) { m_dataEntity = entity; m_hasEntity = true; }
    const PassengerEntity &dataEntity() const { return m_dataEntity; }
    void setDelegate(RQAddIntlContactControllerDelegate *delegate, QObject *guard);

    static QString titleForType(qint64 type);
    int rowCount() const { return m_type == 2 ? 1 : 7; }
    QLineEdit *fieldOfRow(int row) const;

    // The first failing check of the flight (and contact) form or of the train form, else empty.
    static QString flightCheckMessage(const PassengerEntity &entity);
    static QString trainCheckMessage(const PassengerEntity &entity);

    void chooseGender(const QString &gender);
    void chooseBirthday(const QDate &date);
    void saveContact();

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForHeaderInSection(RQTableView *tableView, int section) override;
    QWidget *tableViewViewForHeaderInSection(RQTableView *tableView, int section) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

protected:
    void viewDidLoad() override;

private:
    void storeTypedText(int tag, const QString &text);
    void storeAllTypedText();

    qint64 m_type = 0;
    PassengerEntity m_dataEntity;
    bool m_hasEntity = false;
    bool m_saving = false;
    RQAddIntlContactControllerDelegate *m_delegate = nullptr;
    QPointer<QObject> m_delegateGuard;
};
