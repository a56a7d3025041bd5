/*
 * Presents the hotel filter as two lists, groups on the left and the options of the current group
 * on the right. The panel keeps no selection of its own: a click changes the HotelFilterInfo it
 * was given, and reloadLists then rebuilds both lists from that data. Confirming calls the
 * delegate and closes the panel, while cancelling only closes it.
 */
#include "HotelFilterView.h"

#include "BaiduMapManager.h"
#include "HotelFilterInfo.h"
#include "RQColor.h"
#include "RQFilterPanelBar.h"
#include "RQFilterPanelFrame.h"

#include <QListWidget>
#include <QPointer>
#include <QPushButton>

HotelFilterView::HotelFilterView(QWidget *parent) : PresentView(parent)
{
    setObjectName(QStringLiteral("HotelFilterView"));
    const RQFilterPanelFrame frame = RQFilterPanelFrame::build(
        this,
        {QStringLiteral("hotelFilterCancelButton"), QStringLiteral("hotelFilterClearButton"),
         QStringLiteral("hotelFilterConfirmButton"), QStringLiteral("hotelFilterLeftList"), QStringLiteral("hotelFilterRightList")},
        QStringLiteral("QListWidget { background: #eeeeee; border: none; font-size: 17px; color: #6b6b6b; }"
                       "QListWidget::item { height: 50px; border-bottom: 1px solid #e5e5e5; }"
                       "QListWidget::item:selected { background: white; color: #202020; }"));
    m_cancelButton = frame.bar->cancelButton();
    m_clearButton = frame.bar->resetButton();
    QPushButton *confirm = frame.bar->confirmButton();
    m_leftTableView = frame.leftList;
    m_rightTableView = frame.rightList;
    m_leftTableView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    connect(m_cancelButton, &QPushButton::clicked, this, [this] { cancelButtonPressed(); });
    connect(m_clearButton, &QPushButton::clicked, this, [this] { clearButtonPressed(); });
    connect(confirm, &QPushButton::clicked, this, [this] { confirmButtonPressed(); });
    // itemClicked comes from the user's clicks only, so the setCurrentRow calls made in this class
    // do not lead back into selectGroup. The item is turned into a row number first, because the
    // reload that follows deletes the items.
    connect(m_leftTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectGroup(m_leftTableView->row(item)); });
    connect(m_rightTableView, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) { selectOption(m_rightTableView->row(item)); });
}

void HotelFilterView::showWithHotelFilterInfo(HotelFilterInfo *info)
{
    m_filerInfo = info;
    // The group last used is kept in the data. If that was the distance group and location is off,
    // the panel opens on the business areas, since selectGroup would not let the user enter the
    // distance group either.
    if (m_filerInfo && m_filerInfo->leftSelectIndex == HotelFilterInfo::Distances
        && m_filerInfo->distanceServiceStatu == HotelFilterInfo::LocationOff)
        m_filerInfo->leftSelectIndex = HotelFilterInfo::BusinessAreas;
    reloadLists();
    show();
}

// Without filter data both lists are left empty.
void HotelFilterView::reloadLists()
{
    m_leftTableView->clear();
    m_rightTableView->clear();
    if (!m_filerInfo)
        return;
    // A row number is used directly as leftSelectIndex, so this order must match the group values
    // of HotelFilterInfo. The distance group comes last, so leaving it out does not shift the
    // others.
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
        // Options not chosen get blanks in place of the tick, to keep the names roughly in line.
        auto *item = new QListWidgetItem((chosen ? QStringLiteral("✓ ") : QStringLiteral("    ")) + names.at(row));
        item->setData(Qt::UserRole, chosen);
        item->setForeground(chosen ? tint : QColor(0x20, 0x20, 0x20));
        m_rightTableView->addItem(item);
    }
}

// Shows another group's options. Rows outside the list are ignored.
void HotelFilterView::selectGroup(int row)
{
    if (!m_filerInfo || row < 0 || row >= m_leftTableView->count())
        return;
    if (row == HotelFilterInfo::Distances && m_filerInfo->distanceServiceStatu == HotelFilterInfo::LocationOff) {
        // The click has already moved the highlight to the distance row. The group in the data is
        // unchanged, so the highlight is put back to it before the location settings are offered;
        // the panel closes only if they were opened.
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

// The filter data decides what a click does to the selection. Reloading afterwards shows its
// result, so no tick is set here by hand.
void HotelFilterView::selectOption(int row)
{
    if (!m_filerInfo)
        return;
    m_filerInfo->doSelectWithSelectIndex(row);
    reloadLists();
}

// Clears the data at once but leaves the panel open and does not call the delegate.
void HotelFilterView::clearButtonPressed()
{
    if (!m_filerInfo)
        return;
    m_filerInfo->clearSlected();
    reloadLists();
}

void HotelFilterView::confirmButtonPressed()
{
    // Called before the panel is dismissed; with no delegate set, confirming just closes it.
    if (m_delegate)
        m_delegate();
    disMiss();
}

void HotelFilterView::cancelButtonPressed()
{
    disMiss();
}
