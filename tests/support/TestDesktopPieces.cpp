#include "TestDesktopPieces.h"

#include "RQPhoneStyle.h"

#include <QImage>
#include <QScrollBar>
#include <QWidget>

namespace tvx::test {

namespace {

QString describe(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("(a control drawn without its widget)");
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        text += QStringLiteral(" '%1'").arg(widget->objectName());
    for (const QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        if (!parent->objectName().isEmpty() && !parent->objectName().startsWith(QLatin1String("qt_"))) {
            text += QStringLiteral(" in '%1'").arg(parent->objectName());
            break;
        }
    }
    return text;
}

// Whether the bar paints anything of its own: at rest the application's style draws nothing, but
// a style sheet rule that reaches the bar makes the sheet engine draw it, groove and frame.
bool paintsItself(QScrollBar *bar)
{
    QImage image(bar->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    bar->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) != 0)
                return true;
        }
    }
    return false;
}

} // namespace

QStringList desktopPieces(QWidget *window)
{
    QStringList found;
    if (!window)
        return found;
    RQPhoneStyle::setDesktopPieceObserver([&found](const QWidget *widget, const QString &piece) {
        found << describe(widget) + QStringLiteral(": ") + piece;
    });
    window->grab();
    RQPhoneStyle::setDesktopPieceObserver({});
    for (QScrollBar *bar : window->findChildren<QScrollBar *>()) {
        if (bar->isVisible() && (RQPhoneStyle::isIndicatorShown(bar) || paintsItself(bar)))
            found << describe(bar) + QStringLiteral(": a scroll bar shown at rest");
    }
    found.removeDuplicates();
    return found;
}

} // namespace tvx::test
