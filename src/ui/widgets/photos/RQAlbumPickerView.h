#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;
class RQFolderListView;
class RQAlbumGridView;
class QScrollArea;
class QVBoxLayout;
class RQAlbumPickerModel;
class RQBaseButton;
class RQNavigationBar;
class RQNavigationItem;

// The album screen where pictures are chosen, laid over the whole window like a screen shown
// from below: a bar with the group's title, "相册" (the picture folders) and "取消"; the grid of
// the group's pictures newest first; a bottom bar with "其他位置…" (the folders of this machine,
// listed over the album; a folder's pictures join the album as a group) and "完成(n)". finished() hands the chosen files back (nothing on "取消").
class RQAlbumPickerView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString OtherPlacesTitle = QStringLiteral("其他位置…");
    static inline const QString CancelTitle = QStringLiteral("取消");
    static inline const QString GroupsTitle = QStringLiteral("相册");
    static inline const QString BackTitle = QStringLiteral("返回");
    static inline const QString EmptyText = QStringLiteral("没有找到图片");

    explicit RQAlbumPickerView(int maximum, QWidget *parent = nullptr);

    RQAlbumPickerModel *model() const { return m_model; }
    RQAlbumGridView *gridView() const { return m_grid; }
    QScrollArea *gridScrollArea() const { return m_gridArea; }
    QScrollArea *groupsView() const { return m_groupsArea; }
    RQNavigationBar *navigationBar() const { return m_bar; }
    RQBaseButton *doneButton() const { return m_doneButton; }
    RQBaseButton *otherPlacesButton() const { return m_otherButton; }
    RQBaseButton *groupsButton() const { return m_groupsButton; }
    RQBaseButton *cancelButton() const { return m_cancelButton; }
    QLabel *emptyLabel() const { return m_emptyLabel; }
    // The row of a picture folder in the folder list (index into the model's groups).
    QWidget *groupRow(int index) const;

    // Scrolls the picture at the index into sight.
    void ensureTileVisible(int index);
    void showGroups(bool shown);
    void finish(const QStringList &files);
    void cancel() { finish({}); }
    // The folder list for pictures elsewhere, where the user last left it (first: the home
    // folder); a folder's pictures chosen there show in the grid.
    void chooseElsewhere();
    // The folder list, once "其他位置…" opened it.
    RQFolderListView *folderList() const { return m_folderList; }

signals:
    void finished(const QStringList &files);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutViews();
    void rebuildGroups();
    void updateBars();

    RQAlbumPickerModel *m_model = nullptr;
    RQNavigationBar *m_bar = nullptr;
    RQNavigationItem *m_item = nullptr;
    RQBaseButton *m_groupsButton = nullptr;
    RQBaseButton *m_cancelButton = nullptr;
    QScrollArea *m_gridArea = nullptr;
    RQAlbumGridView *m_grid = nullptr;
    QScrollArea *m_groupsArea = nullptr;
    QVBoxLayout *m_groupsLayout = nullptr;
    QList<QWidget *> m_groupRows;
    QWidget *m_bottomBar = nullptr;
    RQBaseButton *m_otherButton = nullptr;
    RQBaseButton *m_doneButton = nullptr;
    QLabel *m_emptyLabel = nullptr;
    RQFolderListView *m_folderList = nullptr;
    bool m_finished = false;
};
