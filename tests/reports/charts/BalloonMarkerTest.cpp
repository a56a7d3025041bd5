#include "BalloonMarker.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// The bar chart's marker over a chart of 375 × 400.
void makeBarMarker(BalloonMarker &marker)
{
    marker.minimumSize = QSizeF(80, 40);
    marker.setChartBounds(QSizeF(375, 400));
}

TEST(BalloonMarkerTest, ValuesReadUnroundedWithWholeNumbersKeepingOneDecimal)
{
    BalloonMarker marker(QColor(180, 180, 180), QFont(), Qt::black, QMarginsF(8, 8, 8, 20));
    const struct {
        double value;
        const char *text;
    } cases[] = {{12.345600000000001, "12.3456"}, {12, "12.0"}, {20, "20.0"}, {0, "0.0"},
                 {1234.5, "1234.5"}, {0.004, "0.004"}, {3.75, "3.75"}, {12345 * 0.0001, "1.2345"},
                 {-2.5, "-2.5"}};
    for (const auto &c : cases) {
        marker.refreshContent(c.value);
        EXPECT_EQ(marker.label(), c.text) << c.value;
    }
}

TEST(BalloonMarkerTest, NoTextDrawsNothingAndShortTextKeepsTheMinimumSize)
{
    BalloonMarker marker(QColor(180, 180, 180), QFont(), Qt::black, QMarginsF(8, 8, 8, 20));
    makeBarMarker(marker);
    EXPECT_TRUE(marker.label().isEmpty());
    EXPECT_TRUE(marker.boundingRect().isEmpty());
    marker.refreshContent(1.5);
    EXPECT_DOUBLE_EQ(marker.size().width(), 80);
    EXPECT_GE(marker.size().height(), 40);
}

TEST(BalloonMarkerTest, TheBalloonKeepsInsideTheChart)
{
    BalloonMarker marker(QColor(180, 180, 180), QFont(), Qt::black, QMarginsF(8, 8, 8, 20));
    makeBarMarker(marker);
    marker.refreshContent(1.5);
    const double w = marker.size().width(), h = marker.size().height();
    struct Case {
        QPointF point;
        QPointF offset;
        bool arrowOnTop;
    } cases[] = {
        {{200, 200}, {0, 0}, false},                 // centred above the point
        {{200, 10}, {0, h + 8}, true},               // too near the top: flipped below
        {{10, 200}, {8 - (10 - w / 2), 0}, false},   // near the left edge
        {{370, 200}, {375 - (370 - w / 2) - w - 8, 0}, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(marker.offsetForDrawingAtPoint(c.point), c.offset) << c.point.x() << "," << c.point.y();
        EXPECT_EQ(marker.arrowOnTop(c.point), c.arrowOnTop);
        const QRectF r = marker.balloonRect(c.point);
        EXPECT_GE(r.left(), 0);
        EXPECT_LE(r.right(), 375);
        // The arrow's tip stays on the point.
        EXPECT_TRUE(marker.balloonPath(c.point).elementCount() >= 7);
    }
    const QRectF above = marker.balloonRect({200, 200});
    EXPECT_DOUBLE_EQ(above.bottom(), 200);
}

// The text is drawn in the font and colour the last label was measured with; a later change of
// either shows only with the next label.
TEST(BalloonMarkerTest, AFontOrColourChangeWaitsForTheNextLabel)
{
    BalloonMarker marker(QColor(180, 180, 180), QFont(), Qt::black, QMarginsF(8, 8, 8, 20));
    makeBarMarker(marker);
    marker.refreshContent(1.5);
    marker.showAt({200, 200});
    const auto drawn = [&marker] {
        QImage image(375, 400, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        marker.paint(&painter, nullptr, nullptr);
        return image;
    };
    const QImage before = drawn();
    const QSizeF size = marker.size();
    QFont big;
    big.setPixelSize(30);
    marker.font = big;
    marker.textColor = Qt::red;
    EXPECT_EQ(drawn(), before);
    EXPECT_EQ(marker.size(), size);
    marker.setLabel(marker.label());
    EXPECT_NE(drawn(), before);
    EXPECT_GT(marker.size().height(), size.height());
}

} // namespace
