#pragma once

#include <QStringList>

class QFileDialog;
class QWidget;

// The album's picture chooser on this machine: Qt's own file dialog (never the desktop's), laid
// over the phone window at its size, in the application's language, listing pictures only.
class RQPhotoFileDialog
{
public:
    static inline const QString Title = QStringLiteral("从相册选择");

    // Asks for one picture (or several) and waits; nothing when the user cancels.
    static QStringList chooseImages(QWidget *parent, bool several);
    // The dialog chooseImages shows, made but not shown (its parent owns it).
    static QFileDialog *makeDialog(QWidget *parent, bool several);
};
