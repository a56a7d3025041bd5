#include "RQBaseButton.h"
#include "RQButtonFactory.h"
#include "RQColor.h"
#include "RQFileManager.h"
#include "RQImage.h"
#include "RQScreen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <ZXing/ReadBarcode.h>
#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(ButtonFactory, ImageButtonsAndTheirFrames)
{
    std::unique_ptr<RQBaseButton> empty(RQButtonFactory::buttonWithImage(QString()));
    EXPECT_TRUE(empty->imageForState(RQBaseButton::Normal).isNull());
    EXPECT_EQ(empty->size(), QSize(44, 44));
    EXPECT_TRUE(empty->isExclusiveTouch());

    std::unique_ptr<RQBaseButton> titled(RQButtonFactory::buttonWithTitle(QStringLiteral("返回"), QStringLiteral("navBackNormal")));
    EXPECT_TRUE(titled->currentTitle().isEmpty());
    EXPECT_FALSE(titled->imageForState(RQBaseButton::Normal).isNull());

    std::unique_ptr<RQBaseButton> noFirst(RQButtonFactory::buttonWithImageAndHighlightedImage(QString(), QStringLiteral("save_pressed")));
    EXPECT_TRUE(noFirst->backgroundImageForState(RQBaseButton::Normal).isNull());
    EXPECT_TRUE(noFirst->backgroundImageForState(RQBaseButton::Highlighted).isNull());
    EXPECT_EQ(noFirst->size(), QSize(70, 30));
}

TEST(ButtonFactory, FilletAlignmentInsets)
{
    std::unique_ptr<RQBaseButton> left(RQButtonFactory::buttonWithFillet(QStringLiteral("提交"), QRectF(0, 0, 100, 40), Qt::red, 1));
    EXPECT_EQ(left->titleEdgeInsets().left, 10);
    EXPECT_EQ(left->contentHorizontalAlignment(), RQBaseButton::HorizontalAlignment::Left);
    EXPECT_EQ(left->cornerRadius(), 4);
    std::unique_ptr<RQBaseButton> right(RQButtonFactory::buttonWithFillet(QStringLiteral("提交"), QRectF(0, 0, 100, 40), Qt::red, 2));
    EXPECT_TRUE(right->titleEdgeInsets().isZero());
    EXPECT_EQ(right->titleColorForState(RQBaseButton::Highlighted), QColor(Qt::red));
}

TEST(ButtonFactory, UpImageDownTitleAddsTaggedLabel)
{
    std::unique_ptr<RQBaseButton> button(RQButtonFactory::upImageDownTitleButtonWithFrame(QRectF(0, 0, 80, 60), QStringLiteral("save_default"), QStringLiteral("保存")));
    auto *label = button->findChild<QLabel *>(QStringLiteral("downTitleLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("tag").toInt(), 9999);
    EXPECT_EQ(label->text(), QStringLiteral("保存"));
    EXPECT_EQ(label->geometry(), QRect(0, 5 + 24, 80, 20));
    EXPECT_TRUE(button->currentTitle().isEmpty());
}

TEST(ButtonTitleImage, WidthFollowsTitleAndImage)
{
    RQBaseButton button;
    button.setGeometry(10, 5, 200, 30);
    button.setTitleImage(QStringLiteral("登录"), QStringLiteral("login_default"));
    const double titleWidth = button.titleSize().width();
    EXPECT_NEAR(button.width(), titleWidth + 30, 1);
    EXPECT_EQ(button.pos(), QPoint(10, 5));
    EXPECT_EQ(button.height(), 30);
    button.setTitleImage(QStringLiteral("登录"), QString());
    EXPECT_NEAR(button.width(), titleWidth, 1);
    EXPECT_TRUE(button.imageForState(RQBaseButton::Normal).isNull());
}

struct StyleCase
{
    int style;
    double padding;
    RQEdgeInsets image;
    RQEdgeInsets title;
};

class ImageTitleStyle : public ::testing::TestWithParam<StyleCase> {};

// A 60 x 60 button whose image view is (18, 10, 24, 24) and title label (0, 34, 60, 16).
TEST_P(ImageTitleStyle, Insets)
{
    const StyleCase &c = GetParam();
    const auto insets = RQBaseButton::imageTitleStyleInsets(c.style, c.padding, QRectF(18, 10, 24, 24), QRectF(0, 34, 60, 16), QSizeF(60, 60));
    ASSERT_TRUE(insets.has_value());
    EXPECT_EQ(insets->first, c.image);
    EXPECT_EQ(insets->second, c.title);
}

INSTANTIATE_TEST_SUITE_P(Styles, ImageTitleStyle, ::testing::Values(
    StyleCase{3, 2, {-1, 0, 1, 0}, {1, 0, -1, 0}},
    StyleCase{1, 4, {0, -2, 0, 2}, {0, 2, 0, -2}},
    StyleCase{2, 4, {0, 62, 0, -62}, {0, -26, 0, 26}},
    StyleCase{9, 5, {0, 13, 0, -13}, {0, 5, 0, -5}},
    StyleCase{10, 5, {0, -13, 0, 13}, {0, -5, 0, 5}},
    StyleCase{0, 5, {}, {}}));

TEST(ImageTitleStyle, StopsWithoutTitleOrForUnknownStyles)
{
    EXPECT_FALSE(RQBaseButton::imageTitleStyleInsets(11, 2, QRectF(18, 10, 24, 24), QRectF(0, 34, 60, 16), QSizeF(60, 60)));
    EXPECT_FALSE(RQBaseButton::imageTitleStyleInsets(1, 0, QRectF(18, 10, 24, 24), QRectF(0, 34, 60, 16), QSizeF(60, 60)));
    RQBaseButton button;
    button.resize(60, 60);
    button.setImage(RQImage::pixmapNamed(QStringLiteral("save_default")));
    button.setImageEdgeInsets(RQEdgeInsets{1, 2, 3, 4});
    button.setButtonImageTitleStyle(3, 2); // no title: nothing changes
    EXPECT_EQ(button.imageEdgeInsets(), (RQEdgeInsets{1, 2, 3, 4}));
    button.setTitle(QStringLiteral("保存"));
    button.setButtonImageTitleStyle(11, 2);
    EXPECT_TRUE(button.imageEdgeInsets().isZero());
    EXPECT_TRUE(button.titleEdgeInsets().isZero());
    // Style 3 puts the image above the title, both centred.
    button.setButtonImageTitleStyle(3, 2);
    const QRectF image = button.imageRect();
    const QRectF title = button.titleRect();
    EXPECT_NEAR(image.center().x(), 30, 0.5);
    EXPECT_NEAR(title.center().x(), 30, 0.5);
    EXPECT_NEAR(title.top() - image.bottom(), 2, 0.5);
}

TEST(NamedImages, OurIconsRenderAtTheScreenScale)
{
    for (const char *name : {"navBackNormal", "navBackPress", "save_default", "save_pressed", "login_default", "login_pressed"}) {
        const QImage image = RQImage::imageNamed(QString::fromLatin1(name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.deviceIndependentSize(), QSizeF(24, 24)) << name;
        EXPECT_EQ(image.size(), QSize(48, 48)) << name;
        bool drawn = false;
        for (int y = 0; y < image.height() && !drawn; ++y)
            for (int x = 0; x < image.width() && !drawn; ++x)
                drawn = qAlpha(image.pixel(x, y)) > 0;
        EXPECT_TRUE(drawn) << name;
    }
    EXPECT_TRUE(RQImage::imageNamed(QStringLiteral("noSuchIcon")).isNull());
    EXPECT_TRUE(RQImage::pixmapNamed(QString()).isNull());
}

TEST(TextAvatar, SizesColoursAndShownText)
{
    const QImage big = RQImage::imageWithString(QStringLiteral("张三丰"));
    EXPECT_EQ(big.size(), QSize(540, 540));
    const QImage coloured = RQImage::imageWithString(QStringLiteral("李四"), 40);
    EXPECT_EQ(coloured.size(), QSize(120, 120));
    const QColor expected = RQImage::avatarColorForText(QStringLiteral("李四"));
    EXPECT_EQ(coloured.pixelColor(2, 2).rgb(), expected.rgb());
    EXPECT_EQ(RQImage::imageWithString(QStringLiteral("李四"), 40).pixelColor(2, 2), coloured.pixelColor(2, 2));
    EXPECT_TRUE(RQImage::avatarPalette().contains(expected.name().mid(1)));
    const QImage gray = RQImage::grayImageWithString(QStringLiteral("王五"), 40);
    EXPECT_EQ(gray.size(), QSize(120, 120));
    EXPECT_EQ(gray.pixelColor(2, 2).rgb(), RQColor::grayColor().rgb());
    // The text is drawn in white somewhere in the middle.
    bool white = false;
    for (int x = 30; x < 90 && !white; ++x)
        white = coloured.pixelColor(x, 60).lightness() > 240;
    EXPECT_TRUE(white);
}

TEST(DashedLine, VerticalLineRunsDownTheLeftEdge)
{
    const QImage line = RQImage::drawLineImage(QSizeF(20, 40), Qt::black, 2, false);
    EXPECT_EQ(line.size(), QSize(20, 40));
    EXPECT_GT(qAlpha(line.pixel(0, 2)), 0);   // dash
    EXPECT_EQ(qAlpha(line.pixel(0, 7)), 0);   // gap
    EXPECT_GT(qAlpha(line.pixel(0, 12)), 0);  // next dash
    EXPECT_EQ(qAlpha(line.pixel(10, 2)), 0);
}

TEST(QrCode, ScalesByWholeModulesAndDecodes)
{
    const QString text = QStringLiteral("01,10,044001900111,12345678,100.00,20261213,,A1B2");
    const QImage modules = RQImage::qrcodeModules(text);
    ASSERT_FALSE(modules.isNull());
    const int extent = modules.width();
    const QImage code = RQImage::imageNonInterpolated(modules, QSizeF(extent * 8, extent * 4));
    EXPECT_EQ(code.size(), QSize(extent * 4, extent * 4));
    EXPECT_EQ(code.format(), QImage::Format_Grayscale8);
    // Modules stay sharp: only black and white.
    for (int y = 0; y < code.height(); y += 3)
        for (int x = 0; x < code.width(); x += 3)
            EXPECT_TRUE(qGray(code.pixel(x, y)) == 0 || qGray(code.pixel(x, y)) == 255);

    const QImage image = RQImage::qrcodeWithString(text, QSizeF(300, 300));
    ZXing::ImageView view(image.constBits(), image.width(), image.height(), ZXing::ImageFormat::Lum, int(image.bytesPerLine()));
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(view, hints);
    ASSERT_TRUE(result.isValid());
    EXPECT_EQ(QString::fromStdWString(result.text()), text);
}

TEST(QrCode, VersionOneExtentFollowsTheSmallerRatio)
{
    const QImage modules = RQImage::qrcodeModules(QStringLiteral("A"));
    ASSERT_EQ(modules.size(), QSize(25, 25)); // 21 modules and a quiet zone of 2
    EXPECT_EQ(RQImage::qrcodeWithString(QStringLiteral("A"), QSizeF(200, 100)).size(), QSize(100, 100));
}

TEST(ImageFiles, ResourcePathAndDocumentsFolder)
{
    QTemporaryDir dir;
    EXPECT_TRUE(RQImage::imageForResourcePath(QStringLiteral("missing"), QStringLiteral("png"), dir.path()).isNull());
    RQImage::imageFromColor(Qt::red, QSizeF(4, 4)).save(dir.filePath(QStringLiteral("dot.png")));
    EXPECT_EQ(RQImage::imageForResourcePath(QStringLiteral("dot"), QStringLiteral("png"), dir.path()).size(), QSize(4, 4));
    const QString written = RQImage::writeToDocumentDir(RQImage::imageFromColor(Qt::blue, QSizeF(8, 8)));
    // Named by the moment to the millisecond: 17 digits.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("/[0-9]{17}\\.jpg$")).match(written).hasMatch()) << written.toStdString();
    EXPECT_EQ(QImage(written).size(), QSize(8, 8));
    // In the application's own documents folder, not in the user's shared one.
    EXPECT_EQ(QFileInfo(written).dir().canonicalPath(), QDir(RQFileManager::documentURL().toLocalFile()).canonicalPath());
    // A picture that cannot be written leaves nothing behind: no file under its name, no
    // half-written one beside it.
    QThread::msleep(2); // a name of its own (the names count milliseconds)
    const QString failed = RQImage::writeToDocumentDir(QImage());
    ASSERT_NE(failed, written);
    EXPECT_FALSE(QFile::exists(failed));
    for (const QString &name : QDir(QFileInfo(written).absolutePath()).entryList(QDir::Files))
        EXPECT_TRUE(name.endsWith(QStringLiteral(".jpg"))) << name.toStdString();
}

TEST(Snapshots, ViewAtTheScreenScaleIsOpaque)
{
    QWidget view;
    view.resize(100, 50);
    view.setAutoFillBackground(true);
    QPalette palette = view.palette();
    palette.setColor(QPalette::Window, RQColor::blueFillColor());
    view.setPalette(palette);
    const QImage image = RQImage::convertViewToImage(&view);
    EXPECT_EQ(image.size(), QSize(200, 100));
    EXPECT_FALSE(image.hasAlphaChannel());
    EXPECT_EQ(image.pixelColor(150, 80).rgb(), RQColor::blueFillColor().rgb());
    EXPECT_EQ(RQImage::imageFromView(&view).size(), QSize(100, 50));
    EXPECT_EQ(RQImage::clearImageWithSize(QSizeF(10, 10)).size(), QSize(20, 20));
}

} // namespace
