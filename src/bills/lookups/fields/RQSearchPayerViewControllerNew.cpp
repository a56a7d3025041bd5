#include "RQSearchPayerViewControllerNew.h"

#include "BaseNavigationController.h"
#include "RQAccountInfoCell.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQPayerSegments.h"
#include "RQProgressHUB.h"
#include "RQSearchHeadView.h"
#include "RQServerAction.h"
#include "SegmentViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

RQSearchPayerViewControllerNew::RQSearchPayerViewControllerNew(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQSearchPayerViewControllerNew"));
    RQNotificationCenter::addObserver(this, kNotification, [this](const RQNotification &note) {
        if (note.object.canConvert<QVariantMap>()) {
            RQSearchPayerEntity reply;
            reply.mapJsonDictionary(QJsonObject::fromVariantMap(note.object.toMap()));
            requestPayerList(reply);
        }
    });
}

RQSearchPayerViewControllerNew::~RQSearchPayerViewControllerNew()
{
    RQNotificationCenter::removeObserver(this);
}

SegmentViewController *RQSearchPayerViewControllerNew::segmentPayerWithType(quint32 types, const QString &requestURL,
                                                                            const QVariantMap &params, Block block)
{
    RQSearchPayerViewControllerNew *first = nullptr;
    SegmentViewController *container =
        RQPayerSegments::segmentWithTypes(types, QStringLiteral("payeeContainerNew"), QStringLiteral("payeeTabNew"), [&](quint32 kind) {
            auto *tab = new RQSearchPayerViewControllerNew();
            tab->setPayerType(kind);
            tab->setBlock(block);
            if (!first)
                first = tab;
            return tab;
        });
    if (first)
        first->requestURL(requestURL, params);
    return container;
}

void RQSearchPayerViewControllerNew::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    setNeedCellLastLineOnPlainTableView(true);
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
}

void RQSearchPayerViewControllerNew::requestURL(const QString &url, const QVariantMap &params)
{
    const std::optional<QString> action = RQServerAction::accepted(url);
    if (!action) {
        RQProgressHUB::showWithText(QStringLiteral("请求服务器失败, 请重试"));
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    RQHTTPManager::postURL(*action, params, this, [](bool success, const ResponseData &response, const RQError &error) {
        if (error.domain().isEmpty() || success)
            RQProgressHUB::dismiss();
        else
            RQProgressHUB::showWithText(error.domain());
        // After the spinner went: what the tabs say about their own lists stays on screen.
        if (success && response.rspData.isObject())
            RQNotificationCenter::postNotificationName(kNotification, response.rspData.toObject().toVariantMap());
    });
}

void RQSearchPayerViewControllerNew::requestPayerList(const RQSearchPayerEntity &reply)
{
    const QJsonObject tab = m_payerType == 2 ? reply.SUPPLIER : reply.EMP;
    m_payerListURL = tab.value(QLatin1String("url")).toString();
    requestList();
}

void RQSearchPayerViewControllerNew::requestList()
{
    if (m_payerListURL.isEmpty()) {
        endRefreshing();
        return;
    }
    const std::optional<QString> action = RQServerAction::accepted(m_payerListURL);
    if (!action) {
        // A reply may not send this tab (and its session) to any other address.
        endRefreshing();
        RQProgressHUB::showWithText(QStringLiteral("请求服务器失败, 请重试"));
        return;
    }
    RQProgressHUB::showLoadingWithText(QString());
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const QVariantMap parameters{{QStringLiteral("pageSize"), 15},
                                 {QStringLiteral("pageNum"), m_pageNum},
                                 {m_payerType == 2 ? QStringLiteral("supplier_name") : QStringLiteral("emp_name"), m_searchText}};
    const quint64 sequence = ++m_requestSequence;
    const qint64 page = m_pageNum;
    QPointer<RQSearchPayerViewControllerNew> self(this);
    RQHTTPManager::postURL(*action, parameters, this,
                           [self, sequence, page](bool success, const ResponseData &response, const RQError &error) {
                               if (!self || sequence != self->m_requestSequence)
                                   return;
                               self->endRefreshing();
                               if (success) {
                                   const auto list = BaseEntityList::dataWithResponseData<RQSearchPayerEntityList>(response);
                                   if (page > 1 && self->m_dataSource)
                                       self->m_dataSource->dataList.append(list.dataList);
                                   else
                                       self->m_dataSource = list;
                                   if (page <= 1 && !list.dataList.isEmpty() && !self->m_searchHead) {
                                       self->m_searchHead = new RQSearchHeadView();
                                       self->m_searchHead->setObjectName(QStringLiteral("payeeSearchHeadNew"));
                                       connect(self->m_searchHead->searchBar(), &QLineEdit::editingFinished, self, [self] {
                                           if (self)
                                               self->searchDidEndEditing(self->m_searchHead->searchBar()->text());
                                       });
                                       self->setTopView(self->m_searchHead);
                                   }
                                   self->m_pageNum = page + 1;
                                   self->tableView()->reloadData();
                                   const bool rows = self->m_dataSource && !self->m_dataSource->dataList.isEmpty();
                                   self->setTableViewBackgroundViewWithLoadingState(rows ? RQWarningView::Hidden : RQWarningView::NoData);
                                   RQProgressHUB::dismiss();
                               } else {
                                   RQProgressHUB::showWithText(error.domain());
                                   const bool rows = self->m_dataSource && !self->m_dataSource->dataList.isEmpty();
                                   self->setTableViewBackgroundViewWithLoadingState(rows ? RQWarningView::Hidden : RQWarningView::NoData);
                               }
                           });
}

void RQSearchPayerViewControllerNew::searchDidEndEditing(const QString &text)
{
    m_searchText = text;
    m_pageNum = 1;
    requestList();
}

void RQSearchPayerViewControllerNew::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_pageNum = 1;
    requestList();
}

int RQSearchPayerViewControllerNew::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return m_dataSource ? int(m_dataSource->dataList.size()) : 0;
}

BaseTableViewCell *RQSearchPayerViewControllerNew::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return nullptr;
    auto *cell = static_cast<RQAccountInfoCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQAccountInfoCell>()));
    if (!cell)
        cell = new RQAccountInfoCell();
    const RQSearchPayerEntity &payee = m_dataSource->dataList.at(indexPath.row);
    if (m_payerType == 2) {
        cell->nameLabel()->setText(payee.supplier_name);
        cell->cityLabel()->setText(payee.payment_receiveCity);
        cell->accountLabel()->setText(payee.payment_receiveAccount);
        cell->bankBranchLabel()->setText(payee.payment_receiveBankBranch);
        cell->accountNameLabel()->setText(payee.payment_receiveName);
    } else {
        cell->nameLabel()->setText(payee.emp_name);
        cell->cityLabel()->setText(QString());
        cell->accountLabel()->setText(QString());
        cell->accountNameLabel()->setText(payee.emp_no);
        cell->bankBranchLabel()->setText(payee.payment_receiveDeptName);
    }
    return cell;
}

double RQSearchPayerViewControllerNew::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return kRowHeight;
}

void RQSearchPayerViewControllerNew::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    if (!m_dataSource || indexPath.row < 0 || indexPath.row >= m_dataSource->dataList.size())
        return;
    if (m_block)
        m_block(m_dataSource->dataList.at(indexPath.row).jsonDictionary());
    BaseViewController *container = parentViewController() ? parentViewController() : this;
    if (BaseNavigationController *navigation = container->navigationController())
        navigation->popViewControllerAnimated(true);
}

#include "moc_RQSearchPayerViewControllerNew.cpp"
