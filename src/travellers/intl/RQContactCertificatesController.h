#pragma once

#include "BaseTableViewController.h"
#include "NqTableViewCellDelegate.h"
#include "PassengerEntity.h"
#include "RQIntlContactDelegates.h"

#include <QPointer>

// The documents of one international traveller (乘机人证件, 乘车人证件, 联系人证件). Picking one
// hands the traveller, carrying it, to the booking that asked: "kSelectIntlPassengerNote" is
// posted with a dictionary object {"kSelectIntlPassengerNote": the traveller's JSON dictionary,
// kOpenerKey: the screen that opened the contacts list}, so only that booking takes it, and the
// screens return to the one that opened the contacts list. Documents of a traveller
// from outside the company are shown in full and can be added and deleted here.
class RQContactCertificatesController : public BaseTableViewController,
                                        public NqTableViewCellDelegate,
                                        public RQAddCertificatesControllerDelegate
{
    Q_OBJECT
public:
    // The user-info key of the screen the chosen traveller is for (a QObject pointer).
    static inline const QString kOpenerKey = QStringLiteral("opener");

    RQContactCertificatesController(const PassengerEntity &passenger, const QString &queryID, QWidget *parent = nullptr);

    void setType(qint64 type) { m_type = type; }
    // The screen to return to once a document is picked; without one the list goes back one screen.
    void setReturnScreen(BaseViewController *screen) { m_returnScreen = screen; }
    bool isOutCompany() const { return m_passengerEntity.empid.isEmpty(); }
    const QList<RQCertificateEntity> &dataSource() const { return m_dataSource; }
    const PassengerEntity &passengerEntity() const { return m_passengerEntity; }

    static QString titleForType(qint64 type);
    // Whether a list of the type shows the document type.
    static bool showsDocumentType(qint64 listType, const QString &documentType);

    void queryCertificates();
    void pickDocumentAtRow(int row);
    void deleteDocumentAtRow(int row);

    void addIntlContactCertificateSuccess() override;
    void swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index) override;

    int tableViewNumberOfRowsInSection(RQTableView *tableView, int section) override;
    BaseTableViewCell *tableViewCellForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    double tableViewHeightForRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;
    void tableViewDidSelectRowAtIndexPath(RQTableView *tableView, const RQIndexPath &indexPath) override;

public slots:
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;

private:
    PassengerEntity m_passengerEntity;
    QString m_queryId;
    qint64 m_type = 0;
    QList<RQCertificateEntity> m_dataSource;
    QPointer<BaseViewController> m_returnScreen;
};
