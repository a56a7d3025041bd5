#include "RQAlbumFileChooser.h"

#include "RQNotificationCenter.h"
#include "RQPhotoFileDialog.h"

#include <QFileDialog>
#include <QPointer>

QStringList RQAlbumFileChooser::chooseImages(QWidget *parent, bool several, const QString &dialogName)
{
    QPointer<QFileDialog> dialog = RQPhotoFileDialog::makeDialog(parent, several);
    if (!dialogName.isEmpty())
        dialog->setObjectName(dialogName);
    RQNotificationCenter::addObserver(dialog.data(), QString::fromLatin1(kNotificationKeyLoginOut),
                                      [dialog](const RQNotification &) {
                                          if (dialog)
                                              dialog->reject();
                                      });
    const bool accepted = dialog->exec() == QDialog::Accepted;
    // The parent may have gone while the dialog was open.
    if (!dialog)
        return QStringList();
    const QStringList files = accepted ? dialog->selectedFiles() : QStringList();
    delete dialog.data();
    return files;
}
