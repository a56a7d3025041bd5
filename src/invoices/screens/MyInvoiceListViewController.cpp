#include "MyInvoiceListViewController.h"

#include "AlertViewController.h"
#include "RQAlertView.h"
#include "BaseNavigationController.h"
#include "MyInvoiceVerifyDetailViewController.h"
#include "NqButton.h"
#include "QrnOverlay.h"
#include "RQAddInvoiceViewController.h"
#include "RQBillDataChooseController.h"
#include "RQLookupScreens.h"
#include "RQCodeSource.h"
#include "RQColor.h"
#include "RQDefaultEntity.h"
#include "RQHTTPManager.h"
#include "RQMyInvoiceListCell.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQReceiptBottomView.h"
#include "RQScreenRegistry.h"
#include "RQScreeningEntity.h"
#include "RQTrueTestScanViewController.h"
#include "SegmentViewController.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>

MyInvoiceListViewController::MyInvoiceListViewController(quint64 type, std::shared_ptr<RQScreeningEntity> filter,
                                                         QWidget *parent)
    : BaseTableViewController(parent), m_type(type), m_filter(filter ? std::move(filter) : std::make_shared<RQScreeningEntity>())
{
    setObjectName(type == 0 ? QStringLiteral("myInvoicesUnfinished") : QStringLiteral("myInvoicesFinished"));
    if (type == 0) {
        setTitle(QStringLiteral("未完成"));
        m_status = QStringLiteral("@(0),@(1)");
    } else if (type == 1) {
        setTitle(QStringLiteral("已完成"));
        m_status = QStringLiteral("@(2)");
    }
}

SegmentViewController *MyInvoiceListViewController::segmentViewControllerWithSelectedBlock(
    std::function<void(const MyInvoiceEntity &)> block)
{
    auto filter = std::make_shared<RQScreeningEntity>();
    auto *unfinished = new MyInvoiceListViewController(0, filter);
    auto *finished = new MyInvoiceListViewController(1, filter);
    unfinished->m_selectedBlock = block;
    finished->m_selectedBlock = block;
    auto *container = new SegmentViewController();
    container->setObjectName(QStringLiteral("myInvoices"));
    container->setTitle(block ? QStringLiteral("选择发票") : QStringLiteral("我的发票"));
    container->setViewControllers({unfinished, finished});
    container->segmentControl()->setBackgroundColor(RQColor::clearColor());
    QPalette p = container->palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    container->setPalette(p);
    container->setRightBarButtonWithTarget(unfinished, QStringLiteral(" 查询  "), QString());
    return container;
}

void MyInvoiceListViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationRefresh),
                                      [this](const RQNotification &) { refreshData(); });
    RQNotificationCenter::addObserver(this, &MyInvoiceListViewController::reloadNotification,
                                      QString::fromLatin1(kNotificationInvoiceSearch));
    tableView()->setBackgroundColor(RQColor::viewBackgroundColor());
    setNeedCellLastLineOnPlainTableView(true);
    m_dataSource.setPageIndex(1);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
    setReloadCallBack([this] {
        m_dataSource.setPageIndex(1);
        reloadUIDataWithLoadingAnimation(true);
    });
    updateFooterViewAndBottomView();
    reloadUIDataWithLoadingAnimation(true);
}

RQQueryParameter MyInvoiceListViewController::queryParameter() const
{
    RQQueryParameter parameter;
    parameter.invoice_name = m_filter->invoice_name;
    parameter.invoice_num = m_filter->invoice_num;
    if (m_filter->startDate.isValid())
        parameter.invoice_date_begin = m_filter->startDate.toString(QStringLiteral("yyyy-MM-dd"));
    if (m_filter->endDate.isValid())
        parameter.invoice_date_end = m_filter->endDate.toString(QStringLiteral("yyyy-MM-dd"));
    return parameter;
}

void MyInvoiceListViewController::reloadUIDataWithLoadingAnimation(bool loading)
{
    if (loading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const quint64 page = m_dataSource.pageIndex();
    QPointer<MyInvoiceListViewController> self(this);
    MyInvoiceEntityList::requestMyInvoiceListAtPageNum(
        page, m_dataSource.pageSize(), m_status, queryParameter(), this,
        [self, page](bool success, const std::optional<MyInvoiceEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list)
                self->m_dataSource.takePage(*list, page);
            self->showListReply(success && list, self->m_dataSource.dataList.isEmpty(), error);
            self->endRefreshing();
            self->updateFooterViewAndBottomView();
        });
}

void MyInvoiceListViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

void MyInvoiceListViewController::refreshData()
{
    m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

void MyInvoiceListViewController::reloadNotification(const RQNotification &notification)
{
    if (notification.object.metaType() == QMetaType::fromType<RQScreeningEntity>())
        *m_filter = notification.object.value<RQScreeningEntity>();
    m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

void MyInvoiceListViewController::reloadCurrentPage()
{
    if (m_dataSource.pageIndex() > 1)
        m_dataSource.setPageIndex(m_dataSource.pageIndex() - 1);
    reloadUIDataWithLoadingAnimation(true);
}

void MyInvoiceListViewController::pressRightBarButton(QObject *)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    RQScreenRegistry::pushScreen(navigation, RQLookupScreens::kBillScreening,
                                 {{QStringLiteral("type"), 2u}, {QStringLiteral("dataSource"), QVariant::fromValue(m_filter)}},
                                 [filter = m_filter](const QVariant &result) {
                                     if (!result.canConvert<RQScreeningEntity>())
                                         return;
                                     const RQScreeningEntity criteria = result.value<RQScreeningEntity>();
                                     *filter = criteria;
                                     RQNotificationCenter::postNotificationName(QString::fromLatin1(kNotificationInvoiceSearch),
                                                                                QVariant::fromValue(criteria));
                                 });
}

void MyInvoiceListViewController::updateFooterViewAndBottomView()
{
    if (m_type != 0 || bottomView())
        return;
    auto *bar = new RQReceiptBottomView();
    bar->setObjectName(QStringLiteral("myInvoicesBar"));
    RQDefaultEntity add;
    add.LABEL = QStringLiteral("添加");
    add.VALUE = QStringLiteral("click01");
    RQDefaultEntity verify;
    verify.LABEL = QStringLiteral("验真");
    verify.VALUE = QStringLiteral("click02");
    bar->setDelegate(this);
    bar->setButtons({add, verify});
    setBottomView(bar);
}

void MyInvoiceListViewController::bottomViewAction(qint64, const QString &selName)
{
    if (selName == QLatin1String("click02"))
        scanAddAction();
    else if (selName == QLatin1String("click01"))
        pressAddInvoiceButton();
}

void MyInvoiceListViewController::scanAddAction()
{
    if (!RQCodeSource::isAvailable()) {
        AlertViewController::alertWithTitle(QStringLiteral("温馨提示"), QStringLiteral("设备不支持拍照功能"), QStringLiteral("确定"), nullptr)->show();
        return;
    }
    if (BaseNavigationController *navigation = navigationController())
        navigation->pushViewController(new RQTrueTestScanViewController(), true);
}

void MyInvoiceListViewController::pressAddInvoiceButton()
{
    openEditor(0, nullptr);
}

void MyInvoiceListViewController::openEditor(qint64 viewType, const MyInvoiceEntity *invoice)
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    auto *editor = new RQAddInvoiceViewController(viewType, invoice ? invoice->invoice_id : QString(),
                                                  invoice ? std::optional<QString>(invoice->invoice_type_value) : std::nullopt);
    QPointer<MyInvoiceListViewController> self(this);
    editor->setReloadCurrentPageCallBack([self] {
        if (self)
            self->reloadCurrentPage();
    });
    navigation->pushViewController(editor, true);
}

void MyInvoiceListViewController::deleteInvoiceByIndex(int row, const QString &invoiceId)
{
    QPointer<MyInvoiceListViewController> self(this);
    RQProgressHUB::showLoadingWithText(QString());
    RQHTTPManager::postURL(QStringLiteral("deleteInvoiceInfo"), {{QStringLiteral("main_id"), invoiceId}}, this,
                           [self, row, invoiceId](bool success, const ResponseData &, const RQError &error) {
                               if (!self)
                                   return;
                               if (!RQProgressHUB::endRequest(success, error))
                                   return;
                               Q_UNUSED(row);
                               self->deleteRowWithFade(invoiceId);
                               if (self->m_dataSource.dataList.isEmpty())
                                   self->setTableViewBackgroundViewWithLoadingState(RQWarningView::NoData);
                           });
}

void MyInvoiceListViewController::deleteRowWithFade(const QString &invoiceId)
{
    int row = -1;
    for (int i = 0; i < m_dataSource.dataList.size() && row < 0; ++i)
        if (m_dataSource.dataList.at(i).invoice_id == invoiceId)
            row = i;
    // The removed row's picture fades out above the list while the rows below take its place.
    QPointer<QLabel> fade;
    BaseTableViewCell *cell = row >= 0 ? tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, 0)) : nullptr;
    if (cell && cell->isVisible()) {
        QWidget *viewport = tableView()->viewport();
        fade = new QLabel(viewport);
        fade->setObjectName(QStringLiteral("deletedRowFade"));
        fade->setAttribute(Qt::WA_TransparentForMouseEvents);
        fade->setPixmap(cell->grab());
        fade->setGeometry(QRect(viewport->mapFromGlobal(cell->mapToGlobal(QPoint(0, 0))), cell->size()));
        fade->setGraphicsEffect(new QGraphicsOpacityEffect(fade));
    }
    m_dataSource.removeMyInvoiceEntityById(invoiceId);
    tableView()->reloadData();
    if (!fade)
        return;
    fade->show();
    fade->raise();
    QrnOverlay::animate(
        fade, kDeleteFadeMs,
        [fade](double t) {
            if (fade)
                static_cast<QGraphicsOpacityEffect *>(fade->graphicsEffect())->setOpacity(1.0 - t);
        },
        [fade] {
            if (!fade)
                return;
            fade->hide();
            fade->deleteLater();
        });
}

int MyInvoiceListViewController::numberOfSectionsInTableView(RQTableView *)
{
    return 1;
}

int MyInvoiceListViewController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.dataList.size());
}

BaseTableViewCell *MyInvoiceListViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    const MyInvoiceEntity *invoice = m_dataSource.objectAtIndex(indexPath.row);
    if (!invoice)
        return nullptr;
    auto *cell = static_cast<RQMyInvoiceListCell *>(table->dequeueReusableCellWithIdentifier(QStringLiteral("RQMyInvoiceListCell")));
    if (!cell) {
        cell = new RQMyInvoiceListCell(table);
        cell->setDelegate(this);
    }
    cell->resize(table->viewport()->width(), 100);
    cell->setDataSources(*invoice);
    return cell;
}

double MyInvoiceListViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 100;
}

void MyInvoiceListViewController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    const MyInvoiceEntity *invoice = m_dataSource.objectAtIndex(indexPath.row);
    BaseNavigationController *navigation = navigationController();
    if (!invoice || !navigation)
        return;
    navigation->pushViewController(new MyInvoiceVerifyDetailViewController(invoice->invoice_id), true);
}

void MyInvoiceListViewController::swippableTableViewCellDidTriggerRightUtilityButtonWithIndex(NqTableViewCell *cell, qint64 index)
{
    auto *row = qobject_cast<RQMyInvoiceListCell *>(cell);
    if (!row)
        return;
    const QList<RQBaseButton *> buttons = row->rightUtilityButtons();
    // The index counts from the right edge.
    const qsizetype position = buttons.size() - 1 - index;
    auto *button = position >= 0 && position < buttons.size() ? qobject_cast<NqButton *>(buttons.at(position)) : nullptr;
    if (!button)
        return;
    const MyInvoiceEntity invoice = row->invoice();
    row->hideUtilityButtonsAnimated(false);
    switch (button->tagTag()) {
    case RQMyInvoiceListCell::Authorise: {
        BaseNavigationController *navigation = navigationController();
        if (!navigation)
            return;
        auto *chooser = new RQBillDataChooseController();
        chooser->setRequestUrl(QStringLiteral("qryInvoiceAuthEmp"));
        chooser->setHasMorePages(true);
        chooser->setTitle(QStringLiteral("授权人列表"));
        chooser->setMultiSelect(true);
        chooser->setConfirmMethodString(QStringLiteral("invoiceAuthorizationRequest"));
        chooser->setInvoiceId(QStringLiteral("@(%1)").arg(invoice.invoice_id));
        chooser->setAuthorizedIdFormat(QStringLiteral("@(%1)"));
        chooser->setAuthorizedPersonList(RQMyInvoiceListCell::authorizedPersonList(invoice));
        QPointer<MyInvoiceListViewController> self(this);
        chooser->setReloadCurrentPageCallBack([self] {
            if (self)
                self->reloadCurrentPage();
        });
        navigation->pushViewController(chooser, true);
        break;
    }
    case RQMyInvoiceListCell::Delete: {
        const QString invoiceId = invoice.invoice_id;
        const int rowIndex = tableView()->indexPathForCell(cell).row;
        QPointer<MyInvoiceListViewController> self(this);
        AlertViewController *alert = AlertViewController::alertWithTitle(
            QStringLiteral("提示"), QStringLiteral("请确认删除"), QStringLiteral("取消"), QStringLiteral("确认"),
            [self, rowIndex, invoiceId](AlertAction *) {
                if (self)
                    self->deleteInvoiceByIndex(rowIndex, invoiceId);
            });
        alert->messageLabel()->setAlignment(Qt::AlignCenter);
        alert->show();
        break;
    }
    case RQMyInvoiceListCell::Edit:
        openEditor(1, &invoice);
        break;
    default:
        break;
    }
}

#include "moc_MyInvoiceListViewController.cpp"
