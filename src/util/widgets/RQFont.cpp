#include "RQFont.h"

#include <QGuiApplication>

namespace {

std::function<qint64()> &screenClassSource()
{
    static std::function<qint64()> source;
    return source;
}

// Qt measures font points at 72 per inch on a 96-dpi logical screen; screen points here are
// device-independent pixels.
constexpr double kQtPointsPerScreenPoint = 72.0 / 96.0;

} // namespace

double RQFont::scaleFactorForScreenClass(qint64 screenClass)
{
    if (screenClass == 1 || screenClass == 2)
        return 0.85;
    if (screenClass >= 7)
        return 1.35;
    return 1.0;
}

qint64 RQFont::screenClass()
{
    const auto &source = screenClassSource();
    return source ? source() : 3;
}

void RQFont::setScreenClassSource(std::function<qint64()> source)
{
    screenClassSource() = std::move(source);
}

void RQFont::setPoints(QFont &font, double points)
{
    font.setPointSizeF(qMax(0.1, points) * kQtPointsPerScreenPoint);
}

double RQFont::pointsOf(const QFont &font)
{
    if (font.pixelSize() > 0)
        return font.pixelSize();
    return font.pointSizeF() / kQtPointsPerScreenPoint;
}

QFont RQFont::systemFontOfSize(double size)
{
    QFont font = QGuiApplication::font();
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    setPoints(font, size);
    return font;
}

QFont RQFont::boldSystemFontOfSize(double size)
{
    QFont font = systemFontOfSize(size);
    font.setWeight(QFont::Bold);
    return font;
}

QFont RQFont::UIFontOfSize(double size)
{
    return systemFontOfSize(size * scaleFactorForScreenClass(screenClass()));
}

QFont RQFont::UIBoldFontOfSize(double size)
{
    return boldSystemFontOfSize(size * scaleFactorForScreenClass(screenClass()));
}

QFont RQFont::systemLightFontOfSize(double size)
{
    QFont font = systemFontOfSize(size);
    font.setWeight(QFont::Light);
    return font;
}

QFont RQFont::UIFontSizeBig2() { return UIFontOfSize(kBig2); }
QFont RQFont::UIFontSizeBig1() { return UIFontOfSize(kBig1); }
QFont RQFont::UIFontSizeOften1() { return UIFontOfSize(kOften1); }
QFont RQFont::UIFontSizeOften2() { return UIFontOfSize(kOften2); }
QFont RQFont::UIFontSizeOften3() { return UIFontOfSize(kOften3); }
QFont RQFont::UIFontSizeSmall1() { return UIFontOfSize(kSmall1); }
QFont RQFont::UIFontSizeSmall2() { return UIFontOfSize(kSmall2); }
