#include "RQRelationInvoiceViewController.h"

#include "QrnOverlay.h"
#include "RQColor.h"
#include "RQNotificationCenter.h"
#include "RQRelationCell.h"
#include "RQRelationInvoiceHeaderView.h"
#include "SegmentViewController.h"

#include <QGraphicsOpacityEffect>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>

RQRelationInvoiceViewController::RQRelationInvoiceViewController(quint64 type, QWidget *parent)
    : BaseTableViewController(1, parent), m_type(type)
{
    setObjectName(type == 0 ? QStringLiteral("relationInvoicesUnused") : QStringLiteral("relationInvoicesUsed"));
    if (type == 0) {
        setTitle(QStringLiteral("未使用"));
        m_status = QStringLiteral("@(0),@(1)");
    } else if (type == 1) {
        setTitle(QStringLiteral("已使用"));
        m_status = QStringLiteral("@(2)");
    }
}

SegmentViewController *RQRelationInvoiceViewController::segmentViewControllerWithSelectedBlock(
    std::function<void(const MyInvoiceEntity &)> block)
{
    auto *unused = new RQRelationInvoiceViewController(0);
    auto *used = new RQRelationInvoiceViewController(1);
    unused->m_selectedBlock = block;
    used->m_selectedBlock = block;
    auto *container = new SegmentViewController();
    container->setObjectName(QStringLiteral("relationInvoices"));
    container->setTitle(QStringLiteral("我的专票"));
    container->setViewControllers({unused, used});
    container->segmentControl()->setBackgroundColor(RQColor::clearColor());
    QPalette p = container->palette();
    p.setColor(QPalette::Window, RQColor::grayCellBgColor());
    container->setPalette(p);
    return container;
}

void RQRelationInvoiceViewController::viewDidLoad()
{
    BaseTableViewController::viewDidLoad();
    tableView()->setSeparatorStyle(RQTableView::SeparatorStyleNone);
    tableView()->setBackgroundColor(RQColor::viewBackgroundColor());
    setNeedCellLastLineOnPlainTableView(true);
    m_dataSource = MyInvoiceEntityList();
    m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(true);
    RQNotificationCenter::addObserver(this, QString::fromLatin1(kNotificationTripPlanChanged),
                                      [this](const RQNotification &) { reloadNotification(); });
    setRefreshingEnabled(true, RefreshHeader);
    setRefreshingEnabled(true, RefreshFooter);
}

void RQRelationInvoiceViewController::reloadUIDataWithLoadingAnimation(bool loading)
{
    if (loading)
        setTableViewBackgroundViewWithLoadingState(RQWarningView::Loading);
    const quint64 page = m_dataSource.pageIndex();
    QPointer<RQRelationInvoiceViewController> self(this);
    MyInvoiceEntityList::requestMyInvoiceListAtPageNum(
        page, m_dataSource.pageSize(), m_status, std::nullopt, this,
        [self, page](bool success, const std::optional<MyInvoiceEntityList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                self->m_dataSource.takePage(*list, page);
                self->refreshState();
            }
            self->showListReply(success && list, self->m_dataSource.dataList.isEmpty(), error);
            self->endRefreshing();
        });
}

void RQRelationInvoiceViewController::refreshViewBeginRefreshingAction(qint64 action)
{
    if (action == RefreshHeader)
        m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(false);
}

void RQRelationInvoiceViewController::reloadNotification()
{
    m_dataSource.setPageIndex(1);
    reloadUIDataWithLoadingAnimation(true);
}

void RQRelationInvoiceViewController::refreshState()
{
    while (m_cellStateArray.size() < m_dataSource.dataList.size())
        m_cellStateArray.append(QStringLiteral("n"));
}

void RQRelationInvoiceViewController::sectionClickAction(int section)
{
    // The header's own tap finds its invoice and leaves it there: expanding is the arrow's.
    Q_UNUSED(m_dataSource.objectAtIndex(section));
}

QHash<QString, QWidget *> RQRelationInvoiceViewController::viewsBelow(int section)
{
    QHash<QString, QWidget *> views;
    for (auto *header : tableView()->contentView()->findChildren<RQRelationInvoiceHeaderView *>(QString(), Qt::FindDirectChildrenOnly)) {
        const int s = header->allClickButton()->property("tag").toInt() - RQRelationInvoiceHeaderView::kSectionTagBase;
        if (s > section && !header->isHidden())
            views.insert(QStringLiteral("head %1").arg(s), header);
    }
    for (int s = section + 1; s < tableView()->numberOfSections(); ++s)
        for (int row = 0; row < tableView()->numberOfRowsInSection(s); ++row)
            if (BaseTableViewCell *cell = tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, s)))
                views.insert(QStringLiteral("line %1 %2").arg(s).arg(row), cell);
    return views;
}

void RQRelationInvoiceViewController::sectionRightClickAction(int section)
{
    if (section < 0 || section >= m_cellStateArray.size())
        return;
    const bool opening = m_cellStateArray.at(section) == QLatin1String("n");
    QHash<QString, int> tops;
    const QHash<QString, QWidget *> before = viewsBelow(section);
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        tops.insert(it.key(), it.value()->y());
    // Closing: a picture of the lines that go fades out where they were.
    QPointer<QLabel> leaving;
    if (!opening) {
        QWidget *viewport = tableView()->viewport();
        QRect lines;
        for (int row = 0; row < tableView()->numberOfRowsInSection(section); ++row) {
            BaseTableViewCell *cell = tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section));
            if (cell && cell->isVisible())
                lines |= QRect(viewport->mapFromGlobal(cell->mapToGlobal(QPoint(0, 0))), cell->size());
        }
        lines &= viewport->rect();
        if (!lines.isEmpty()) {
            leaving = new QLabel(viewport);
            leaving->setObjectName(QStringLiteral("closedLinesFade"));
            leaving->setAttribute(Qt::WA_TransparentForMouseEvents);
            leaving->setPixmap(viewport->grab(lines));
            leaving->setGeometry(lines);
            leaving->setGraphicsEffect(new QGraphicsOpacityEffect(leaving));
        }
    }
    m_cellStateArray[section] = opening ? QStringLiteral("y") : QStringLiteral("n");
    tableView()->reloadData();

    // The sections below slide from where they stood to their new places.
    struct Slide {
        QPointer<QWidget> view;
        int from, to;
    };
    QList<Slide> slides;
    const QHash<QString, QWidget *> after = viewsBelow(section);
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto top = tops.constFind(it.key());
        if (top == tops.cend() || *top == it.value()->y())
            continue;
        slides.append({it.value(), *top, it.value()->y()});
        it.value()->move(it.value()->x(), *top);
    }
    // Opening: the section's lines fade in.
    QList<QPointer<BaseTableViewCell>> appearing;
    if (opening) {
        for (int row = 0; row < tableView()->numberOfRowsInSection(section); ++row) {
            BaseTableViewCell *cell = tableView()->cellForRowAtIndexPath(RQIndexPath::indexPathForRow(row, section));
            if (!cell)
                continue;
            auto *effect = new QGraphicsOpacityEffect(cell);
            effect->setOpacity(0);
            cell->setGraphicsEffect(effect);
            appearing << cell;
        }
    }
    if (leaving) {
        leaving->show();
        leaving->raise();
    }
    QrnOverlay::animate(
        tableView(), kSectionAnimationMs,
        [slides, appearing, leaving](double t) {
            for (const Slide &slide : slides)
                if (slide.view)
                    slide.view->move(slide.view->x(), int(std::lround(slide.from + (slide.to - slide.from) * t)));
            for (const QPointer<BaseTableViewCell> &cell : appearing)
                if (cell)
                    if (auto *effect = qobject_cast<QGraphicsOpacityEffect *>(cell->graphicsEffect()))
                        effect->setOpacity(t);
            if (leaving)
                static_cast<QGraphicsOpacityEffect *>(leaving->graphicsEffect())->setOpacity(1.0 - t);
        },
        [slides, appearing, leaving] {
            for (const Slide &slide : slides)
                if (slide.view)
                    slide.view->move(slide.view->x(), slide.to);
            for (const QPointer<BaseTableViewCell> &cell : appearing)
                if (cell)
                    cell->setGraphicsEffect(nullptr);
            if (leaving)
                leaving->deleteLater();
        });
}

int RQRelationInvoiceViewController::numberOfSectionsInTableView(RQTableView *)
{
    return int(m_dataSource.dataList.size());
}

int RQRelationInvoiceViewController::tableViewNumberOfRowsInSection(RQTableView *, int section)
{
    const MyInvoiceEntity *invoice = m_dataSource.objectAtIndex(section);
    if (!invoice || m_cellStateArray.value(section) != QLatin1String("y"))
        return 0;
    return int(invoice->detailData.size());
}

BaseTableViewCell *RQRelationInvoiceViewController::tableViewCellForRowAtIndexPath(RQTableView *table, const RQIndexPath &indexPath)
{
    auto *cell = static_cast<RQRelationCell *>(table->dequeueReusableCellWithIdentifier(BaseTableViewCell::identifier<RQRelationCell>()));
    if (!cell)
        cell = new RQRelationCell();
    cell->resize(table->viewport()->width(), 30);
    const MyInvoiceEntity *invoice = m_dataSource.objectAtIndex(indexPath.section);
    if (invoice && indexPath.row < invoice->detailData.size())
        cell->setInvoiceEntity(invoice->detailData.at(indexPath.row));
    return cell;
}

double RQRelationInvoiceViewController::tableViewHeightForRowAtIndexPath(RQTableView *, const RQIndexPath &)
{
    return 30;
}

double RQRelationInvoiceViewController::tableViewHeightForHeaderInSection(RQTableView *, int)
{
    return 40;
}

double RQRelationInvoiceViewController::tableViewHeightForFooterInSection(RQTableView *, int)
{
    return 10;
}

QWidget *RQRelationInvoiceViewController::tableViewViewForHeaderInSection(RQTableView *table, int section)
{
    const MyInvoiceEntity *invoice = m_dataSource.objectAtIndex(section);
    auto *header = new RQRelationInvoiceHeaderView();
    header->resize(table->viewport()->width(), 40);
    header->leftLabel()->setText(invoice ? invoice->invoice_name : QString());
    header->allClickButton()->setProperty("tag", section + RQRelationInvoiceHeaderView::kSectionTagBase);
    header->setExpanded(m_cellStateArray.value(section) == QLatin1String("y"));
    connect(header->rightButton(), &QPushButton::clicked, this, [this, header] {
        sectionRightClickAction(header->allClickButton()->property("tag").toInt() - RQRelationInvoiceHeaderView::kSectionTagBase);
    });
    connect(header->allClickButton(), &QPushButton::clicked, this, [this, header] {
        sectionClickAction(header->allClickButton()->property("tag").toInt() - RQRelationInvoiceHeaderView::kSectionTagBase);
    });
    return header;
}

#include "moc_RQRelationInvoiceViewController.cpp"
