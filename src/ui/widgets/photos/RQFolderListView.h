#pragma once

#include "RQPhotoAlbum.h"

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;
class RQBaseButton;
class RQNavigationBar;
class RQNavigationItem;

// The album's "其他位置…": the folders of this machine listed as a phone lists them, laid over
// the album. A bar with the folder's name (never its path), "上一级" and "取消"; a row for the
// folder's own pictures when it holds any, then a row per subfolder. A subfolder's row goes into
// it; the pictures row hands the folder to the album, which shows its pictures in its grid.
class RQFolderListView : public QWidget
{
    Q_OBJECT
public:
    static inline const QString UpTitle = QStringLiteral("上一级");
    static inline const QString CancelTitle = QStringLiteral("取消");
    static inline const QString EmptyText = QStringLiteral("这里没有图片或文件夹");
    static constexpr int kRowHeight = 56;

    explicit RQFolderListView(QWidget *parent = nullptr);

    // Reads the folder (on the thread pool) and lists it once read.
    void openFolder(const QString &path);
    bool isLoaded() const { return m_loaded; }
    const RQPhotoAlbum::Folder &folder() const { return m_folder; }
    // "本文件夹的图片（n）" for a folder holding n pictures.
    static QString picturesRowTitle(int count);

    RQNavigationBar *navigationBar() const { return m_bar; }
    RQBaseButton *upButton() const { return m_upButton; }
    RQBaseButton *cancelButton() const { return m_cancelButton; }
    // The row of the folder's pictures; null when it holds none.
    RQBaseButton *picturesRow() const { return m_picturesRow; }
    QList<RQBaseButton *> folderRows() const { return m_folderRows; }
    QLabel *emptyLabel() const { return m_emptyLabel; }

signals:
    void picturesChosen(const RQPhotoAlbum::Folder &folder);
    void cancelled();
    void loaded();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void list(const RQPhotoAlbum::Folder &folder);
    RQBaseButton *addRow(const QString &title, bool chevron);
    void layoutViews();

    RQNavigationBar *m_bar = nullptr;
    RQNavigationItem *m_item = nullptr;
    RQBaseButton *m_upButton = nullptr;
    RQBaseButton *m_cancelButton = nullptr;
    QScrollArea *m_area = nullptr;
    QVBoxLayout *m_rows = nullptr;
    RQBaseButton *m_picturesRow = nullptr;
    QList<RQBaseButton *> m_folderRows;
    QLabel *m_emptyLabel = nullptr;
    RQPhotoAlbum::Folder m_folder;
    QString m_pending;
    bool m_loaded = false;
};
