/*
 * Creates one child label per text and sets them out in a single row that does not wrap.
 * setTextArray replaces all labels using the colour and font held at that moment, then layoutTags
 * measures and places them. A new direction or size only repeats the placing.
 */
#include "RQLabelLayoutView.h"

#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQStringSize.h"

#include <QLabel>
#include <cmath>

namespace {
QColor tagOrangeColor()
{
    return QColor::fromRgbF(1.0f, 0.5f, 0.0f);
}
} // namespace

RQLabelLayoutView::RQLabelLayoutView(QWidget *parent) : QWidget(parent)
{
    setEnabled(true);
}

// Hides QWidget::setEnabled and leaves the widget's own enabled state alone. It also overwrites a
// colour or font set earlier, so call it before setTextColor and setTextFont.
void RQLabelLayoutView::setEnabled(bool enabled)
{
    m_enabled = enabled;
    m_textColor = enabled ? tagOrangeColor() : RQColor::darkGrayColor();
    m_textFont = RQFont::systemFontOfSize(11);
}

void RQLabelLayoutView::setLayoutDirection(quint64 direction)
{
    m_layoutDirection = direction;
    layoutTags();
}

void RQLabelLayoutView::setTextArray(const QStringList &texts)
{
    setTextArray(texts, std::nullopt);
}

void RQLabelLayoutView::setTextArray(const QStringList &texts, const std::optional<QList<int>> &styles)
{
    // The old labels are deleted at once; pointers taken earlier from labelArray() are invalid
    // after this.
    qDeleteAll(m_labelArray);
    m_labelArray.clear();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        auto *label = new QLabel(texts.at(i), this);
        label->setObjectName(QStringLiteral("tagLabel"));
        label->setAlignment(Qt::AlignCenter);
        // Without a style list, or past the end of a short one, the text gets style 0.
        const int style = styles && i < styles->size() ? styles->at(i) : 0;
        if (style == 1) {
            QFont font = m_textFont;
            RQFont::setPoints(font, RQFont::pointsOf(m_textFont) + 2);
            label->setFont(font);
            QPalette p = label->palette();
            p.setColor(QPalette::WindowText, RQColor::lightGrayColor());
            label->setPalette(p);
        } else if (style == 0) {
            label->setFont(m_textFont);
            label->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %1; border-radius: 2px; }")
                                     .arg(m_textColor.name(QColor::HexArgb)));
            label->setProperty("tagBorderColor", m_textColor);
        }
        // A child added to a parent already on screen stays hidden until it is shown.
        label->show();
        m_labelArray.append(label);
    }
    layoutTags();
}

void RQLabelLayoutView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTags();
}

void RQLabelLayoutView::layoutTags()
{
    const double w = width();
    const double h = height();
    // With a width of 200 and a first tag 30 wide, right to left steps back 35 and places it at
    // 165, its 5 point gap on the right. Left to right places it at 0 and the next at 35.
    double x = m_layoutDirection == RightToLeft ? w : 0;
    for (QLabel *label : std::as_const(m_labelArray)) {
        const double tagHeight = RQStringSize::heightWithFont(label->text(), label->font(), RQStringSize::kUnlimited) + 2;
        const double tagWidth = RQLabelExtension::textWidth(label) + 3;
        const double step = tagWidth + 5;
        if (m_layoutDirection == RightToLeft)
            x -= step;
        label->setGeometry(int(std::lround(x)), int(std::lround((h - tagHeight) / 2)), int(std::ceil(tagWidth)),
                           int(std::ceil(tagHeight)));
        if (m_layoutDirection != RightToLeft)
            x += step;
    }
}

#include "moc_RQLabelLayoutView.cpp"
