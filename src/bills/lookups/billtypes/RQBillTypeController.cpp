#include "RQBillTypeController.h"

#include "BaseNavigationController.h"
#include "RQBillTypeCollectionCell.h"
#include "RQCollectionHeaderView.h"
#include "RQProgressHUB.h"
#include "RQQryBillTypeResultList.h"
#include "RQScreenRegistry.h"
#include "RQWarningView.h"

#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <cmath>

RQBillTypeController::RQBillTypeController(quint32 billClassifyType, QWidget *parent)
    : BaseViewController(parent), m_billClassifyType(billClassifyType)
{
    setObjectName(QStringLiteral("RQBillTypeController"));
    setTitle(QStringLiteral("填单"));
}

double RQBillTypeController::itemWidthForScreenWidth(double screenWidth)
{
    if (screenWidth <= 320)
        return 100;
    if (screenWidth <= 375)
        return 115;
    return 130;
}

double RQBillTypeController::gridHeight(const QList<int> &groupSizes, double screenWidth, double screenHeight)
{
    Q_UNUSED(screenWidth)
    if (groupSizes.isEmpty())
        return 0;
    double height = 0;
    for (int size : groupSizes) {
        const int rows = size / 3 + (size % 3 ? 1 : 0);
        height += kItemHeight * rows + kHeaderHeight;
    }
    return qMin(height, screenHeight - kNavigationHeight) - 0.5;
}

void RQBillTypeController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(237, 237, 237));
    setPalette(palette);
    m_collectionView = new QScrollArea(this);
    m_collectionView->setObjectName(QStringLiteral("billTypeGrid"));
    m_collectionView->setFrameShape(QFrame::NoFrame);
    m_collectionView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collectionView->setWidgetResizable(false);
    m_collectionView->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    m_collectionView->setWidget(new QWidget());
    m_collectionView->widget()->setObjectName(QStringLiteral("billTypeGridContent"));
    m_collectionView->widget()->setStyleSheet(QStringLiteral("background: white;"));
    m_collectionView->setGeometry(0, 0, width(), 0);
    loadTypes();
}

void RQBillTypeController::loadTypes()
{
    RQProgressHUB::showNoInteractionsLoadingWithText(QStringLiteral("请稍等..."));
    QPointer<RQBillTypeController> self(this);
    RQQryBillTypeResultList::requestQryBillTypeResponseBlock(
        this, [self](bool success, const std::optional<RQQryBillTypeResultList> &list, const RQError &error) {
            if (!self)
                return;
            if (success && list) {
                self->m_dataSource.append(list->dataList);
                RQProgressHUB::dismiss();
            } else {
                const QString text = error.domain().isEmpty() ? QStringLiteral("暂无可填写的单据") : error.domain();
                RQProgressHUB::showWithText(text);
            }
            self->setWarningState(success ? RQWarningView::Hidden : RQWarningView::NoData);
            self->reloadGrid();
        });
}

void RQBillTypeController::setWarningState(qint64 state)
{
    if (state == RQWarningView::Hidden) {
        if (m_warningView) {
            m_warningView->setWarningViewWithLoadingState(state);
            m_warningView->deleteLater();
            m_warningView = nullptr;
        }
        return;
    }
    if (!m_warningView) {
        m_warningView = new RQWarningView(rect(), this);
        m_warningView->setObjectName(QStringLiteral("billTypeWarningView"));
        m_warningView->setAutoFillBackground(true);
        m_warningView->setPalette(palette());
    } else {
        m_warningView->move(0, 0);
    }
    m_warningView->show();
    m_warningView->raise();
    m_warningView->setWarningViewWithLoadingState(state);
}

void RQBillTypeController::reloadGrid()
{
    if (!m_collectionView)
        return;
    QWidget *content = m_collectionView->widget();
    qDeleteAll(content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    m_cells.clear();
    const double screenWidth = width() > 0 ? width() : 375;
    const double screenHeight = height() > 0 ? height() + kNavigationHeight : 667;
    const double itemWidth = itemWidthForScreenWidth(screenWidth);
    const double gap = (screenWidth - 2 * kSectionInset - 3 * itemWidth) / 2;
    QList<int> sizes;
    int y = 0;
    for (int section = 0; section < m_dataSource.size(); ++section) {
        const RQQryBillTypeList &group = m_dataSource.at(section);
        sizes.append(int(group.result.size()));
        auto *header = new RQCollectionHeaderView(content);
        header->setObjectName(QStringLiteral("billTypeHeader%1").arg(section));
        header->headLabel()->setText(group.name);
        header->setGeometry(0, y, int(screenWidth), int(kHeaderHeight));
        header->show();
        y += int(kHeaderHeight);
        for (int item = 0; item < group.result.size(); ++item) {
            auto *cell = new RQBillTypeCollectionCell(content);
            cell->setTypeInfo(group.result.at(item));
            const int column = item % 3;
            const int row = item / 3;
            cell->setGeometry(int(kSectionInset + column * (itemWidth + gap)), int(y + row * kItemHeight), int(itemWidth),
                              int(kItemHeight));
            cell->show();
            connect(cell, &RQBillTypeCollectionCell::tapped, this,
                    [this](RQBillTypeCollectionCell *tapped) { didSelectItem(tapped->typeInfo()); });
            m_cells.append(cell);
        }
        y += int(kItemHeight * (group.result.size() / 3 + (group.result.size() % 3 ? 1 : 0)));
    }
    content->resize(int(screenWidth), y);
    const double visible = gridHeight(sizes, screenWidth, screenHeight);
    m_collectionView->setGeometry(0, 0, int(screenWidth), int(std::ceil(visible)));
    if (m_warningView)
        m_warningView->raise();
}

void RQBillTypeController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    if (m_collectionView && !m_dataSource.isEmpty())
        reloadGrid();
    if (m_warningView)
        m_warningView->resize(size());
}

void RQBillTypeController::didSelectItem(const RQQryBillType &type)
{
    // The template bill screen starts a new bill of this type ("billIn").
    RQScreenRegistry::pushScreen(navigationController(), RQScreenRegistry::kBill,
                                 {{QStringLiteral("billInfoId"), type.billInfoId},
                                  {QStringLiteral("title"), type.billName},
                                  {QStringLiteral("pageStatus"), QStringLiteral("billIn")}});
}

#include "moc_RQBillTypeController.cpp"
