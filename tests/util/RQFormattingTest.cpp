#include "RQDecimalNumber.h"
#include "RQNumber.h"
#include "RQQRCodeDecoder.h"
#include "RQString.h"

#include <QJsonValue>
#include <QPainter>
#include <QRegularExpression>
#include <QTransform>
#include <cmath>
#include <limits>
#include <gtest/gtest.h>

#define ZX_USE_UTF8 1
#include <ZXing/BitMatrix.h>
#include <ZXing/CharacterSet.h>
#include <ZXing/MultiFormatWriter.h>

TEST(RQNumberTest, AmountPattern)
{
    struct Row {
        double value;
        const char *text;
    };
    const Row rows[] = {
        {1234.5, "1,234.50"}, {0, "0.00"}, {1234567.891, "1,234,567.89"}, {100, "100.00"},
        {-1234.5, "-1,234.50"}, {999.995, "1,000.00"}, {1e15, "1,000,000,000,000,000.00"},
        // halves go away from zero, as amounts are summed (a formatter's half-to-even would not)
        {1.005, "1.01"}, {2.675, "2.68"}, {0.125, "0.13"}, {-0.125, "-0.13"}, {-0.001, "0.00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value);
        EXPECT_EQ(RQNumber::stringFromDouble(row.value), QString::fromLatin1(row.text));
        EXPECT_EQ(RQNumber::currencyFormatterToDouble(row.value), QString::fromLatin1(row.text));
        // what is shown is what is summed
        EXPECT_EQ(RQNumber::stringFromDouble(RQDecimalNumber::resultWithAmountByAdding(row.value, 0)),
                  QString::fromLatin1(row.text));
    }
}

TEST(RQNumberTest, AmountTexts)
{
    EXPECT_EQ(RQNumber::currencyFormatterToString(QStringLiteral("1,234.5")), QStringLiteral("1,234.50"));
    EXPECT_EQ(RQNumber::currencyFormatterToString(QStringLiteral("abc")), QStringLiteral("0.00"));
    EXPECT_TRUE(RQNumber::currencyFormatterToString(QString()).isNull());
    EXPECT_EQ(RQNumber::numberFormatter(QStringLiteral("12.3")), QStringLiteral("12.30"));
    EXPECT_EQ(RQNumber::numberFormatter(5), QStringLiteral("5.00"));
    EXPECT_EQ(RQNumber::numberFormatter(QVariant()), QStringLiteral("0.00"));
    EXPECT_EQ(RQNumber::number(QStringLiteral("1,234;5")), QStringLiteral("12345"));
    EXPECT_EQ(RQNumber::number(QString()), QStringLiteral(""));
    EXPECT_FALSE(RQNumber::number(QString()).isNull());
    EXPECT_EQ(RQNumber::nothingFormatterToNumber(QStringLiteral("1,234.50")), QStringLiteral("1234.5"));
    EXPECT_EQ(RQNumber::nothingFormatterToNumber(QStringLiteral("1234.50")), QStringLiteral("1234.50"));

    struct Row {
        const char *text;
        double value;
    };
    const Row rows[] = {{"12.5", 12.5}, {"  -3", -3}, {"1.", 1}, {".5", 0.5}, {"2e3x", 2000}, {"abc", 0}, {"", 0}};
    for (const Row &row : rows)
        EXPECT_EQ(RQNumber::doubleValue(QString::fromLatin1(row.text)), row.value) << row.text;
    // Whole numbers read the same way: only the digits at the start count.
    const Row integers[] = {{"2a", 2}, {" +7", 7}, {"-12.9", -12}, {"x3", 0}, {"", 0}};
    for (const Row &row : integers)
        EXPECT_EQ(RQNumber::integerValue(QString::fromLatin1(row.text)), qint64(row.value)) << row.text;
}

TEST(RQNumberTest, RoundingFormat)
{
    struct Row {
        double value;
        int afterPoint;
        const char *text;
    };
    const Row rows[] = {
        {1.25, 1, "1.3"}, {-2.5, 0, "-3"}, {2.5, 0, "3"}, {1.005, 2, "1.01"}, {12, 2, "12.00"},
        {1.0, 3, "1.000"}, {1.123456, 5, "1.12346"}, {0.00005, 4, "0.0001"},
        // other counts round there and print the double with two decimals
        {1.23456789, 7, "1.23"}, {1.005, 7, "1.00"}, {1.23456789, 6, "1.23"}, {-1, -1, "0.00"},
        {-5, -1, "-10.00"}, {149, -2, "100.00"}, {150, -2, "200.00"}, {7, -30, "0.00"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.value) + " / " + std::to_string(row.afterPoint));
        EXPECT_EQ(RQNumber::roundingFormatWithFloat(row.value, row.afterPoint), QString::fromLatin1(row.text));
    }
}

TEST(RQDecimalNumberTest, AmountArithmetic)
{
    EXPECT_EQ(RQDecimalNumber::resultWithAmountByAdding(0.1, 0.2), 0.3);
    EXPECT_EQ(RQDecimalNumber::resultWithAmountBySubtracting(1.25, 0.125), 1.13);
    EXPECT_EQ(RQDecimalNumber::resultWithAmountBySubtracting(0.125, 1.25), -1.12); // 0.13 - 1.25
    EXPECT_EQ(RQDecimalNumber::resultWithAmountByAdding(1.004, 0), 1.0);   // a is rounded first
    EXPECT_EQ(RQDecimalNumber::resultWithAmountByAdding(1.0, -0.005), 1.0); // 0.995, half away
    EXPECT_EQ(RQDecimalNumber::resultWithAmountByAdding(1e9, 0.01), 1000000000.01);
    EXPECT_EQ(RQDecimalNumber::roundedAmount(1.2345, 3), 1.235);

    struct Row {
        double a;
        double b;
        int order;
    };
    const Row rows[] = {
        {1.004, 1.0, 0}, {1.006, 1.0, 1}, {1.0, 1.006, -1}, {-0.005, 0, -1}, {0.1 + 0.2, 0.3, 0}, {2.675, 2.68, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.a) + " vs " + std::to_string(row.b));
        EXPECT_EQ(RQDecimalNumber::compareAmount(row.a, row.b), row.order);
        EXPECT_EQ(RQDecimalNumber::isSameAmount(row.a, row.b), row.order == 0);
        EXPECT_EQ(RQDecimalNumber::isAscendingAmount(row.a, row.b), row.order == -1);
        EXPECT_EQ(RQDecimalNumber::isDescendingAmount(row.a, row.b), row.order == 1);
    }
}

// Every double a reply can carry rounds to a defined figure: tiny numbers whose shortest text
// reaches far below the fixed scale, the largest double, both zeros and the non-numbers.
TEST(RQDecimalNumberTest, RoundingIsDefinedForEveryDouble)
{
    const double infinity = std::numeric_limits<double>::infinity();
    const double largest = std::numeric_limits<double>::max();
    struct Row {
        const char *name;
        double value;
        double rounded;      // roundedAmount at two places (NaN: stays NaN)
        const char *text;    // roundedText at two places; nullptr: checked below
        const char *shown;   // the grouped amount on screen
        const char *oneDigit; // roundingFormatWithFloat with one decimal
    };
    const Row rows[] = {
        {"1e-59", 1e-59, 0, "0.00", "0.00", "0.0"},
        {"-1e-59", -1e-59, 0, "0.00", "0.00", "0.0"},
        {"1.5e-58", 1.5e-58, 0, "0.00", "0.00", "0.0"},
        {"1e-38", 1e-38, 0, "0.00", "0.00", "0.0"},
        {"1e-20", 1e-20, 0, "0.00", "0.00", "0.0"},
        {"5e-324", 5e-324, 0, "0.00", "0.00", "0.0"},
        {"-5e-324", -5e-324, 0, "0.00", "0.00", "0.0"},
        {"2.2250738585072014e-308", 2.2250738585072014e-308, 0, "0.00", "0.00", "0.0"},
        {"0.005", 0.005, 0.01, "0.01", "0.01", "0.0"},
        {"-0.005", -0.005, -0.01, "-0.01", "-0.01", "0.0"},
        {"-0.05", -0.05, -0.05, "-0.05", "-0.05", "-0.1"},
        {"+0.0", 0.0, 0, "0.00", "0.00", "0.0"},
        {"-0.0", -0.0, 0, "0.00", "0.00", "0.0"},
        // the largest below the fixed range, written at its shortest decimal (…980 reads back as …984)
        {"99999999999999984", 99999999999999984.0, 99999999999999984.0, "99999999999999980.00",
         "99,999,999,999,999,980.00", "99999999999999980.0"},
        {"1e17", 1e17, 1e17, "100000000000000000.00", "100,000,000,000,000,000.00", "100000000000000000.0"},
        {"1.7976931348623157e308", largest, largest, nullptr, nullptr, nullptr},
        {"-1.7976931348623157e308", -largest, -largest, nullptr, nullptr, nullptr},
        {"NaN", std::nan(""), std::nan(""), "0.00", "0.00", "0.0"},
        {"infinity", infinity, infinity, "0.00", "0.00", "0.0"},
        {"-infinity", -infinity, -infinity, "0.00", "0.00", "0.0"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const double rounded = RQDecimalNumber::roundedAmount(row.value);
        if (std::isnan(row.rounded)) {
            EXPECT_TRUE(std::isnan(rounded));
        } else {
            EXPECT_EQ(rounded, row.rounded);
            EXPECT_FALSE(rounded == 0 && std::signbit(rounded)) << "no negative zero is handed back";
        }
        const QString text = RQDecimalNumber::roundedText(row.value);
        const QString shown = RQNumber::stringFromDouble(row.value);
        const QString oneDigit = RQNumber::roundingFormatWithFloat(row.value, 1);
        if (row.text) {
            EXPECT_EQ(text, QString::fromLatin1(row.text));
            EXPECT_EQ(shown, QString::fromLatin1(row.shown));
            EXPECT_EQ(oneDigit, QString::fromLatin1(row.oneDigit));
        } else {
            // The largest doubles are whole numbers: all 309 digits, then the decimals.
            const QString sign = row.value < 0 ? QStringLiteral("-") : QString();
            EXPECT_TRUE(text.startsWith(sign + QStringLiteral("17976931348623157")));
            EXPECT_TRUE(text.endsWith(QStringLiteral(".00")));
            EXPECT_EQ(text.size(), sign.size() + 309 + 3);
            EXPECT_EQ(text.toDouble(), row.value);
            EXPECT_EQ(QString(shown).remove(QLatin1Char(',')), text);
            EXPECT_EQ(oneDigit, text.chopped(1));
        }
        // The same figure arriving as the reply's text, and the sums and comparisons of amounts.
        EXPECT_EQ(RQNumber::numberFormatter(QString::fromLatin1(row.name)), shown);
        const double sum = RQDecimalNumber::resultWithAmountByAdding(row.value, 0);
        if (std::isnan(row.value)) {
            EXPECT_TRUE(std::isnan(sum));
        } else {
            EXPECT_EQ(sum, row.rounded);
        }
        EXPECT_EQ(RQDecimalNumber::compareAmount(row.value, row.value), 0);
    }
}

TEST(RQStringTest, SizesDistancesAndCabins)
{
    struct SizeRow {
        quint64 bytes;
        quint64 divisor;
        const char *text;
    };
    const SizeRow sizes[] = {
        {0, 1024, "0 B"}, {512, 1024, "512 B"}, {1023, 1024, "1023 B"}, {1024, 1024, "1.00K"},
        {1500, 1024, "1.46K"}, {2000000, 1024, "1.91M"}, {1500, 1000, "1.50K"}, {1ULL << 40, 1024, "1.00T"},
        {5, 0, "5 B"}, {5, 1, "5 B"},
    };
    for (const SizeRow &row : sizes)
        EXPECT_EQ(RQString::spaceSizeWithByte(row.bytes, row.divisor), QString::fromLatin1(row.text)) << row.bytes;

    struct MeterRow {
        double meters;
        const char *text;
    };
    const MeterRow meters[] = {
        {0, "0米"}, {8, "8米"}, {10, "10米"}, {11, "10米"}, {125.9, "120米"}, {999, "990米"},
        {1000, "1公里"}, {1500, "1公里"}, {10999, "10公里"}, {11000, "10公里"}, {25000, "20公里"},
        {-5, "0米"}, {std::nan(""), "0米"},
    };
    for (const MeterRow &row : meters)
        EXPECT_EQ(RQString::meterStringWithCGFloatMeter(row.meters), QString::fromUtf8(row.text)) << row.meters;

    EXPECT_EQ(RQString::findMaxCabinInArray({}), QStringLiteral("Y"));
    EXPECT_EQ(RQString::findMaxCabinInArray({QStringLiteral("Y"), QStringLiteral("C")}), QStringLiteral("C"));
    EXPECT_EQ(RQString::findMaxCabinInArray({QStringLiteral("C"), QStringLiteral("F"), QStringLiteral("Y")}), QStringLiteral("F"));
}

TEST(RQStringTest, EncodingsAndKeys)
{
    EXPECT_EQ(RQString::stringByAddingNetworkPercentEncoding(QStringLiteral("a b!*'();:@&=+$,/?%#[]中-._~")),
              QStringLiteral("a%20b%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D%E4%B8%AD-._~"));

    const QString uuid = RQString::stringWithUUID();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(uuid).hasMatch()) << uuid.toStdString();
    EXPECT_NE(uuid, RQString::stringWithUUID());

    for (int n = 0; n <= 5; ++n) {
        const QByteArray data = QByteArray("\x00\xFFzq!", 5).left(n);
        const QString text = RQString::base64StringFromData(data);
        EXPECT_EQ(text, QString::fromLatin1(data.toBase64()));
        EXPECT_EQ(RQString::base64DataFromString(text), data) << n;
    }
    struct Row {
        const char *text;
        QByteArray data;
    };
    const Row rows[] = {
        {"aGVs bG8=", "hello"}, {"aGk=\nignored", "hi"}, {"a*G*V*s", "hel"}, {"aGVsbG8", "hel"}, {"", ""},
    };
    for (const Row &row : rows)
        EXPECT_EQ(RQString::base64DataFromString(QString::fromLatin1(row.text)), row.data) << row.text;

    const QString a = QStringLiteral("http://h/img?token=abc&fileCode=F1&w=2");
    const QString b = QStringLiteral("http://h/img?token=xyz&fileCode=F1&w=3");
    const QString c = QStringLiteral("http://h/img?token=abc&fileCode=F2");
    EXPECT_EQ(RQString::deleteTokenWithString(a), RQString::deleteTokenWithString(b));
    EXPECT_NE(RQString::deleteTokenWithString(a), RQString::deleteTokenWithString(c));
    // Only a parameter named exactly "fileCode" names the file.
    const QString x = QStringLiteral("http://h/img?token=abc&xfileCode=F1");
    const QString y = QStringLiteral("http://h/img?token=xyz&xfileCode=F1");
    EXPECT_NE(RQString::deleteTokenWithString(x), RQString::deleteTokenWithString(y));
    EXPECT_EQ(RQString::deleteTokenWithString(QStringLiteral("http://h/img?fileCode=F1&token=abc")),
              RQString::deleteTokenWithString(QStringLiteral("http://h/img?fileCode=F1&token=xyz")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]+$")).match(RQString::deleteTokenWithString(a)).hasMatch());
    // the same text gives the same key in every run
    EXPECT_EQ(RQString::deleteTokenWithString(QStringLiteral("token=1&fileCode=1")), QStringLiteral("12620217065453750972"));
    EXPECT_EQ(RQString::deleteTokenWithString(QStringLiteral("http://h/a.png")), QStringLiteral("http://h/a.png"));
    EXPECT_EQ(RQString::deleteTokenWithString(QString()), QStringLiteral("0"));
}

TEST(RQStringTest, LinesUrlsAndOthers)
{
    EXPECT_EQ(RQString::stringByRemoveNewLineEndChar(QStringLiteral("abc\r\n\n\n")), QStringLiteral("abc"));
    EXPECT_EQ(RQString::stringByRemoveNewLineEndChar(QStringLiteral("\n\r\n")), QStringLiteral(""));
    EXPECT_EQ(RQString::stringByRemoveNewLineEndChar(QStringLiteral("a\nb\n")), QStringLiteral("a\nb"));
    EXPECT_EQ(RQString::stringByReplaceWrapToSpace(QStringLiteral("a\r\nb\nc")), QStringLiteral("a  b c"));

    EXPECT_EQ(RQString::URLWithBaseURLString(QStringLiteral("http://10.0.0.1:8080/"), QStringLiteral("APPGateway/a.app")),
              QUrl(QStringLiteral("http://10.0.0.1:8080/APPGateway/a.app")));
    EXPECT_EQ(RQString::URLWithBaseURLString(QStringLiteral("http://h/"), QString()), QUrl(QStringLiteral("http://h/")));
    // The method form carries the parameters' values alone, in the map's order.
    EXPECT_EQ(RQString::URLWithBaseURLString(QStringLiteral("http://h/a"), QStringLiteral("m"), {{"k", "v"}}),
              QUrl(QStringLiteral("http://h/a?method=m&v")));
    EXPECT_EQ(RQString::URLWithBaseURLString(QStringLiteral("http://h/a"), QStringLiteral("m"), {{"b", 2}, {"a", "x"}}),
              QUrl(QStringLiteral("http://h/a?method=m&x&2")));
    EXPECT_EQ(RQString::URLWithBaseURLString(QStringLiteral("http://h/a"), QStringLiteral("m"), {}),
              QUrl(QStringLiteral("http://h/a?method=m")));
    EXPECT_FALSE(RQString::URLWithURLString(QStringLiteral("http://a b/")).isValid());
    EXPECT_FALSE(RQString::URLWithURLString(QString()).isValid());

    EXPECT_EQ(RQString::usernameOfComputer(), QStringLiteral("匿名用户"));
    EXPECT_TRUE(RQString::randomStringWithLength(0).isNull());
    const QString random = RQString::randomStringWithLength(20);
    EXPECT_GE(random.size(), 15); // the few undefined codes of the area add nothing
    for (QChar c : random)
        EXPECT_TRUE(c.unicode() >= 0x4E00 && c.unicode() <= 0x9FA5) << int(c.unicode());
}

// Values that may be texts or numbers read as texts, and formats whose missing arguments leave no
// trace.
TEST(RQStringTest, TextsOfValuesAndNilSafeFormats)
{
    const struct
    {
        QVariant value;
        QString text;
    } values[] = {
        {QStringLiteral("上海"), QStringLiteral("上海")},
        {QStringLiteral(""), QStringLiteral("")},
        {12, QStringLiteral("12")},
        {qint64(9007199254740993), QStringLiteral("9007199254740993")},
        {quint64(18446744073709551615ULL), QStringLiteral("18446744073709551615")},
        {1234.5, QStringLiteral("1234.5")},
        {12.0, QStringLiteral("12")},
        {true, QStringLiteral("1")},
        {QVariant::fromValue(QJsonValue(7.25)), QStringLiteral("7.25")},
        {QVariant::fromValue(QJsonValue(qint64(9007199254740993))), QStringLiteral("9007199254740993")},
        {QVariant::fromValue(QJsonValue(QStringLiteral("x"))), QStringLiteral("x")},
    };
    for (const auto &row : values) {
        EXPECT_EQ(RQString::stringValue(row.value), row.text) << qPrintable(row.text);
        EXPECT_EQ(RQNumber::length(row.value), row.text.size()) << qPrintable(row.text);
    }
    for (const QVariant &nothing : {QVariant(), QVariant(QStringList{QStringLiteral("a")}), QVariant::fromValue(QJsonValue())})
        EXPECT_TRUE(RQString::stringValue(nothing).isNull());
    EXPECT_EQ(RQNumber::length(1234.5), 6);

    const struct
    {
        const char *format;
        QVariantList arguments;
        const char *text;
    } formats[] = {
        {"%1-%2", {QStringLiteral("北京"), QStringLiteral("上海")}, "北京-上海"},
        {"%2 %1", {1, 2.5}, "2.5 1"},
        {"行驶%1公里", {QVariant()}, "行驶公里"},
        {"%1(null)%2", {QStringLiteral("a"), QStringLiteral("(null)")}, "a"},
        {"%1%3 100%", {QStringLiteral("a")}, "a%3 100%"},
        {"%10", {1, 2, 3, 4, 5, 6, 7, 8, 9, QStringLiteral("ten")}, "ten"},
        {"%1 keeps %2 as written", {QStringLiteral("%2")}, "%2 keeps %2 as written"},
    };
    for (const auto &row : formats)
        EXPECT_EQ(RQString::stringWithNilFormat(QString::fromUtf8(row.format), row.arguments), QString::fromUtf8(row.text)) << row.format;
    EXPECT_TRUE(RQString::stringWithNilFormat(QString(), {1}).isNull());
    EXPECT_EQ(RQString::stringWithNilFormat(QStringLiteral(""), {1}), QStringLiteral(""));

    EXPECT_EQ(RQString::stringByAppendingStringOrNilString(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("ab"));
    EXPECT_EQ(RQString::stringByAppendingStringOrNilString(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(RQString::stringByAppendingStringOrNilString(QString(), QStringLiteral("b")), QStringLiteral("b"));
}

namespace {

QImage qrImage(const std::string &text)
{
    ZXing::MultiFormatWriter writer(ZXing::BarcodeFormat::QRCode);
    writer.setEncoding(ZXing::CharacterSet::UTF8).setMargin(4);
    const ZXing::BitMatrix matrix = writer.encode(text, 200, 200);
    QImage image(matrix.width(), matrix.height(), QImage::Format_RGB32);
    for (int y = 0; y < matrix.height(); ++y)
        for (int x = 0; x < matrix.width(); ++x)
            image.setPixel(x, y, matrix.get(x, y) ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
    return image;
}

} // namespace

TEST(RQQRCodeDecoderTest, ReadsTheFirstCode)
{
    const std::string invoice = "01,04,3100171320,12345678,1234.56,20240115,12345678901234567890,ABCD,发票";
    const QImage image = qrImage(invoice);
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(image), QString::fromStdString(invoice));
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(image.transformed(QTransform().rotate(90))), QString::fromStdString(invoice));

    // a photo: the code smaller, somewhere on a larger grey page
    QImage page(800, 600, QImage::Format_RGB32);
    page.fill(qRgb(200, 200, 200));
    QPainter(&page).drawImage(QPoint(420, 250), image);
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(page), QString::fromStdString(invoice));

    QImage blank(300, 300, QImage::Format_RGB32);
    blank.fill(Qt::white);
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(blank), QStringLiteral(""));
    EXPECT_FALSE(RQQRCodeDecoder::stringFromCiImage(QImage()).isNull());
    EXPECT_EQ(RQQRCodeDecoder::stringFromCiImage(QImage()), QStringLiteral(""));
}
