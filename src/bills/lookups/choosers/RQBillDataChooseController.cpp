#include "RQBillDataChooseController.h"

#include "BaseNavigationController.h"
#include "RQColor.h"
#include "RQHTTPManager.h"
#include "RQNotificationCenter.h"
#include "RQProgressHUB.h"
#include "RQRelatedReceiptCell.h"
#include "RQSearchHeadView.h"
#include "RQServerAction.h"
#include "RQSubjectChoiceCell.h"
#include "ResponseData.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>

namespace {

double g_dataChooserDelayScale = 1.0;
std::function<double()> g_dataChooserClock;
// When the filter last ran, shared by every chooser; -1: it may run at once.
double g_dataChooserFilterStamp = -1;

double dataChooserNow()
{
    if (g_dataChooserClock)
        return g_dataChooserClock();
    // A steady clock: a change of the system time neither blocks nor frees the filter.
    static QElapsedTimer steady;
    if (!steady.isValid())
        steady.start();
    return double(steady.elapsed()) / 1000.0;
}

QString dataChooserText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble(), 'g', 15);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QString();
}

} // namespace

RQBillDataChooseController::RQBillDataChooseController(QWidget *parent) : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RQBillDataChooseController"));
}

void RQBillDataChooseController::setDelayScale(double scale)
{
    g_dataChooserDelayScale = scale < 0 ? 0 : scale;
}

void RQBillDataChooseController::setClock(std::function<double()> clock)
{
    g_dataChooserClock = std::move(clock);
    g_dataChooserFilterStamp = -1;
}

void RQBillDataChooseController::setLocalLevel(const QJsonArray &tree, const QString &parentId, const QString &title)
{
    m_notRequestData = true;
    m_tempDataArray = tree;
    m_parentId = parentId;
    m_parentIdTitle = title;
}

void RQBillDataChooseController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    // "确定" stands above the keyboard's bar while the search is typed, so one tap acts.
    setBackgroundViewCoverBottomView(false);
    if (hasMorePages().toBool()) {
        setRefreshingEnabled(true, RefreshHeader);
        setRefreshingEnabled(true, RefreshFooter);
    }
    if (m_multiSelect)
        setBottomViewButtonWithTitle(QStringLiteral("确定"), this, [this] { pressClickButton(); }, QString());
    if (m_showLocalSearchView) {
        m_searchHead = new RQSearchHeadView();
        m_searchHead->setObjectName(QStringLiteral("dataChooserSearch"));
        connect(m_searchHead->searchBar(), &QLineEdit::textChanged, this, &RQBillDataChooseController::searchTextDidChange);
        connect(m_searchHead->searchBar(), &QLineEdit::editingFinished, this, &RQBillDataChooseController::searchDidEndEditing);
        setTopView(m_searchHead);
    }
    if (!m_infoDictSet) {
        m_infoDict.insert(QStringLiteral("pageNum"), m_pageNum);
        m_infoDict.insert(QStringLiteral("pageSize"), m_pageSize);
    }
    if (m_notRequestData) {
        if (m_isMultilevelMenu) {
            setTitle(m_parentIdTitle);
            makeSubjectLevelParentId(m_parentId, m_tempDataArray);
            tableView()->reloadData();
        }
        setTableViewBackgroundViewWithLoadingState(m_dataSource.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
        return;
    }
    requestData();
}

void RQBillDataChooseController::requestData()
{
    setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const std::optional<QString> action = RQServerAction::accepted(m_requestUrl, RQServerAction::PathName);
    if (!action) {
        // An address that is not a plain action on our gateway is never asked.
        endRefreshing();
        const RQError refused = RQError::errorWithErrorInf(QStringLiteral("请求服务器失败, 请重试"));
        RQProgressHUB::showWithText(refused.domain());
        if (m_dataSource.isEmpty())
            setTableViewBackgroundViewWithError(refused);
        else
            setTableViewBackgroundViewWithLoadingState(RQWarningView::Hidden);
        return;
    }
    const quint64 sequence = ++m_requestSequence;
    const qint64 page = m_pageNum;
    QPointer<RQBillDataChooseController> self(this);
    RQHTTPManager::postURL(*action, m_infoDict, this,
                           [self, sequence, page](bool success, const ResponseData &response, const RQError &error) {
                               // Only the latest question's answer is shown: an older page or
                               // search that arrives late is dropped.
                               if (!self || sequence != self->m_requestSequence)
                                   return;
                               self->endRefreshing();
                               if (success) {
                                   if (page == 1)
                                       self->m_dataSource = QJsonArray();
                                   const QJsonValue data = response.rspData;
                                   if (data.isArray()) {
                                       self->m_tempDataArray = data.toArray();
                                       self->makeSubjectLevelParentId(QStringLiteral("0"), self->m_tempDataArray);
                                       if (self->m_dataSource.isEmpty())
                                           self->m_isMultilevelMenu = false;
                                       if (!self->m_isMultilevelMenu) {
                                           // Out of tree mode the list is the reply's leaves, in
                                           // place of the level: a reply is shown once.
                                           ResponseData leaves = response;
                                           leaves.filterLast();
                                           self->m_dataSource = leaves.rspData.toArray();
                                       }
                                   } else if (data.isObject()) {
                                       const QJsonObject payload = data.toObject();
                                       self->m_head = payload.value(QLatin1String("head")).toArray();
                                       for (const QJsonValue &row : payload.value(QLatin1String("data")).toArray())
                                           self->m_dataSource.append(row);
                                   }
                                   self->tableView()->reloadData();
                               } else {
                                   RQProgressHUB::showWithText(error.domain());
                                   // A page that failed is asked again by the next load-more
                                   // rather than skipped.
                                   if (page > 1 && self->m_pageNum == page) {
                                       self->m_pageNum = page - 1;
                                       self->m_infoDict.insert(QStringLiteral("pageNum"), self->m_pageNum);
                                   }
                                   // Nothing listed: the list shows the state of the error.
                                   if (self->m_dataSource.isEmpty()) {
                                       self->setTableViewBackgroundViewWithError(error);
                                       return;
                                   }
                               }
                               self->setTableViewBackgroundViewWithLoadingState(
                                   self->m_dataSource.isEmpty() ? RQWarningView::NoData : RQWarningView::Hidden);
                           });
}

void RQBillDataChooseController::makeSubjectLevelParentId(const QString &parentId, const QJsonArray &rows)
{
    m_dataSource = QJsonArray();
    for (const QJsonValue &value : rows) {
        const QJsonObject row = value.toObject();
        if (!row.contains(QLatin1String("parentId"))) {
            m_dataSource = rows;
            return;
        }
        if (dataChooserText(row.value(QLatin1String("parentId"))) == parentId)
            m_dataSource.append(row);
    }
}

bool RQBillDataChooseController::hasLowerLevelIsORNotParentId(const QString &key) const
{
    for (const QJsonValue &value : m_tempDataArray) {
        const QJsonObject row = value.toObject();
        if (row.contains(QLatin1String("parentId")) && dataChooserText(row.value(QLatin1String("parentId"))) == key)
            return true;
    }
    return false;
}

void RQBillDataChooseController::searchTextDidChange(const QString &text)
{
    m_searchText = text;
    filterSearchText();
}

void RQBillDataChooseController::searchDidEndEditing()
{
    // The final text is always filtered.
    g_dataChooserFilterStamp = -1;
    filterSearchText();
    m_pageNum = 1;
    m_infoDict.insert(QStringLiteral("name"), m_searchText);
    m_infoDict.insert(QStringLiteral("pageNum"), m_pageNum);
    if (hasMorePages().toBool())
        requestData();
}

void RQBillDataChooseController::filterSearchText()
{
    // At most once a second while the user types: the first change filters at once, the changes
    // of the next second are left to a later change or to the end of editing.
    const double now = dataChooserNow();
    if (g_dataChooserFilterStamp != -1 && now - g_dataChooserFilterStamp < 1.0)
        return;
    g_dataChooserFilterStamp = now;
    if (m_searchText.isEmpty()) {
        // In a tree the emptied search gives back the level shown before, not every node of
        // the tree in one flat list.
        if (m_isMultilevelMenu && !m_tempDataArray.isEmpty())
            makeSubjectLevelParentId(m_notRequestData ? m_parentId : QStringLiteral("0"), m_tempDataArray);
        else if (!m_tempDataArray.isEmpty())
            m_dataSource = m_tempDataArray;
    } else {
        QJsonArray kept;
        for (const QJsonValue &value : m_tempDataArray) {
            const QJsonObject row = value.toObject();
            QStringList parts;
            for (auto it = row.begin(); it != row.end(); ++it)
                parts.append(dataChooserText(it.value()));
            if (parts.join(QLatin1Char('&')).contains(m_searchText))
                kept.append(row);
        }
        m_dataSource = kept;
    }
    tableView()->reloadData();
}

void RQBillDataChooseController::refreshViewBeginRefreshingAction(qint64 action)
{
    m_pageNum = action == RefreshFooter ? m_pageNum + 1 : 1;
    m_infoDict.insert(QStringLiteral("pageNum"), m_pageNum);
    requestData();
}

bool RQBillDataChooseController::isSelected(const QJsonObject &row) const
{
    return m_selectedArray.contains(row);
}

void RQBillDataChooseController::toggle(const QJsonObject &row)
{
    if (isSelected(row))
        m_selectedArray.removeAll(row);
    else
        m_selectedArray.append(row);
}

void RQBillDataChooseController::selectRow(int row)
{
    if (row < 0 || row >= m_dataSource.size())
        return;
    const QJsonObject entry = m_dataSource.at(row).toObject();
    const QString value = dataChooserText(entry.value(QLatin1String("value")));
    if (m_isMultilevelMenu && hasLowerLevelIsORNotParentId(value)) {
        auto *level = new RQBillDataChooseController();
        level->setLocalLevel(m_tempDataArray, value, entry.value(QLatin1String("label")).toString());
        level->setCOL_CODE(QStringLiteral("detail_subject"));
        if (BaseNavigationController *navigation = navigationController())
            navigation->pushViewController(level, true);
        return;
    }
    if (m_multiSelect) {
        toggle(entry);
        tableView()->reloadData();
        return;
    }
    if (m_block)
        m_block(entry);
    else if (m_isMultilevelMenu)
        RQNotificationCenter::postNotificationName(kMultiLevelvSelectNotification, entry.toVariantMap());
    if (m_isMultilevelMenu)
        closeAllLevels();
    else if (BaseNavigationController *navigation = navigationController())
        navigation->popViewControllerAnimated(true);
}

void RQBillDataChooseController::closeAllLevels()
{
    BaseNavigationController *navigation = navigationController();
    if (!navigation)
        return;
    // Every level of this tree closes together, back to whoever opened the first one.
    const QList<BaseViewController *> stack = navigation->viewControllers();
    qsizetype first = stack.indexOf(this);
    while (first > 0 && qobject_cast<RQBillDataChooseController *>(stack.at(first - 1)))
        --first;
    if (first > 0)
        navigation->popToViewController(stack.at(first - 1), true);
    else
        navigation->popViewControllerAnimated(true);
}

void RQBillDataChooseController::pressClickButton()
{
    if (m_confirmMethodString == QLatin1String("sendInfoRequest"))
        sendInfoRequest();
    else if (m_confirmMethodString == QLatin1String("invoiceAuthorizationRequest"))
        invoiceAuthorizationRequest();
}

void RQBillDataChooseController::getAuthorizedPerson()
{
    QStringList ids, names;
    QSet<QString> seen;
    for (const QJsonObject &row : std::as_const(m_selectedArray)) {
        const QString id = m_authorizedIdFormat.arg(dataChooserText(row.value(QLatin1String("id"))));
        if (seen.contains(id))
            continue;
        seen.insert(id);
        ids.append(id);
        names.append(row.value(QLatin1String("name")).toString());
    }
    // Persons authorised before whose rows were never shown stay authorised.
    for (const auto &person : std::as_const(m_authorizedPersonList)) {
        if (seen.contains(person.first))
            continue;
        seen.insert(person.first);
        ids.append(person.first);
        names.append(person.second);
    }
    m_authorizedPerson = ids.join(QLatin1Char(','));
    m_authorizedPersonName = names.join(QLatin1Char(','));
}

void RQBillDataChooseController::invoiceAuthorizationRequest()
{
    getAuthorizedPerson();
    QVariantMap parameters{{QStringLiteral("authorized_person"), m_authorizedPerson},
                           {QStringLiteral("authorized_person_name"), m_authorizedPersonName}};
    if (!m_invoiceId.isEmpty())
        parameters.insert(QStringLiteral("main_id"), m_invoiceId);
    QPointer<RQBillDataChooseController> self(this);
    RQHTTPManager::postURL(QStringLiteral("invoiceAuthorization"), parameters, this,
                           [self](bool success, const ResponseData &, const RQError &error) {
                               if (!self)
                                   return;
                               if (!success) {
                                   RQProgressHUB::showWithText(error.domain());
                                   return;
                               }
                               if (const auto reload = self->reloadCurrentPageCallBack())
                                   reload();
                               RQProgressHUB::dismiss();
                               if (BaseNavigationController *navigation = self->navigationController())
                                   navigation->popViewControllerAnimated(true);
                           });
}

void RQBillDataChooseController::sendInfoRequest()
{
    if (m_selectedArray.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("请至少选择一名人员！"));
        return;
    }
    QStringList ids;
    for (const QJsonObject &row : std::as_const(m_selectedArray))
        ids.append(dataChooserText(row.value(QLatin1String("id"))));
    m_postPara.insert(QStringLiteral("ids"), ids.join(QLatin1Char(',')));
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("数据请求中..."));
    QPointer<RQBillDataChooseController> self(this);
    RQHTTPManager::postURL(QStringLiteral("queryBillSend"), m_postPara, this,
                           [self](bool success, const ResponseData &response, const RQError &error) {
                               if (!success) {
                                   RQProgressHUB::showWithText(error.domain());
                                   return;
                               }
                               RQProgressHUB::showWithText(dataChooserText(response.rspData));
                               QTimer::singleShot(int(1000 * g_dataChooserDelayScale), self, [self] {
                                   if (self && self->navigationController())
                                       self->navigationController()->popViewControllerAnimated(true);
                               });
                           });
}

int RQBillDataChooseController::tableViewNumberOfRowsInSection(RQTableView *, int)
{
    return int(m_dataSource.size());
}

BaseTableViewCell *RQBillDataChooseController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (indexPath.row < 0 || indexPath.row >= m_dataSource.size())
        return nullptr;
    const QJsonObject row = m_dataSource.at(indexPath.row).toObject();
    if (!m_head.isEmpty()) {
        auto *cell = static_cast<RQRelatedReceiptCell *>(
            table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQRelatedReceiptCell>()));
        if (!cell) {
            cell = new RQRelatedReceiptCell();
            // White rows on the grey list.
            QPalette white = cell->palette();
            white.setColor(QPalette::Window, RQColor::whiteColor());
            cell->setPalette(white);
        }
        cell->setHeadArray(m_head, row);
        return cell;
    }
    auto *cell = static_cast<RQSubjectChoiceCell *>(
        table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQSubjectChoiceCell>()));
    if (!cell)
        cell = new RQSubjectChoiceCell();
    const bool children = m_isMultilevelMenu && hasLowerLevelIsORNotParentId(dataChooserText(row.value(QLatin1String("value"))));
    cell->setHasChildren(children);
    if (m_multiSelect) {
        cell->headLabel()->setText(row.value(QLatin1String("name")).toString());
        cell->detailLabel()->setText(row.value(QLatin1String("dept_name")).toString());
        // A person authorised before is shown chosen and joins the choice.
        const QString id = m_authorizedIdFormat.arg(dataChooserText(row.value(QLatin1String("id"))));
        for (qsizetype i = 0; i < m_authorizedPersonList.size(); ++i) {
            if (m_authorizedPersonList.at(i).first == id) {
                if (!isSelected(row))
                    m_selectedArray.append(row);
                m_authorizedPersonList.removeAt(i);
                break;
            }
        }
        cell->setShowsCheck(!children);
        cell->setIsSelect(isSelected(row));
    } else {
        cell->headLabel()->setText(row.value(QLatin1String("label")).toString());
        cell->detailLabel()->setText(QString());
        cell->setShowsCheck(false);
    }
    return cell;
}

double RQBillDataChooseController::tableViewHeightForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    if (!m_head.isEmpty() && indexPath.row >= 0 && indexPath.row < m_dataSource.size())
        return RQRelatedReceiptCell::cellHeightWithArray(m_head, m_dataSource.at(indexPath.row).toObject(), table->width());
    return RQSubjectChoiceCell::kRowHeight;
}

void RQBillDataChooseController::tableViewDidSelectRowAtIndexPath(RQTableView *, const RQIndexPath &indexPath)
{
    selectRow(indexPath.row);
}

#include "moc_RQBillDataChooseController.cpp"
