#include "RQTrainsFilterView.h"

#include "RQFilterPanelBar.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

RQTrainsFilterView::RQTrainsFilterView(const std::optional<RQTrainsFilter> &filterData, QWidget *parent)
    : PresentView(parent), m_dataSource(filterData.value_or(RQTrainsFilter()))
{
    setObjectName(QStringLiteral("RQTrainsFilterView"));
    // Kept by the result list for its whole life: closing only hides it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(width(), 360);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new RQFilterPanelBar(QStringLiteral("filterCancelButton"), QStringLiteral("filterResetButton"),
                                     QStringLiteral("filterConfirmButton"), this);
    m_canceButton = bar->cancelButton();
    m_resetButton = bar->resetButton();
    m_confirmButton = bar->confirmButton();
    column->addWidget(bar);

    auto *lists = new QHBoxLayout();
    lists->setSpacing(0);
    m_leftTableView = new QListWidget(this);
    m_leftTableView->setObjectName(QStringLiteral("filterLeftList"));
    m_leftTableView->setFixedWidth(110);
    m_leftTableView->setStyleSheet(QStringLiteral("QListWidget { background: #eeeeee; border: none; font-size: 15px; }"
                                                  "QListWidget::item { height: 40px; padding-left: 12px; }"
                                                  "QListWidget::item:selected { background: white; color: black; }"));
    m_rightTableView = new QListWidget(this);
    m_rightTableView->setObjectName(QStringLiteral("filterRightList"));
    m_rightTableView->setStyleSheet(QStringLiteral("QListWidget { border: none; font-size: 15px; }"
                                                   "QListWidget::item { height: 40px; padding-left: 12px; }"
                                                   "QListWidget::item:selected { background: transparent; }"));
    lists->addWidget(m_leftTableView);
    lists->addWidget(m_rightTableView, 1);
    column->addLayout(lists, 1);

    connect(m_canceButton, &QPushButton::clicked, this, [this] { didClickCanceButton(); });
    connect(m_resetButton, &QPushButton::clicked, this, [this] { didClickResetButton(); });
    connect(m_confirmButton, &QPushButton::clicked, this, [this] { didClickConfirmButton(); });
    connect(m_leftTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectLeftRow(m_leftTableView->row(item)); });
    connect(m_rightTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { tapRightRow(m_rightTableView->row(item)); });
}

void RQTrainsFilterView::setDataList(const QList<TrainEntity> &trains)
{
    m_dataList = trains;
    // The groups are made once: the stations stay those of the first trains given.
    m_dataSource.buildGroupsWithTrains(trains);
}

void RQTrainsFilterView::showPanel()
{
    m_leftTableView->clear();
    for (const RQTrainsFilterData &group : m_dataSource.dataArray)
        m_leftTableView->addItem(group.leftContent);
    const int row = int(m_dataSource.leftIndexPath.value_or(0));
    if (row >= 0 && row < m_leftTableView->count())
        m_leftTableView->setCurrentRow(row);
    reloadRight();
    if (!isShown())
        show();
}

void RQTrainsFilterView::selectLeftRow(int row)
{
    if (row < 0 || row >= m_dataSource.dataArray.size())
        return;
    m_dataSource.leftIndexPath = row;
    m_leftTableView->setCurrentRow(row);
    reloadRight();
}

void RQTrainsFilterView::tapRightRow(int row)
{
    m_dataSource.updateSlectedDataWithRow(row);
    reloadRight();
}

void RQTrainsFilterView::reloadRight()
{
    m_rightTableView->clear();
    const RQTrainsFilterData *group = m_dataSource.rightFilterData();
    if (!group)
        return;
    for (qsizetype row = 0; row < group->rightArray.size(); ++row) {
        const bool chosen = group->isSelectedWithRow(row);
        auto *item = new QListWidgetItem((chosen ? QStringLiteral("✓ ") : QStringLiteral("    ")) + group->rightArray.at(row).name);
        item->setData(Qt::UserRole, chosen);
        item->setForeground(chosen ? QColor(37, 169, 255) : QColor(Qt::black));
        m_rightTableView->addItem(item);
    }
}

QList<TrainEntity> RQTrainsFilterView::filterDataList()
{
    m_predicate = m_dataSource.predicate();
    if (!m_predicate)
        return m_dataList;
    QList<TrainEntity> kept;
    for (const TrainEntity &train : std::as_const(m_dataList)) {
        if ((*m_predicate)(train))
            kept.append(train);
    }
    return kept;
}

void RQTrainsFilterView::didClickResetButton()
{
    m_dataSource.clearSelectedData();
    reloadRight();
}

void RQTrainsFilterView::didClickCanceButton()
{
    disMiss();
}

void RQTrainsFilterView::didClickConfirmButton()
{
    if (m_delegate) {
        const QList<TrainEntity> filtered = filterDataList();
        m_delegate(this, filtered);
    } else if (m_confirmDelegate) {
        m_predicate = m_dataSource.predicate();
        m_confirmDelegate(this);
    }
    disMiss();
}

#include "moc_RQTrainsFilterView.cpp"
