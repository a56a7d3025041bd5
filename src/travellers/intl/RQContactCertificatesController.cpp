#include "RQContactCertificatesController.h"

#include "AlertViewController.h"
#include "BaseNavigationController.h"
#include "PassengerEntityListRequest.h"
#include "RQAddCertificatesController.h"
#include "RQAlertView.h"
#include "RQCertificateEntityListRequest.h"
#include "RQColor.h"
#include "RQContactCertificatesCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQTableView.h"
#include "RQWarningView.h"

#include <QCoreApplication>
#include <QPointer>

RQContactCertificatesController::RQContactCertificatesController(const PassengerEntity &passenger, const QString &queryID,
                                                                 QWidget *parent)
    : BaseTableViewController(parent), m_passengerEntity(passenger), m_queryId(queryID)
{
    setObjectName(QStringLiteral("contactCertificates"));
}

QString RQContactCertificatesController::titleForType(qint64 type)
{
    if (type == 1)
        return QStringLiteral("乘机人证件");
    if (type == 2)
        return QStringLiteral("乘车人证件");
    return QStringLiteral("联系人证件");
}

bool RQContactCertificatesController::showsDocumentType(qint64 listType, const QString &documentType)
{
    if (listType == 1)
        return documentType != QLatin1String("6");
    if (listType == 2)
        return documentType != QLatin1String("4") && documentType != QLatin1String("5");
    return true;
}

void RQContactCertificatesController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    queryCertificates();
    setTitle(titleForType(m_type));
    tableView()->setBackgroundColor(RQColor::weakWeakColor());
    setNeedCellLastLineOnPlainTableView(true);
    if (isOutCompany())
        setRightBarButtonWithTitle(QString(), QStringLiteral("contact_add"));
}

void RQContactCertificatesController::queryCertificates()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    QPointer<RQContactCertificatesController> self(this);
    RQCertificateEntityListRequest::queryInternationalCertificateContactId(
        m_queryId, this, [self](bool success, const RQCertificateEntityList &list, const RQError &) {
            if (!self)
                return;
            if (success) {
                self->m_dataSource.clear();
                for (const RQCertificateEntity &document : list.dataList) {
                    if (showsDocumentType(self->m_type, document.type))
                        self->m_dataSource.append(document);
                }
            }
            self->setTableViewBackgroundViewWithLoadingState(self->m_dataSource.isEmpty() ? RQWarningView::NoData
                                                                                         : RQWarningView::Hidden);
            self->tableView()->reloadData();
        });
}

int RQContactCertificatesController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQContactCertificatesController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return nullptr;
    auto *cell = new RQContactCertificatesCell(table, isOutCompany());
    cell->setObjectName(QStringLiteral("certificateRow_%1").arg(indexPath.row));
    cell->setRowHeight(tableViewHeightForRowAtIndexPath(table, indexPath));
    cell->setDelegate(this);
    cell->setIsOutCompany(isOutCompany());
    cell->setIsShowDetail(m_type != 2);
    cell->setEntity(m_dataSource.at(indexPath.row));
    return cell;
}

double RQContactCertificatesController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return m_type == 2 ? 44 : 65;
}

void RQContactCertificatesController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    pickDocumentAtRow(indexPath.row);
}

void RQContactCertificatesController::pickDocumentAtRow(int row)
{
    if (row < 0 || row >= m_dataSource.size())
        return;
    PassengerEntity traveller = m_passengerEntity;
    traveller.certificateEntity = m_dataSource.at(row);
    if (traveller.passengerName().isEmpty())
        traveller.setPassengerName(traveller.chineseName);
    if (!traveller.empid.isEmpty())
        PassengerEntityListRequest::saveNewInternationalPerson(traveller, false, QCoreApplication::instance(), {});
    const QString key = QString::fromLatin1(kSelectIntlPassengerNote);
    RQNotificationCenter::postNotificationName(key, QVariantMap{{key, traveller.jsonDictionary().toVariantMap()},
                                                                {kOpenerKey, QVariant::fromValue<QObject *>(m_returnScreen.data())}});
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    if (m_returnScreen && navigation->viewControllers().contains(m_returnScreen.data()))
        navigation->popToViewController(m_returnScreen, true);
    else
        navigation->popViewControllerAnimated(true);
}

void RQContactCertificatesController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64)
{
    cell->hideUtilityButtonsAnimated(true);
    deleteDocumentAtRow(tableView()->indexPathForCell(cell).row);
}

void RQContactCertificatesController::deleteDocumentAtRow(int row)
{
    if (!isOutCompany() || row < 0 || row >= m_dataSource.size())
        return;
    const RQCertificateEntity document = m_dataSource.at(row);
    QPointer<RQContactCertificatesController> self(this);
    AlertViewController *alert = AlertViewController::alertWithTitle(
        QStringLiteral("提示"), QStringLiteral("您确定删除选中证件?"), QStringLiteral("取消"), QStringLiteral("确定"),
        [self, document](AlertAction *) {
            if (!self)
                return;
            RQProgressHUB::showLoadingWithText(QStringLiteral("删除中...."));
            RQCertificateEntityListRequest::deleteInternationalCertificateWithId(
                document.ID, self, [self, document](bool success, const ResponseData &response, const RQError &error) {
                    if (!self)
                        return;
                    if (success)
                        self->m_dataSource.removeAll(document);
                    RQProgressHUB::showWithText(success ? response.rspMsg : error.domain());
                    self->setTableViewBackgroundViewWithLoadingState(self->m_dataSource.isEmpty() ? RQWarningView::NoData
                                                                                                 : RQWarningView::Hidden);
                    self->tableView()->reloadData();
                });
        });
    alert->setObjectName(QStringLiteral("deleteCertificateAlert"));
    alert->show();
}

void RQContactCertificatesController::pressRightBarButton(QObject *)
{
    if (!isOutCompany())
        return;
    auto *form = new RQAddCertificatesController(m_passengerEntity.ID);
    form->setType(m_type);
    form->setDelegate(this, this);
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(form, true);
}

void RQContactCertificatesController::addIntlContactCertificateSuccess()
{
    queryCertificates();
}

#include "moc_RQContactCertificatesController.cpp"
