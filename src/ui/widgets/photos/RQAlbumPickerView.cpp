/*
 * Builds the album screen and keeps it in step with the model it owns. Taps on group rows, the
 * folder list and the bars go to the model or to showGroups(), and the model's signals come back
 * to rebuild the rows, reload the grid and refresh the bars. updateBars() is the common end of
 * these paths: it derives titles, button state and the empty label from the model and then lays
 * the views out again. Both a choice and a cancel leave through finish(), which works once per
 * view.
 */
#include "RQAlbumPickerView.h"

#include "RQAlbumGridView.h"
#include "RQAlbumPickerModel.h"
#include "RQBarButtonFactory.h"
#include "RQBarButtonItem.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFolderListView.h"
#include "RQFont.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQProgressHUB.h"
#include "RQStatusBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {
constexpr int kAlbumBottomBarHeight = 50;
constexpr int kAlbumGroupRowHeight = 70;

// Scroll bars are hidden, but their values still drive the scrolling, which is how a change of
// group returns the grid to the top. The content keeps its own size here, as the grid needs; the
// group list turns resizing back on so that its rows fill the width.
QScrollArea *albumScrollArea(QWidget *parent, const QString &name)
{
    auto *area = new QScrollArea(parent);
    area->setObjectName(name);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidgetResizable(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));
    return area;
}
} // namespace

RQAlbumPickerView::RQAlbumPickerView(int maximum, QWidget *parent)
    : QWidget(parent)
    , m_model(new RQAlbumPickerModel(maximum, this))
{
    setObjectName(QStringLiteral("albumPicker"));
    // Qt no longer clears the background with this attribute, so paintEvent() has to fill the
    // whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_bar = new RQNavigationBar(this);
    m_bar->setObjectName(QStringLiteral("albumNavigationBar"));
    m_bar->setBarTintColor(RQColor::importantBlueColor());
    m_bar->setTitleTextColor(Qt::white);
    // The title as every screen's bar draws it.
    m_bar->setTitleFont(RQFont::systemFontOfSize(16));
    m_item = new RQNavigationItem(this);
    m_item->setTitle(RQAlbumPickerModel::AllPicturesTitle);
    // The button is a toggle: it opens the group list when that is hidden and goes back to the
    // grid when it shows. The lambda reads m_groupsArea at the click, so it may be created further
    // down.
    m_groupsButton = RQBarButtonFactory::barButtonWhiteTextWithTarget(this, [this] { showGroups(!m_groupsArea->isVisible()); }, GroupsTitle);
    m_groupsButton->setObjectName(QStringLiteral("albumGroupsButton"));
    m_cancelButton = RQBarButtonFactory::barButtonWhiteTextWithTarget(this, [this] { cancel(); }, CancelTitle);
    m_cancelButton->setObjectName(QStringLiteral("albumCancelButton"));
    m_item->setLeftBarButtonItem(RQBarButtonItem::itemWithCustomView(m_groupsButton, m_item));
    m_item->setRightBarButtonItem(RQBarButtonItem::itemWithCustomView(m_cancelButton, m_item));
    m_bar->setItem(m_item);

    m_gridArea = albumScrollArea(this, QStringLiteral("albumGridArea"));
    m_grid = new RQAlbumGridView(m_model, m_gridArea->viewport());
    m_gridArea->setWidget(m_grid);
    connect(m_grid, &RQAlbumGridView::refused, this, [this] { RQProgressHUB::showWithText(m_model->limitText()); });

    m_emptyLabel = new QLabel(EmptyText, this);
    m_emptyLabel->setObjectName(QStringLiteral("albumEmptyLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setFont(RQFont::UIFontOfSize(15));
    m_emptyLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    m_emptyLabel->hide();

    m_groupsArea = albumScrollArea(this, QStringLiteral("albumGroups"));
    m_groupsArea->setWidgetResizable(true);
    auto *groupsContent = new QWidget;
    groupsContent->setStyleSheet(QStringLiteral("background: white;"));
    m_groupsLayout = new QVBoxLayout(groupsContent);
    m_groupsLayout->setContentsMargins(0, 0, 0, 0);
    m_groupsLayout->setSpacing(0);
    m_groupsArea->setWidget(groupsContent);
    m_groupsArea->hide();

    m_bottomBar = new QWidget(this);
    m_bottomBar->setObjectName(QStringLiteral("albumBottomBar"));
    m_bottomBar->setAttribute(Qt::WA_StyledBackground);
    m_bottomBar->setStyleSheet(QStringLiteral("#albumBottomBar { background: #f7f7f7; border-top: 1px solid #dddddd; }"));
    m_otherButton = new RQBaseButton(m_bottomBar);
    m_otherButton->setObjectName(QStringLiteral("albumOtherPlaces"));
    m_otherButton->setTitle(OtherPlacesTitle);
    m_otherButton->setTitleFont(RQFont::UIFontOfSize(15));
    m_otherButton->setTitleColor(RQColor::importantBlueColor());
    connect(m_otherButton, &QAbstractButton::clicked, this, &RQAlbumPickerView::chooseElsewhere);
    m_doneButton = new RQBaseButton(m_bottomBar);
    m_doneButton->setObjectName(QStringLiteral("albumDoneButton"));
    m_doneButton->setTitleFont(RQFont::UIFontOfSize(15));
    m_doneButton->setTitleColor(Qt::white);
    m_doneButton->setCornerRadius(4);
    connect(m_doneButton, &QAbstractButton::clicked, this, [this] {
        // An empty list from finish() means cancelled, so a press with nothing chosen must not get
        // through as a result.
        if (!m_model->selectedFiles().isEmpty())
            finish(m_model->selectedFiles());
    });

    // Fresh groups need all three steps: new rows for the list, new tiles for the grid, and the
    // title and empty label, which depend on isLoaded().
    connect(m_model, &RQAlbumPickerModel::loaded, this, [this] {
        rebuildGroups();
        m_grid->reload();
        updateBars();
    });
    connect(m_model, &RQAlbumPickerModel::groupChanged, this, [this] {
        // The scroll position belongs to the group shown before; the new one starts at its first
        // picture.
        m_gridArea->verticalScrollBar()->setValue(0);
        m_grid->reload();
        updateBars();
    });
    connect(m_model, &RQAlbumPickerModel::groupsChanged, this, &RQAlbumPickerView::rebuildGroups);
    connect(m_model, &RQAlbumPickerModel::selectionChanged, this, &RQAlbumPickerView::updateBars);
    // Comes last because updateBars() and the layout it runs touch the bars, both scroll areas and
    // the buttons, which must exist by now.
    updateBars();
}

// Gives null for an index outside the rows, which is also the answer before the first
// rebuildGroups().
QWidget *RQAlbumPickerView::groupRow(int index) const
{
    return index >= 0 && index < m_groupRows.size() ? m_groupRows.at(index) : nullptr;
}

void RQAlbumPickerView::rebuildGroups()
{
    // The rows are deleted first, then the loop clears what is left in the layout. Without it the
    // stretch from the last run would stay, and new rows would land below it.
    qDeleteAll(m_groupRows);
    m_groupRows.clear();
    while (QLayoutItem *item = m_groupsLayout->takeAt(0))
        delete item;
    const QList<RQPhotoAlbum::Group> groups = m_model->groups();
    for (int index = 0; index < groups.size(); ++index) {
        const RQPhotoAlbum::Group &group = groups.at(index);
        auto *row = new RQBaseButton;
        row->setObjectName(QStringLiteral("albumGroup%1").arg(index));
        row->setFixedHeight(kAlbumGroupRowHeight);
        row->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
        row->setContentEdgeInsets(RQEdgeInsets{0, 15, 0, 15});
        row->setTitleFont(RQFont::UIFontOfSize(16));
        row->setTitleColor(RQColor::importantBlackColor());
        row->setTitle(QStringLiteral("%1  (%2)").arg(group.name).arg(group.assets.size()));
        row->setBorderColor(QColor(0xee, 0xee, 0xee));
        // The captured index stays right because a change to the list of groups rebuilds every
        // row. setCurrentGroup() emits groupChanged() and not groupsChanged(), so a row is not
        // deleted inside its own click. Tapping the group already on show changes nothing in the
        // model but still closes the list.
        connect(row, &QAbstractButton::clicked, this, [this, index] {
            m_model->setCurrentGroup(index);
            showGroups(false);
        });
        m_groupsLayout->addWidget(row);
        m_groupRows.append(row);
    }
    // Takes up the spare height, so that a few rows stay together at the top.
    m_groupsLayout->addStretch(1);
}

void RQAlbumPickerView::updateBars()
{
    const int count = int(m_model->selectedFiles().size());
    m_doneButton->setTitle(count > 0 ? QStringLiteral("完成(%1)").arg(count) : QStringLiteral("完成"));
    m_doneButton->setEnabled(count > 0);
    m_doneButton->setFillColor(count > 0 ? RQColor::importantBlueColor() : QColor(0xbb, 0xdd, 0xf5));
    // While the group list is open the bar carries the list's title, not that of the group behind
    // it.
    m_item->setTitle(m_groupsArea->isVisible() ? GroupsTitle : m_model->currentTitle());
    // Needs isLoaded(), or the screen would say that there are no pictures while the folders are
    // still being read.
    m_emptyLabel->setVisible(m_model->isLoaded() && m_model->shownAssets().isEmpty() && !m_groupsArea->isVisible());
    // The count changes the width of the done button, and the group list decides whether the
    // bottom bar shows, so both need a new layout.
    layoutViews();
}

void RQAlbumPickerView::showGroups(bool shown)
{
    m_groupsArea->setVisible(shown);
    m_gridArea->setVisible(!shown);
    m_groupsButton->setTitle(shown ? BackTitle : GroupsTitle);
    // The back and groups titles may differ in width, so the button is sized again after its title
    // changes.
    RQBarButtonFactory::sizeTextBarButton(m_groupsButton);
    m_groupsArea->raise();
    // Runs after the visibility has been switched, since the title, the empty label and the bottom
    // bar all read it from m_groupsArea.
    updateBars();
}

void RQAlbumPickerView::ensureTileVisible(int index)
{
    const QRect tile = m_grid->tileRect(index);
    // Aims at the tile's centre with a margin of half its height plus the gutter, so the whole
    // tile comes into sight and not just its middle. For a tile 100 high the margin is 50 plus the
    // gutter above and below the centre.
    m_gridArea->ensureVisible(tile.center().x(), tile.center().y(), 0, tile.height() / 2 + RQAlbumGridView::kGutter);
}

void RQAlbumPickerView::finish(const QStringList &files)
{
    // m_finished is set before the signal and never cleared, so a second tap, or a cancel from a
    // slot of finished(), cannot report twice. A view therefore serves one choice.
    if (m_finished)
        return;
    m_finished = true;
    hide();
    emit finished(files);
}

void RQAlbumPickerView::chooseElsewhere()
{
    if (m_finished)
        return;
    // Built at the first use and then kept. openFolder() runs only here, so later visits find the
    // list at the folder where it was left.
    if (!m_folderList) {
        m_folderList = new RQFolderListView(this);
        connect(m_folderList, &RQFolderListView::cancelled, m_folderList, &QWidget::hide);
        connect(m_folderList, &RQFolderListView::picturesChosen, this, [this](const RQPhotoAlbum::Folder &folder) {
            m_folderList->hide();
            // The grid comes back before the model changes. showFolder() then emits
            // groupsChanged() for the rows and groupChanged() for the grid and title.
            showGroups(false);
            m_model->showFolder(folder.title, folder.path, folder.pictures);
        });
        m_folderList->openFolder(RQPhotoAlbum::startFolder());
    }
    m_folderList->setGeometry(rect());
    m_folderList->show();
    m_folderList->raise();
}

void RQAlbumPickerView::layoutViews()
{
    const int top = RQStatusBar::height() + RQStatusBar::kNavigationBarHeight;
    m_bar->setGeometry(0, RQStatusBar::height(), width(), RQStatusBar::kNavigationBarHeight);
    m_bottomBar->setGeometry(0, height() - kAlbumBottomBarHeight, width(), kAlbumBottomBarHeight);
    m_bottomBar->setVisible(!m_groupsArea->isVisible());
    // The grid gets the bottom bar's 50 pixels when that bar is hidden; the group list below takes
    // the full height in any case.
    const QRect content(0, top, width(), height() - top - (m_bottomBar->isVisible() ? kAlbumBottomBarHeight : 0));
    m_gridArea->setGeometry(content);
    m_groupsArea->setGeometry(0, top, width(), height() - top);
    m_emptyLabel->setGeometry(content);
    m_emptyLabel->raise();
    const int buttonHeight = 32;
    const int y = (kAlbumBottomBarHeight - buttonHeight) / 2;
    const int otherWidth = m_otherButton->fontMetrics().horizontalAdvance(OtherPlacesTitle) + 24;
    m_otherButton->setGeometry(4, y, otherWidth, buttonHeight);
    // Measures the current title, so the button grows with the count, but never under 64: a text
    // 30 wide gives 54 and is raised to 64, one 50 wide gives 74. The right edge stays 12 from the
    // side.
    const int doneWidth = qMax(64, QFontMetrics(RQFont::UIFontOfSize(15)).horizontalAdvance(m_doneButton->currentTitle()) + 24);
    m_doneButton->setGeometry(width() - doneWidth - 12, y, doneWidth, buttonHeight);
    // The tiles are arranged again only if the viewport's width no longer fits the grid; a mere
    // change of title or selection skips this.
    if (m_grid->width() != m_gridArea->viewport()->width())
        m_grid->reload();
}

void RQAlbumPickerView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The folder list lies over the whole picker but is in no layout, so it has to follow the size
    // by hand.
    if (m_folderList)
        m_folderList->setGeometry(rect());
    layoutViews();
    m_grid->reload();
}

void RQAlbumPickerView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The status bar above the navigation bar in the bar's colour, as the screens show it.
    painter.fillRect(QRect(0, 0, width(), RQStatusBar::height()), RQColor::importantBlueColor());
}

#include "moc_RQAlbumPickerView.cpp"
