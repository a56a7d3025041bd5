#pragma once

#include <QStringList>

class QWidget;

// The album's file dialog as the signed-in screens show it: it closes with nothing chosen when
// the user is signed out meanwhile (by the server or another device), so no picture is taken
// for a user who is gone.
class RQAlbumFileChooser
{
public:
    // The chosen pictures (one at most unless several); nothing when cancelled or signed out.
    static QStringList chooseImages(QWidget *parent, bool several, const QString &dialogName = QString());
};
