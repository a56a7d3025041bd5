/*
 * Builds Qt's own file dialog, strips it down to fit the phone window and runs it until the user
 * answers. makeDialog does all the setup, and chooseImages shows the result and deletes it. The
 * parts to hide or move are found by the object names Qt gives them inside the dialog.
 */
#include "RQPhotoFileDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QStandardPaths>

namespace {
// A name that is not found is passed over, leaving that part visible.
void hideChild(QWidget *dialog, const char *name)
{
    if (QWidget *child = dialog->findChild<QWidget *>(QString::fromLatin1(name)))
        child->hide();
}
} // namespace

QFileDialog *RQPhotoFileDialog::makeDialog(QWidget *parent, bool several)
{
    // Without a parent the active window is used; if there is none either, the dialog keeps its
    // own size.
    QWidget *window = parent ? parent->window() : QApplication::activeWindow();
    auto *dialog = new QFileDialog(window, Title, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                   QStringLiteral("图片 (*.jpg *.jpeg *.png *.bmp *.gif *.webp)"));
    dialog->setObjectName(QStringLiteral("photoFileDialog"));
    // The desktop's own dialog would neither fit the phone window nor follow its language.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog->setViewMode(QFileDialog::List);

    // A phone-wide dialog: no places column and no folder tools, the buttons on a row of their own.
    for (const char *name : {"sidebar", "newFolderButton", "listModeButton", "detailModeButton", "backButton",
                             "forwardButton"})
        hideChild(dialog, name);
    auto *grid = qobject_cast<QGridLayout *>(dialog->layout());
    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    if (grid && buttons) {
        grid->removeWidget(buttons);
        buttons->setOrientation(Qt::Horizontal);
        // rowCount() is one past the last row, so the buttons get a new row across all columns.
        grid->addWidget(buttons, grid->rowCount(), 0, 1, grid->columnCount());
    }
    dialog->setSizeGripEnabled(false);
    if (window) {
        // The dialog's own minimum could be larger than the phone window and would stop it from
        // shrinking.
        dialog->setMinimumSize(0, 0);
        dialog->setGeometry(window->geometry());
        dialog->setFixedSize(window->size());
    }
    return dialog;
}

QStringList RQPhotoFileDialog::chooseImages(QWidget *parent, bool several)
{
    QFileDialog *dialog = makeDialog(parent, several);
    QStringList files;
    if (dialog->exec() == QDialog::Accepted)
        files = dialog->selectedFiles();
    // The parent would otherwise keep every used dialog until it is destroyed itself; the chosen
    // files are copied out first.
    delete dialog;
    return files;
}
