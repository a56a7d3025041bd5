#pragma once

#include <QStringList>

class QWidget;

// Where every signed-in screen chooses pictures: the album screen laid over the window, which
// the call waits for. It closes with nothing chosen when the user is signed out meanwhile (by
// the server or another device), so no picture is taken for a user who is gone.
class RQAlbumFileChooser
{
public:
    // The chosen pictures (at most `maximum`, in the order tapped); nothing when cancelled or
    // signed out. The album screen gets the name when one is given.
    static QStringList chooseImages(QWidget *parent, int maximum, const QString &screenName = QString());
};
