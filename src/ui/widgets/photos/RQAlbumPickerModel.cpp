/*
 * Keeps the picker's groups, the index of the one on show and the list of chosen files, and tells
 * the view of changes by signals. load() replaces the groups once the folders are read,
 * showFolder() adds or replaces one, and the getters read the group m_current points at. The
 * selection is a separate list of file names, so a change of group leaves it alone.
 */
#include "RQAlbumPickerModel.h"

RQAlbumPickerModel::RQAlbumPickerModel(int maximum, QObject *parent)
    : QObject(parent)
    , m_maximum(qMax(1, maximum))
{
}

void RQAlbumPickerModel::load()
{
    RQPhotoAlbum::pictureGroups(this, [this](const QList<RQPhotoAlbum::Group> &groups, const QList<RQPhotoAsset> &newest) {
        m_groups.clear();
        // All pictures must stay at index 0: showFolder() starts its search at 1 to spare it.
        m_groups.append({AllPicturesTitle, RQPhotoAlbum::picturesFolder(), newest});
        m_groups.append(groups);
        m_current = 0;
        m_loaded = true;
        emit loaded();
    });
}

void RQAlbumPickerModel::setCurrentGroup(int index)
{
    if (index < 0 || index >= m_groups.size() || index == m_current)
        return;
    m_current = index;
    emit groupChanged();
}

void RQAlbumPickerModel::showFolder(const QString &title, const QString &folderPath, const QList<RQPhotoAsset> &pictures)
{
    const RQPhotoAlbum::Group group{title, folderPath, pictures};
    int index = -1;
    // "所有照片" (the first group) names the pictures folder too; it stays as it is.
    for (int i = 1; i < m_groups.size(); ++i) {
        if (m_groups.at(i).folderPath == folderPath)
            index = i;
    }
    if (index < 0) {
        m_groups.append(group);
        index = int(m_groups.size()) - 1;
    } else {
        m_groups[index] = group;
    }
    m_current = index;
    emit groupsChanged();
    emit groupChanged();
}

QString RQAlbumPickerModel::currentTitle() const
{
    return m_groups.isEmpty() ? AllPicturesTitle : m_groups.at(m_current).name;
}

QList<RQPhotoAsset> RQAlbumPickerModel::shownAssets() const
{
    return m_groups.isEmpty() ? QList<RQPhotoAsset>() : m_groups.at(m_current).assets;
}

bool RQAlbumPickerModel::toggle(const QString &file)
{
    // removeOne() tells whether the file was chosen, so unchoosing comes before the limit check
    // and works at the maximum too. With a maximum of 3 and 3 chosen, a fourth file returns false
    // without a signal.
    if (m_selected.removeOne(file)) {
        emit selectionChanged();
        return true;
    }
    if (m_maximum == 1) {
        m_selected = {file};
    } else {
        if (m_selected.size() >= m_maximum)
            return false;
        m_selected.append(file);
    }
    emit selectionChanged();
    return true;
}

QString RQAlbumPickerModel::limitText() const
{
    return QStringLiteral("你最多只能选择%1张照片").arg(m_maximum);
}

#include "moc_RQAlbumPickerModel.cpp"
