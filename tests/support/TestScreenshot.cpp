#include "TestScreenshot.h"

#include "RQPhoneStyle.h"
#include "TestDesktopPieces.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace tvx::test {

QString screenshotDir()
{
    QString dir = qEnvironmentVariable("TVX_SCREENSHOT_DIR");
    if (dir.isEmpty())
        dir = QStringLiteral(TVX_BINARY_DIR "/screenshots");
    QDir().mkpath(dir);
    return dir;
}

void saveScreenshot(QWidget *window, const QImage &shot, const QString &fileName)
{
    if (window) {
        for (const QString &piece : desktopPieces(window->window()))
            ADD_FAILURE() << fileName.toStdString() << " shows a desktop piece: " << piece.toStdString();
    }
    EXPECT_TRUE(shot.save(screenshotDir() + QLatin1Char('/') + fileName)) << fileName.toStdString();
}

void saveScreenshot(QWidget *widget, const QString &fileName)
{
    ASSERT_TRUE(widget) << fileName.toStdString();
    // A picture of the screen at rest: a scroll indicator the test's own drag brought up goes
    // first (one that stays is a desktop piece, which the picture then shows).
    (void)QTest::qWaitFor([window = QPointer<QWidget>(widget->window())] {
        if (!window)
            return true;
        const QList<QScrollBar *> bars = window->findChildren<QScrollBar *>();
        return std::none_of(bars.begin(), bars.end(), [](const QScrollBar *bar) { return RQPhoneStyle::isIndicatorShown(bar); });
    }, RQPhoneStyle::kShownMs + 1000);
    saveScreenshot(widget, widget->grab().toImage(), fileName);
}

} // namespace tvx::test
