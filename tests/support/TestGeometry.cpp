#include "TestGeometry.h"

#include "RQBaseButton.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QWidget>

#include <cstdlib>

namespace tvx::test {

namespace {

const QChar kEllipsis(0x2026);

bool isScrollViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// The widget's rectangle cut by every widget it lies in, the window left out; by a list's sight
// too, unless asked to leave out what scrolling hides.
QRect rectWithinAncestors(const QWidget *widget, bool scrolledOutCounts = true)
{
    if (!widget || !widget->isVisible())
        return {};
    QRect area = windowRect(widget);
    for (const QWidget *up = widget->parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
        if (!scrolledOutCounts && (isScrollViewport(up) || qobject_cast<const QAbstractScrollArea *>(up)))
            continue;
        area &= windowRect(up);
    }
    return area;
}

// Whether some of the ink is cut by the label's own box or a widget it lies in (scrolling aside).
// A glyph's box may reach a pixel past its advance: that fringe is no cut.
bool inkCut(const QWidget *widget, const QRect &ink)
{
    return !rectWithinAncestors(widget, false).adjusted(-1, -1, 1, 1).contains(ink);
}

QList<const QWidget *> shownWidgets(const QWidget *root)
{
    QList<const QWidget *> all{root};
    for (const QWidget *child : root->findChildren<QWidget *>())
        all << child;
    QList<const QWidget *> shown;
    for (const QWidget *widget : std::as_const(all)) {
        if (widget->isVisible() && !visibleRect(widget).isEmpty())
            shown << widget;
    }
    return shown;
}

// One line (or a wrapped block) placed in `box` as Qt's text drawing places it.
ShownText placeText(const QWidget *widget, const QString &text, const QFont &font, const QRect &box, int alignment,
                    bool elides, bool wraps)
{
    ShownText shown;
    shown.widget = widget;
    shown.text = text;
    shown.drawn = text;
    const QFontMetrics metrics(font);
    const QPoint origin = windowRect(widget).topLeft();
    if (wraps || text.contains(QLatin1Char('\n'))) {
        const int flags = alignment | (wraps ? Qt::TextWordWrap : 0);
        shown.rect = metrics.boundingRect(box, flags, text).translated(origin);
        shown.ink = shown.rect;
    } else {
        if (elides && metrics.horizontalAdvance(text) > box.width())
            shown.drawn = metrics.elidedText(text, Qt::ElideRight, box.width());
        const QSize line(metrics.horizontalAdvance(shown.drawn), metrics.height());
        const QRect placed = QStyle::alignedRect(widget->layoutDirection(), QStyle::visualAlignment(widget->layoutDirection(), Qt::Alignment(alignment)),
                                                 line, box);
        shown.rect = placed.translated(origin);
        const QRect ink = metrics.tightBoundingRect(shown.drawn);
        shown.ink = ink.translated(placed.left(), placed.top() + metrics.ascent()).translated(origin);
    }
    shown.cut = inkCut(widget, shown.ink);
    return shown;
}

bool labelShowsText(const QLabel *label, ShownText *out)
{
    if (label->text().isEmpty())
        return false;
    QRect box = label->contentsRect();
    const int margin = label->margin();
    box.adjust(margin, margin, -margin, -margin);
    const bool rich = label->textFormat() == Qt::RichText
                      || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
    if (rich) {
        QTextDocument document;
        document.setDefaultFont(label->font());
        document.setDocumentMargin(0);
        document.setHtml(label->text());
        if (label->wordWrap())
            document.setTextWidth(box.width());
        const QSize size = document.size().toSize();
        ShownText shown;
        shown.widget = label;
        shown.text = shown.drawn = document.toPlainText();
        shown.rect = QStyle::alignedRect(label->layoutDirection(), label->alignment(), size, box).translated(windowRect(label).topLeft());
        shown.ink = shown.rect;
        shown.cut = inkCut(label, shown.ink);
        *out = shown;
        return true;
    }
    *out = placeText(label, label->text(), label->font(), box, int(label->alignment()), true, label->wordWrap());
    return true;
}

bool buttonShowsText(const QAbstractButton *button, ShownText *out)
{
    if (const auto *platform = qobject_cast<const RQBaseButton *>(button)) {
        const QString title = platform->currentTitle();
        if (title.isEmpty())
            return false;
        const int alignment = Qt::AlignVCenter
                              | (platform->contentHorizontalAlignment() == RQBaseButton::HorizontalAlignment::Center ? Qt::AlignHCenter
                                                                                                                     : Qt::AlignLeft);
        *out = placeText(button, title, platform->titleFont(), platform->titleRect().toAlignedRect(), alignment,
                         platform->titleNumberOfLines() == 1, platform->titleNumberOfLines() != 1);
        return true;
    }
    if (button->text().isEmpty())
        return false;
    QRect box = button->rect();
    if (const auto *push = qobject_cast<const QPushButton *>(button)) {
        QStyleOptionButton option;
        option.initFrom(push);
        option.text = push->text();
        option.icon = push->icon();
        option.iconSize = push->iconSize();
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        box = push->style()->subElementRect(QStyle::SE_PushButtonContents, &option, push);
        if (!push->icon().isNull())
            box.setLeft(box.left() + push->iconSize().width() + 4);
    }
    *out = placeText(button, button->text(), button->font(), box, Qt::AlignCenter, true, false);
    return true;
}

bool isContent(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return !label->text().isEmpty() || !label->pixmap().isNull();
    return qobject_cast<const QAbstractButton *>(widget) || qobject_cast<const QLineEdit *>(widget)
           || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
           || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
           || widget->inherits("BaseTableViewCell") || widget->inherits("BaseImageView");
}

QString nameOf(const QWidget *widget)
{
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className()) : widget->objectName();
}

} // namespace

QRect windowRect(const QWidget *widget)
{
    if (!widget)
        return {};
    return QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
}

QRect visibleRect(const QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    return rectWithinAncestors(widget) & widget->window()->rect();
}

QImage visibleImage(QWidget *widget)
{
    if (!widget || !widget->isVisible())
        return {};
    QWidget *top = widget->window();
    const QRect area = windowRect(widget) & top->rect();
    if (area.isEmpty())
        return {};
    return top->grab(area).toImage();
}

int pixelsNear(const QImage &image, const QColor &color, int tolerance)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            count += std::abs(pixel.red() - color.red()) <= tolerance && std::abs(pixel.green() - color.green()) <= tolerance
                     && std::abs(pixel.blue() - color.blue()) <= tolerance;
        }
    }
    return count;
}

QString ShownText::name() const
{
    return QStringLiteral("%1: %2").arg(widget ? nameOf(widget) : QString(), text);
}

QList<ShownText> shownTexts(const QWidget *root)
{
    QList<ShownText> texts;
    for (const QWidget *widget : shownWidgets(root)) {
        ShownText shown;
        if (const auto *label = qobject_cast<const QLabel *>(widget)) {
            const_cast<QLabel *>(label)->ensurePolished();
            if (labelShowsText(label, &shown))
                texts << shown;
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
            const_cast<QAbstractButton *>(button)->ensurePolished();
            if (buttonShowsText(button, &shown))
                texts << shown;
        }
    }
    return texts;
}

QStringList overlappingTexts(const QList<ShownText> &texts)
{
    QStringList pairs;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            // A text drawn over another's box is overlap only where both are seen.
            const QRect a = texts.at(i).rect & visibleRect(texts.at(i).widget);
            const QRect b = texts.at(j).rect & visibleRect(texts.at(j).widget);
            if (a.intersects(b))
                pairs << texts.at(i).name() + QStringLiteral(" | ") + texts.at(j).name();
        }
    }
    return pairs;
}

QStringList textsCutWithoutEllipsis(const QList<ShownText> &texts)
{
    QStringList cut;
    for (const ShownText &text : texts) {
        if (text.cut)
            cut << text.name();
    }
    return cut;
}

QStringList rowFaults(const QWidget *row)
{
    const QList<ShownText> texts = shownTexts(row);
    QStringList faults;
    for (const QString &pair : overlappingTexts(texts))
        faults << QStringLiteral("overlap: ") + pair;
    for (const ShownText &text : texts) {
        if (text.cut) {
            const QRect seen = rectWithinAncestors(text.widget, false);
            faults << QStringLiteral("cut: %1 (ink %2,%3 %4×%5 in %6,%7 %8×%9)")
                          .arg(text.name())
                          .arg(text.ink.x()).arg(text.ink.y()).arg(text.ink.width()).arg(text.ink.height())
                          .arg(seen.x()).arg(seen.y()).arg(seen.width()).arg(seen.height());
        }
    }
    return faults;
}

QStringList controlsOutsideWindow(const QWidget *root)
{
    QStringList outside;
    const QRect window = root->window()->rect();
    for (const QWidget *widget : shownWidgets(root)) {
        if (widget->isWindow() || !isContent(widget))
            continue;
        const QRect reach = rectWithinAncestors(widget);
        if (!reach.isEmpty() && !window.contains(reach))
            outside << nameOf(widget);
    }
    return outside;
}

QStringList contentUnder(const QWidget *root, const QRect &area, const QWidget *except)
{
    QStringList under;
    for (const QWidget *widget : shownWidgets(root)) {
        if (except && (widget == except || except->isAncestorOf(widget) || widget->isAncestorOf(except)))
            continue;
        if (!isContent(widget))
            continue;
        QRect seen = visibleRect(widget);
        // A text takes the place of its line, not of its whole label.
        ShownText text;
        if (const auto *label = qobject_cast<const QLabel *>(widget); label && labelShowsText(label, &text))
            seen &= text.rect;
        if (seen.intersects(area))
            under << nameOf(widget);
    }
    return under;
}

std::string listed(const QStringList &findings)
{
    return findings.join(QLatin1Char('\n')).toStdString();
}

} // namespace tvx::test
