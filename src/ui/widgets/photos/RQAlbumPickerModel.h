#pragma once

#include "RQPhotoAlbum.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// What the album screen shows and what the user chose: the user's picture folders (with "所有照片",
// every picture newest first, ahead of them), the group on show, and the chosen pictures in the
// order they were tapped, at most the caller's maximum.
class RQAlbumPickerModel : public QObject
{
    Q_OBJECT
public:
    static inline const QString AllPicturesTitle = QStringLiteral("所有照片");

    explicit RQAlbumPickerModel(int maximum, QObject *parent = nullptr);

    int maximum() const { return m_maximum; }
    // Reads the folders on the thread pool; loaded() follows on the GUI thread.
    void load();
    bool isLoaded() const { return m_loaded; }

    // "所有照片" first, then the folders.
    QList<RQPhotoAlbum::Group> groups() const { return m_groups; }
    int currentGroup() const { return m_current; }
    void setCurrentGroup(int index);
    QString currentTitle() const;
    QList<RQPhotoAsset> shownAssets() const;
    // Shows a folder the user found in "其他位置…": its pictures become a group of their own
    // (the same folder again replaces its group) and the group on show.
    void showFolder(const QString &title, const QString &folderPath, const QList<RQPhotoAsset> &pictures);

    QStringList selectedFiles() const { return m_selected; }
    // 1 for the first picture chosen, 2 for the next...; 0 when not chosen.
    int selectionNumber(const QString &file) const { return int(m_selected.indexOf(file)) + 1; }
    // Chooses or unchooses the picture. With a maximum of one a new choice replaces the old;
    // otherwise a choice beyond the maximum is refused (false) and nothing changes.
    bool toggle(const QString &file);
    // What the user is told when a choice is refused.
    QString limitText() const;

signals:
    void loaded();
    void groupChanged();
    void groupsChanged();
    void selectionChanged();

private:
    int m_maximum = 1;
    bool m_loaded = false;
    QList<RQPhotoAlbum::Group> m_groups;
    int m_current = 0;
    QStringList m_selected;
};
