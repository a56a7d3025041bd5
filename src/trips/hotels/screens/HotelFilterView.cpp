#include "HotelFilterView.h"

#include "BaiduMapManager.h"
#include "HotelFilterInfo.h"
#include "RQColor.h"
#include "RQFilterPanelBar.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

HotelFilterView::HotelFilterView(QWidget *parent) : PresentView(parent)
{
    setObjectName(QStringLiteral("HotelFilterView"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);
    resize(width(), 360);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *bar = new RQFilterPanelBar(QStringLiteral("hotelFilterCancelButton"), QStringLiteral("hotelFilterClearButton"),
                                     QStringLiteral("hotelFilterConfirmButton"), this);
    m_cancelButton = bar->cancelButton();
    m_clearButton = bar->resetButton();
    QPushButton *confirm = bar->confirmButton();
    column->addWidget(bar);

    auto *lists = new QHBoxLayout();
    lists->setSpacing(0);
    m_leftTableView = new QListWidget(this);
    m_leftTableView->setObjectName(QStringLiteral("hotelFilterLeftList"));
    m_leftTableView->setFixedWidth(110);
    m_leftTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_leftTableView->setStyleSheet(QStringLiteral("QListWidget { background: #eeeeee; border: none; font-size: 17px; color: #6b6b6b; }"
                                                  "QListWidget::item { height: 50px; border-bottom: 1px solid #e5e5e5; }"
                                                  "QListWidget::item:selected { background: white; color: #202020; }"));
    m_rightTableView = new QListWidget(this);
    m_rightTableView->setObjectName(QStringLiteral("hotelFilterRightList"));
    m_rightTableView->setStyleSheet(QStringLiteral("QListWidget { border: none; font-size: 15px; }"
                                                   "QListWidget::item { height: 40px; padding-left: 12px; }"
                                                   "QListWidget::item:selected { background: transparent; }"));
    lists->addWidget(m_leftTableView);
    lists->addWidget(m_rightTableView, 1);
    column->addLayout(lists, 1);

    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonPressed(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearButtonPressed(); });
    connect(confirm, &QPushButton::clicked, this, [this] { confirmButtonPressed(); });
    connect(m_leftTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectGroup(m_leftTableView->row(item)); });
    connect(m_rightTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectOption(m_rightTableView->row(item)); });
}

void HotelFilterView::showWithHotelFilterInfo(HotelFilterInfo *info)
{
    m_filerInfo = info;
    if (m_filerInfo && m_filerInfo->leftSelectIndex == HotelFilterInfo::Distances
        && m_filerInfo->distanceServiceStatu == HotelFilterInfo::LocationOff)
        m_filerInfo->leftSelectIndex = HotelFilterInfo::BusinessAreas;
    reloadLists();
    show();
}

void HotelFilterView::reloadLists()
{
    m_leftTableView->clear();
    m_rightTableView->clear();
    if (!m_filerInfo)
        return;
    QStringList groups{QStringLiteral("商        圈"), QStringLiteral("酒店品牌")};
    // Not in the searched city: no point to measure a distance from.
    if (m_filerInfo->distanceServiceStatu != HotelFilterInfo::NotInCity)
        groups << QStringLiteral("距离范围");
    for (const QString &group : groups) {
        auto *item = new QListWidgetItem(group);
        item->setTextAlignment(Qt::AlignCenter);
        m_leftTableView->addItem(item);
    }
    m_leftTableView->setCurrentRow(int(m_filerInfo->leftSelectIndex));
    const QStringList names = m_filerInfo->optionNames(m_filerInfo->leftSelectIndex);
    const QColor tint = RQColor::navigationBarColor();
    for (int row = 0; row < names.size(); ++row) {
        const bool chosen = m_filerInfo->isOptionSelected(m_filerInfo->leftSelectIndex, row);
        auto *item = new QListWidgetItem((chosen ? QStringLiteral("✓ ") : QStringLiteral("    ")) + names.at(row));
        item->setData(Qt::UserRole, chosen);
        item->setForeground(chosen ? tint : QColor(0x20, 0x20, 0x20));
        m_rightTableView->addItem(item);
    }
}

void HotelFilterView::selectGroup(int row)
{
    if (!m_filerInfo || row < 0 || row >= m_leftTableView->count())
        return;
    if (row == HotelFilterInfo::Distances && m_filerInfo->distanceServiceStatu == HotelFilterInfo::LocationOff) {
        m_leftTableView->setCurrentRow(int(m_filerInfo->leftSelectIndex));
        QPointer<HotelFilterView> self(this);
        BaiduMapManager::alertOpenMapSettingWithCompleteBlock([self](bool opened) {
            if (self && opened)
                self->disMiss();
        });
        return;
    }
    m_filerInfo->leftSelectIndex = row;
    reloadLists();
}

void HotelFilterView::selectOption(int row)
{
    if (!m_filerInfo)
        return;
    m_filerInfo->doSelectWithSelectIndex(row);
    reloadLists();
}

void HotelFilterView::clearButtonPressed()
{
    if (!m_filerInfo)
        return;
    m_filerInfo->clearSlected();
    reloadLists();
}

void HotelFilterView::confirmButtonPressed()
{
    if (m_delegate)
        m_delegate();
    disMiss();
}

void HotelFilterView::cancelButtonPressed()
{
    disMiss();
}
