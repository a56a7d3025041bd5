/*
 * Lets the user walk through the machine's folders one level at a time. openFolder() names the
 * folder and starts the read, and list() swaps the rows when the result arrives. A tap on a
 * subfolder row or the up button leads back into openFolder(), while the pictures row hands the
 * listed folder out through picturesChosen(). m_pending is the folder last asked for and m_folder
 * the one listed; they differ while a read is under way.
 */
#include "RQFolderListView.h"

#include "RQBarButtonFactory.h"
#include "RQBarButtonItem.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQNavigationBar.h"
#include "RQNavigationItem.h"
#include "RQStatusBar.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

RQFolderListView::RQFolderListView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("albumFolderList"));
    // paintEvent() has to cover the whole rectangle, since Qt leaves the background alone with
    // this attribute.
    setAttribute(Qt::WA_OpaquePaintEvent);

    m_bar = new RQNavigationBar(this);
    m_bar->setObjectName(QStringLiteral("folderNavigationBar"));
    m_bar->setBarTintColor(RQColor::importantBlueColor());
    m_bar->setTitleTextColor(Qt::white);
    m_bar->setTitleFont(RQFont::systemFontOfSize(16));
    m_item = new RQNavigationItem(this);
    // Goes up from the folder that is listed, not from one still being read, because m_folder
    // changes only in list().
    m_upButton = RQBarButtonFactory::barButtonWhiteTextWithTarget(this, [this] {
        if (!m_folder.parentPath.isEmpty())
            openFolder(m_folder.parentPath);
    }, UpTitle);
    m_upButton->setObjectName(QStringLiteral("folderUpButton"));
    m_cancelButton = RQBarButtonFactory::barButtonWhiteTextWithTarget(this, [this] { emit cancelled(); }, CancelTitle);
    m_cancelButton->setObjectName(QStringLiteral("folderCancelButton"));
    // Hidden until list() knows whether the folder has a parent.
    m_upButton->hide();
    m_item->setLeftBarButtonItem(RQBarButtonItem::itemWithCustomView(m_upButton, m_item));
    m_item->setRightBarButtonItem(RQBarButtonItem::itemWithCustomView(m_cancelButton, m_item));
    m_bar->setItem(m_item);

    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("folderRows"));
    m_area->setFrameShape(QFrame::NoFrame);
    m_area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content follows the width of the area, so the rows stretch across it.
    m_area->setWidgetResizable(true);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("folderRowsContent"));
    content->setAttribute(Qt::WA_StyledBackground);
    content->setStyleSheet(QStringLiteral("#folderRowsContent { background: white; }"));
    m_rows = new QVBoxLayout(content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_area->setWidget(content);

    m_emptyLabel = new QLabel(EmptyText, this);
    m_emptyLabel->setObjectName(QStringLiteral("folderEmptyLabel"));
    m_emptyLabel->setAlignment(Qt::AlignCenter);
    m_emptyLabel->setFont(RQFont::UIFontOfSize(15));
    m_emptyLabel->setStyleSheet(QStringLiteral("color: #999999;"));
    m_emptyLabel->hide();
}

QString RQFolderListView::picturesRowTitle(int count)
{
    return QStringLiteral("本文件夹的图片（%1）").arg(count);
}

void RQFolderListView::openFolder(const QString &path)
{
    // Remembers the newest request. If A is opened and then B before A is read, A's result finds B
    // in m_pending and is dropped, whichever read ends first.
    m_pending = path;
    // The bar names the folder at once; its rows follow once it is read.
    m_item->setTitle(RQPhotoAlbum::folderTitle(path));
    RQPhotoAlbum::readFolder(path, this, [this, path](const RQPhotoAlbum::Folder &folder) {
        // A folder left before it was read lists nothing.
        if (path == m_pending)
            list(folder);
    });
}

// Adds a row and its hairline to the end of the layout and returns the row for the caller to name
// and connect. Both belong to the layout's content widget from then on, and list() deletes them at
// the next folder.
RQBaseButton *RQFolderListView::addRow(const QString &title, bool chevron)
{
    auto *row = new RQBaseButton;
    row->setFixedHeight(kRowHeight);
    row->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
    // The 36 on the right keeps a long title clear of the arrow, which layoutViews() places in
    // that strip.
    row->setContentEdgeInsets(RQEdgeInsets{0, 15, 0, 36});
    row->setTitleFont(RQFont::UIFontOfSize(16));
    row->setTitleColor(RQColor::importantBlackColor());
    row->setTitle(title);
    if (chevron) {
        auto *arrow = new QLabel(QStringLiteral("›"), row);
        arrow->setObjectName(QStringLiteral("folderRowArrow"));
        arrow->setFont(RQFont::UIFontOfSize(22));
        arrow->setStyleSheet(QStringLiteral("color: #c7c7cc;"));
        // Lets a tap on the arrow reach the row underneath.
        arrow->setAttribute(Qt::WA_TransparentForMouseEvents);
        arrow->setAlignment(Qt::AlignCenter);
        // Only the size matters here; the x position is set in layoutViews(), which list() calls
        // once the rows exist.
        arrow->setGeometry(0, 0, 30, kRowHeight);
    }
    m_rows->addWidget(row);
    // A hairline under the row, from the title's edge, as a phone's lists draw it.
    auto *line = new QWidget;
    line->setFixedHeight(1);
    line->setAttribute(Qt::WA_StyledBackground);
    line->setStyleSheet(QStringLiteral("background: #e5e5e5; margin-left: 15px;"));
    m_rows->addWidget(line);
    // A layout shows new children only on its next turn of the event loop; the rows are there
    // from the moment the folder is said to be loaded.
    row->show();
    line->show();
    return row;
}

void RQFolderListView::list(const RQPhotoAlbum::Folder &folder)
{
    // Kept as a copy because the pictures row reads it at the click, long after this call has
    // returned.
    m_folder = folder;
    m_loaded = true;
    m_item->setTitle(folder.title);
    // At the top of the machine there is nothing above.
    m_upButton->setVisible(!folder.parentPath.isEmpty());

    // Empties the layout of rows, hairlines and the closing stretch. The stretch has no widget,
    // and deleting null does nothing. Deleting at once, not later, also keeps old arrows out of
    // the search in layoutViews().
    while (QLayoutItem *item = m_rows->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The old rows are gone, so these pointers must be reset; the empty label below depends on
    // them as well.
    m_picturesRow = nullptr;
    m_folderRows.clear();
    if (!folder.pictures.isEmpty()) {
        m_picturesRow = addRow(picturesRowTitle(int(folder.pictures.size())), false);
        m_picturesRow->setObjectName(QStringLiteral("folderPicturesRow"));
        m_picturesRow->setTitleColor(RQColor::importantBlueColor());
        connect(m_picturesRow, &QAbstractButton::clicked, this, [this] { emit picturesChosen(m_folder); });
    }
    for (int index = 0; index < folder.subfolders.size(); ++index) {
        // A copy of its own for each row, since the lambda outlives the folder passed in.
        const QString path = folder.subfolders.at(index);
        RQBaseButton *row = addRow(RQPhotoAlbum::folderTitle(path), true);
        row->setObjectName(QStringLiteral("folderRow%1").arg(index));
        connect(row, &QAbstractButton::clicked, this, [this, path] { openFolder(path); });
        m_folderRows.append(row);
    }
    // Holds a short list at the top; it is added last so that it lies below the rows.
    m_rows->addStretch(1);
    m_area->verticalScrollBar()->setValue(0);
    // The empty text shows only when there are neither pictures nor subfolders; a folder with
    // subfolders alone still has rows to offer.
    m_emptyLabel->setVisible(!m_picturesRow && m_folderRows.isEmpty());
    layoutViews();
    // Emitted last, so a listener finds the title, rows and layout of the new folder in place.
    emit loaded();
}

void RQFolderListView::layoutViews()
{
    const int top = RQStatusBar::height() + RQStatusBar::kNavigationBarHeight;
    m_bar->setGeometry(0, RQStatusBar::height(), width(), RQStatusBar::kNavigationBarHeight);
    m_area->setGeometry(0, top, width(), height() - top);
    m_emptyLabel->setGeometry(0, top, width(), height() - top);
    m_emptyLabel->raise();
    // The arrows are children of the rows and in no layout, so they are found by name and moved by
    // hand. At a width of 360 an arrow starts at 324 and, being 30 wide, ends 6 before the edge.
    for (QLabel *arrow : findChildren<QLabel *>(QStringLiteral("folderRowArrow")))
        arrow->move(width() - 36, 0);
}

void RQFolderListView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Also needed for the arrows, whose position depends on the width.
    layoutViews();
}

void RQFolderListView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // The status bar above the navigation bar in the bar's colour, as the album shows it.
    painter.fillRect(QRect(0, 0, width(), RQStatusBar::height()), RQColor::importantBlueColor());
}

#include "moc_RQFolderListView.cpp"
