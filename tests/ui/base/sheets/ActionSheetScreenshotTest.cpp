#include "TestScreenshot.h"
#include "QrnActionSheet.h"
#include "SheetTestWindow.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// Keeps a picture of the photo-source sheet over a plain screen for the documentation.
TEST(ActionSheetScreenshot, SavesThePhotoSourceSheet)
{
    SheetTestWindow host;
    QPalette palette = host.window()->palette();
    palette.setColor(QPalette::Window, Qt::white);
    host.window()->setPalette(palette);
    host.window()->setAutoFillBackground(true);
    auto *label = new QLabel(QStringLiteral("附件"), host.window());
    label->setGeometry(15, 80, 200, 30);
    label->show();
    auto *sheet = QrnActionSheet::initSheetWithTitle(QString(), 0, {QStringLiteral("拍照获取"), QStringLiteral("从相册选择")});
    sheet->setCancleTitle(QStringLiteral("关闭"));
    sheet->show();
    const QImage image = host.window()->grab().toImage();
    ASSERT_EQ(image.size(), QSize(375, 667));
    tvx::test::saveScreenshot(host.window(), image, QStringLiteral("action-sheet.png"));
    // The cancel card is white; the band between the cards is dimmed.
    EXPECT_EQ(image.pixelColor(187, 667 - 30).rgb(), QColor(Qt::white).rgb());
    EXPECT_LT(qGray(image.pixelColor(187, 667 - 49 - 9).rgb()), 200);
    sheet->dismiss();
}
