#pragma once

#include "BaseTableViewController.h"
#include "ContactEntity.h"

#include <QPointer>

class QLineEdit;
class RQAddContactCell;

// The new contact form (添加乘机人, …): name, mobile number, document type and number, saved as
// a frequent traveller; the form leaves 0.7 s after "添加成功" and tells its delegate.
class RQAddContactViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit RQAddContactViewController(QWidget *parent = nullptr);

    // The delegate is an RQAddContactViewControllerDelegate; it is not kept alive by the form.
    void setDelegate(QObject *delegate) { m_delegate = delegate; }
    const ContactEntity &dataSource() const { return m_dataSource; }
    void setDataSource(const ContactEntity &contact) { m_dataSource = contact; }
    // The field of a row (0 name, 1 mobile, 2 type, 3 number).
    QLineEdit *fieldOfRow(int row) const;

    static QStringList documentTypeNames();
    void chooseDocumentType(qint64 index);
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
    void storeField(int row, const QString &text);

    ContactEntity m_dataSource;
    QPointer<QObject> m_delegate;
    bool m_saving = false;
};
