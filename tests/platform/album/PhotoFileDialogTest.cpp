/*
 * Checks that the dialog for choosing pictures fits a phone-sized window: it takes the window's
 * size, keeps its buttons inside and is drawn by Qt rather than by the platform. The flag given to
 * makeDialog decides whether several files or just one can be chosen.
 */
#include "RQPhotoFileDialog.h"
#include "TestScreenshot.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

TEST(PhotoFileDialogTest, FitsThePhoneWindowWithItsButtonsInView)
{
    QWidget window;
    window.resize(375, 667);
    window.show();
    std::unique_ptr<QFileDialog> dialog(RQPhotoFileDialog::makeDialog(&window, true));
    dialog->show();
    // Lets pending layout and resize events run, so the geometry measured below is settled.
    QCoreApplication::processEvents();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("从相册选择"));
    EXPECT_EQ(dialog->size(), window.size());
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    if (QWidget *sidebar = dialog->findChild<QWidget *>(QStringLiteral("sidebar")))
        EXPECT_FALSE(sidebar->isVisible());

    auto *buttons = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    ASSERT_TRUE(buttons);
    const QList<QAbstractButton *> shown = buttons->buttons();
    ASSERT_EQ(shown.size(), 2);
    for (QAbstractButton *button : shown) {
        // A button's position is relative to its own parent, so its corner is mapped to the dialog
        // before the two rectangles are compared.
        const QRect inDialog(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
        EXPECT_TRUE(dialog->rect().contains(inDialog)) << button->text().toStdString();
        EXPECT_GE(button->width(), button->sizeHint().width()) << "its whole caption shows";
    }
    // Nothing of the dialog reaches past the window's width.
    for (QWidget *child : dialog->findChildren<QWidget *>()) {
        if (!child->isVisible() || child->parentWidget() != dialog.get())
            continue;
        // QRect::right() is left + width - 1, so in a dialog 375 wide the last allowed column is
        // 374.
        EXPECT_LE(child->geometry().right(), dialog->width() - 1) << child->objectName().toStdString();
    }
    tvx::test::saveScreenshot(dialog.get(), QStringLiteral("photo-file-dialog.png"));
}

TEST(PhotoFileDialogTest, OneOrSeveralPictures)
{
    QWidget window;
    window.resize(375, 667);
    std::unique_ptr<QFileDialog> one(RQPhotoFileDialog::makeDialog(&window, false));
    EXPECT_EQ(one->fileMode(), QFileDialog::ExistingFile);
    EXPECT_TRUE(one->nameFilters().first().contains(QStringLiteral("*.jpg")));
}
