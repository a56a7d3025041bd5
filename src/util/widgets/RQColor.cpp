#include "RQColor.h"

#include <QPainter>
#include <QRandomGenerator>

QColor RQColor::navigationBarColor() { return blueFillColor(); }
QColor RQColor::navigationBarLightColor() { return QColor(69, 178, 252); }
QColor RQColor::navigationBarDarkColor() { return QColor(21, 126, 252); }
QColor RQColor::bgColor() { return colorFromHexCode(QStringLiteral("f5f5f5")); }
QColor RQColor::redTextColor() { return colorFromHexCode(QStringLiteral("ef0303")); }
QColor RQColor::grayTextColor() { return colorFromHexCode(QStringLiteral("#666666")); }
QColor RQColor::blackRightTextColor() { return colorFromHexCode(QStringLiteral("202020")); }
QColor RQColor::leftGrayTextColor() { return QColor(153, 153, 153); }
QColor RQColor::goldenColor() { return QColor(255, 154, 20); }
QColor RQColor::orangeNormalColor() { return QColor(255, 154, 20); }
QColor RQColor::orangeFillColor() { return QColor(255, 127, 20); }
QColor RQColor::darkOrangeFillColor() { return colorFromHexCode(QStringLiteral("dd3b04")); }
QColor RQColor::borderCellColor() { return QColor(205, 206, 207); }
QColor RQColor::borderCellBgColor() { return QColor(244, 244, 244); }
QColor RQColor::blueFillColor() { return QColor(37, 169, 255); }
QColor RQColor::grayCellBgColor() { return QColor(237, 237, 237); }
QColor RQColor::viewBackgroundColor() { return QColor(237, 237, 237); }
QColor RQColor::separatorColor() { return QColor(218, 219, 220); }
QColor RQColor::importantBlueColor() { return QColor(37, 169, 255); }
QColor RQColor::importantOrangeColor() { return QColor(255, 154, 20); }
QColor RQColor::importantBlackColor() { return QColor(32, 32, 32); }
QColor RQColor::ordinaryDeepColor() { return QColor(107, 107, 107); }
QColor RQColor::ordinaryMiddlingColor() { return QColor(153, 153, 153); }
QColor RQColor::ordinaryWeakColor() { return QColor(207, 207, 207); }
QColor RQColor::weakDeepColor() { return QColor(228, 232, 234); }
QColor RQColor::weakMiddlingColor() { return QColor(229, 229, 229); }
QColor RQColor::weakWeakColor() { return QColor(238, 238, 238); }
QColor RQColor::auxiliaryBlueColor() { return QColor(77, 184, 249); }
QColor RQColor::auxiliaryPinkColor() { return QColor(255, 113, 159); }
QColor RQColor::auxiliaryGreenColor() { return QColor(88, 202, 126); }
QColor RQColor::auxiliaryRedColor() { return QColor(255, 68, 68); }
QColor RQColor::auxiliaryOrangeColor() { return QColor(255, 183, 0); }
QColor RQColor::auxiliaryBrownColor() { return QColor(102, 166, 95); }
QColor RQColor::auxiliaryDarkBlueColor() { return QColor(100, 130, 237); }
QColor RQColor::auxiliaryBlackColor() { return QColor(37, 48, 56); }

QColor RQColor::randomColor()
{
    auto *random = QRandomGenerator::global();
    return QColor(random->bounded(255), random->bounded(255), random->bounded(255));
}

QColor RQColor::colorWithHexString(const QString &text, double alpha)
{
    QString hex = text.trimmed().toUpper();
    if (hex.size() < 6)
        return clearColor();
    if (hex.startsWith(QLatin1String("0X")))
        hex = hex.mid(2);
    if (hex.startsWith(QLatin1Char('#')))
        hex = hex.mid(1);
    if (hex.size() != 6)
        return clearColor();
    bool okR = false, okG = false, okB = false;
    const int r = hex.mid(0, 2).toInt(&okR, 16);
    const int g = hex.mid(2, 2).toInt(&okG, 16);
    const int b = hex.mid(4, 2).toInt(&okB, 16);
    // A pair that does not scan reads as 0, as a hexadecimal scanner leaves it.
    QColor color(okR ? r : 0, okG ? g : 0, okB ? b : 0);
    color.setAlphaF(float(qBound(0.0, alpha, 1.0)));
    return color;
}

QColor RQColor::colorWithHexString(const QString &text)
{
    return colorWithHexString(text, 1.0);
}

QColor RQColor::colorFromHexCode(const QString &text)
{
    QString hex = text;
    hex.remove(QLatin1Char('#'));
    if (hex.size() == 3) {
        QString doubled;
        for (QChar c : hex)
            doubled += QString(2, c);
        hex = doubled;
    }
    if (hex.size() == 6)
        hex += QLatin1String("ff");

    // Read as an unsigned 32-bit hexadecimal scanner does: leading blanks skipped, an optional
    // "0x", then the hexadecimal digits up to the first other character; overflow saturates.
    QStringView rest = QStringView(hex).trimmed();
    if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        rest = rest.mid(2);
    quint64 value = 0;
    for (QChar c : rest) {
        const int digit = c.isDigit() ? c.digitValue()
                        : (c.toLower() >= QLatin1Char('a') && c.toLower() <= QLatin1Char('f')) ? c.toLower().unicode() - 'a' + 10
                        : -1;
        if (digit < 0)
            break;
        value = qMin<quint64>(value * 16 + quint64(digit), quint64(0x100000000ull));
    }
    const quint32 rgba = value > 0xFFFFFFFFu ? 0xFFFFFFFFu : quint32(value);
    return QColor((rgba >> 24) & 0xFF, (rgba >> 16) & 0xFF, (rgba >> 8) & 0xFF, rgba & 0xFF);
}

QImage RQColor::colorImageWithSize(const QColor &color, const QSizeF &size)
{
    QImage image(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

QImage RQColor::selectedTitleImageWithSize(const QColor &color, const QSizeF &size, double div)
{
    QImage image(qMax(1, qRound(size.width())), qMax(1, qRound(size.height())), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (div > 0) {
        QPainter painter(&image);
        const double h = size.height();
        painter.fillRect(QRectF(0, h * (div - 1) / div, size.width(), h / div), color);
    }
    return image;
}
