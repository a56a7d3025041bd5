/*
 * Holds the caller in a nested event loop while the album screen lies over its window, then
 * returns the pictures picked. The album's finished signal brings the list and ends the wait; its
 * destruction ends the wait with the list still empty. A login-out notification asks the album to
 * cancel.
 */
#include "RQAlbumFileChooser.h"

#include "RQAlbumPickerModel.h"
#include "RQAlbumPickerView.h"
#include "RQNotificationCenter.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>

namespace {

// Keeps the album screen over the whole window while the window changes size.
class AlbumWindowFollower : public QObject
{
public:
    AlbumWindowFollower(QWidget *window, QWidget *album)
        : QObject(album)
        , m_album(album)
    {
        // The follower is a child of the album, so it goes with the album and Qt then drops the
        // filter from the window.
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && m_album)
            m_album->setGeometry(static_cast<QWidget *>(watched)->rect());
        return false;
    }

private:
    QPointer<QWidget> m_album;
};

} // namespace

QStringList RQAlbumFileChooser::chooseImages(QWidget *parent, int maximum, const QString &screenName)
{
    QWidget *window = parent ? parent->window() : QApplication::activeWindow();
    QPointer<RQAlbumPickerView> album = new RQAlbumPickerView(maximum, window);
    if (!screenName.isEmpty())
        album->setObjectName(screenName);
    if (window) {
        album->setGeometry(window->rect());
        new AlbumWindowFollower(window, album);
    } else {
        album->resize(375, 667);
    }
    QEventLoop loop;
    QStringList files;
    // The loop is the receiver, so the connection ends with it and the references to these locals
    // are not used after the return.
    QObject::connect(album, &RQAlbumPickerView::finished, &loop, [&files, &loop](const QStringList &chosen) {
        files = chosen;
        loop.quit();
    });
    // The window (and the album with it) may go while the album is open.
    QObject::connect(album, &QObject::destroyed, &loop, &QEventLoop::quit);
    RQNotificationCenter::addObserver(album.data(), QString::fromLatin1(kNotificationKeyLoginOut),
                                      [album](const RQNotification &) {
                                          if (album)
                                              album->cancel();
                                      });
    album->show();
    album->raise();
    album->model()->load();
    loop.exec();
    // Null here when the window took the album with it during the wait.
    if (album)
        album->deleteLater();
    return files;
}
