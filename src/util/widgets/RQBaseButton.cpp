#include "RQBaseButton.h"

#include "RQFont.h"
#include "RQImage.h"
#include "RQStringSize.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOption>
#include <QTextCursor>
#include <QTextDocument>

RQBaseButton::RQBaseButton(QWidget *parent)
    : QAbstractButton(parent)
    , m_titleFont(RQFont::systemFontOfSize(15))
{
    m_titleColors.insert(Normal, QColor(Qt::white));
    setFocusPolicy(Qt::NoFocus);
}

template <typename T>
T RQBaseButton::lookup(const QHash<unsigned, T> &table, unsigned state)
{
    auto it = table.constFind(state);
    if (it != table.constEnd())
        return *it;
    // A combined state falls back to its strongest single part, then to normal.
    for (unsigned part : {unsigned(Disabled), unsigned(Selected), unsigned(Highlighted)}) {
        if ((state & part) && table.contains(part))
            return table.value(part);
    }
    return table.value(Normal);
}

unsigned RQBaseButton::currentState() const
{
    unsigned state = Normal;
    if (!isEnabled())
        state |= Disabled;
    if (isDown())
        state |= Highlighted;
    if (m_selected)
        state |= Selected;
    return state;
}

void RQBaseButton::setTitle(const QString &title, unsigned state)
{
    if (title.isNull())
        m_titles.remove(state);
    else
        m_titles.insert(state, title);
    if (state == Normal)
        QAbstractButton::setText(title);
    updateGeometry();
    update();
}

QString RQBaseButton::titleForState(unsigned state) const
{
    return lookup(m_titles, state);
}

QString RQBaseButton::currentTitle() const
{
    return titleForState(currentState());
}

void RQBaseButton::setTitleColor(const QColor &color, unsigned state)
{
    m_titleColors.insert(state, color);
    update();
}

QColor RQBaseButton::titleColorForState(unsigned state) const
{
    return lookup(m_titleColors, state);
}

void RQBaseButton::setTitleShadowColor(const QColor &color, unsigned state)
{
    m_shadowColors.insert(state, color);
    update();
}

QColor RQBaseButton::titleShadowColorForState(unsigned state) const
{
    return lookup(m_shadowColors, state);
}

void RQBaseButton::setTitleShadowOffset(const QPointF &offset)
{
    m_shadowOffset = offset;
    update();
}

void RQBaseButton::setAttributedTitle(const std::optional<RQAttributedString> &title, unsigned state)
{
    if (title)
        m_attributedTitles.insert(state, *title);
    else
        m_attributedTitles.remove(state);
    update();
}

std::optional<RQAttributedString> RQBaseButton::attributedTitleForState(unsigned state) const
{
    if (m_attributedTitles.contains(state))
        return m_attributedTitles.value(state);
    if (m_attributedTitles.contains(Normal))
        return m_attributedTitles.value(Normal);
    return std::nullopt;
}

void RQBaseButton::setImage(const QPixmap &image, unsigned state)
{
    if (image.isNull())
        m_images.remove(state);
    else
        m_images.insert(state, image);
    updateGeometry();
    update();
}

QPixmap RQBaseButton::imageForState(unsigned state) const
{
    return lookup(m_images, state);
}

void RQBaseButton::setBackgroundImage(const QPixmap &image, unsigned state)
{
    if (image.isNull())
        m_backgrounds.remove(state);
    else
        m_backgrounds.insert(state, image);
    update();
}

QPixmap RQBaseButton::backgroundImageForState(unsigned state) const
{
    return lookup(m_backgrounds, state);
}

void RQBaseButton::setTitleFont(const QFont &font)
{
    m_titleFont = font;
    updateGeometry();
    update();
}

void RQBaseButton::setTitleNumberOfLines(int lines)
{
    m_titleLines = qMax(0, lines);
    update();
}

void RQBaseButton::setContentEdgeInsets(const RQEdgeInsets &insets) { m_contentInsets = insets; update(); }
void RQBaseButton::setImageEdgeInsets(const RQEdgeInsets &insets) { m_imageInsets = insets; update(); }
void RQBaseButton::setTitleEdgeInsets(const RQEdgeInsets &insets) { m_titleInsets = insets; update(); }
void RQBaseButton::setContentHorizontalAlignment(HorizontalAlignment alignment) { m_alignment = alignment; update(); }
void RQBaseButton::setFillColor(const QColor &color) { m_fill = color; update(); }
void RQBaseButton::setBorderColor(const QColor &color) { m_border = color; update(); }
void RQBaseButton::setBorderWidth(double width) { m_borderWidth = qMax(0.0, width); update(); }
void RQBaseButton::setCornerRadius(double radius) { m_cornerRadius = qMax(0.0, radius); update(); }
void RQBaseButton::setMasksToBounds(bool masks) { m_masksToBounds = masks; update(); }

void RQBaseButton::setSelected(bool selected)
{
    m_selected = selected;
    update();
}

QSizeF RQBaseButton::titleSize(double width) const
{
    const unsigned state = currentState();
    if (const auto attributed = attributedTitleForState(state))
        return attributed->size(m_titleLines == 1 ? -1 : width);
    const QString title = titleForState(state);
    if (title.isEmpty())
        return QSizeF(0, 0);
    if (m_titleLines == 1 || width < 0)
        return RQStringSize::textSizeWithFont(title, m_titleFont);
    return RQStringSize::textSizeWithFont(title, m_titleFont, width);
}

QRectF RQBaseButton::contentRect() const
{
    return m_contentInsets.inset(QRectF(rect()));
}

void RQBaseButton::layoutRects(QRectF *imageOut, QRectF *titleOut) const
{
    const QRectF content = contentRect();
    const QPixmap image = imageForState(currentState());
    const QSizeF imageSize = image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();

    const double available = qMax(0.0, content.width() - imageSize.width() - m_titleInsets.left - m_titleInsets.right);
    QSizeF title = titleSize(available);
    title.setWidth(qMin(title.width(), available));

    const double total = imageSize.width() + title.width();
    double x0 = content.left() + (content.width() - total) / 2;
    if (m_alignment == HorizontalAlignment::Left || m_alignment == HorizontalAlignment::Fill)
        x0 = content.left();
    else if (m_alignment == HorizontalAlignment::Right)
        x0 = content.right() - total;
    const double midY = content.center().y();

    auto shift = [this](const RQEdgeInsets &insets) {
        double dx = (insets.left - insets.right) / 2;
        if (m_alignment == HorizontalAlignment::Left || m_alignment == HorizontalAlignment::Fill)
            dx = insets.left;
        else if (m_alignment == HorizontalAlignment::Right)
            dx = -insets.right;
        return QPointF(dx, (insets.top - insets.bottom) / 2);
    };
    if (imageOut)
        *imageOut = QRectF(QPointF(x0, midY - imageSize.height() / 2), imageSize).translated(shift(m_imageInsets));
    if (titleOut)
        *titleOut = QRectF(QPointF(x0 + imageSize.width(), midY - title.height() / 2), title).translated(shift(m_titleInsets));
}

QRectF RQBaseButton::imageRect() const
{
    QRectF image;
    layoutRects(&image, nullptr);
    return image;
}

QRectF RQBaseButton::titleRect() const
{
    QRectF title;
    layoutRects(nullptr, &title);
    return title;
}

QSize RQBaseButton::sizeHint() const
{
    const QPixmap image = imageForState(Normal);
    const QSizeF imageSize = image.isNull() ? QSizeF(0, 0) : image.deviceIndependentSize();
    const QSizeF title = titleSize();
    const double w = imageSize.width() + title.width() + m_contentInsets.left + m_contentInsets.right;
    const double h = qMax(imageSize.height(), title.height()) + m_contentInsets.top + m_contentInsets.bottom;
    return QSizeF(w, h).toSize().expandedTo(QSize(1, 1));
}

void RQBaseButton::setTitleImage(const QString &title, const QString &imageName)
{
    const QPixmap image = imageName.isEmpty() ? QPixmap() : RQImage::pixmapNamed(imageName);
    setTitle(title);
    setImage(image);
    double width = RQStringSize::widthWithFont(title, m_titleFont);
    if (!image.isNull())
        width += height();
    resize(qRound(width), height());
}

std::optional<std::pair<RQEdgeInsets, RQEdgeInsets>>
RQBaseButton::imageTitleStyleInsets(int style, double P, const QRectF &imageFrame, const QRectF &titleFrame,
                                    const QSizeF &buttonSize)
{
    if (style > 10 || style < 0 || (style == 1 && P == 0))
        return std::nullopt;
    const double IX = imageFrame.x(), IY = imageFrame.y(), IW = imageFrame.width(), IH = imageFrame.height();
    const double TX = titleFrame.x(), TY = titleFrame.y(), TW = titleFrame.width(), TH = titleFrame.height();
    const double BW = buttonSize.width(), BH = buttonSize.height();
    const double G = (BH - IH - P - TH) / 2;
    const double SI = BW / 2 - IX - IW / 2;
    const double ST = BW / 2 - TX - TW / 2;
    const double E = (BW - TW) / 2;
    const RQEdgeInsets centredImage{0, SI, 0, -SI};
    auto centredTitle = [&](double top) { return RQEdgeInsets{top, ST - E, -top, -ST - E}; };

    switch (style) {
    case 1:
        return std::pair{RQEdgeInsets{0, -P / 2, 0, P / 2}, RQEdgeInsets{0, P / 2, 0, -P / 2}};
    case 2:
        return std::pair{RQEdgeInsets{0, TW + P / 2, 0, -(TW + P / 2)}, RQEdgeInsets{0, -(IW + P / 2), 0, IW + P / 2}};
    case 3:
        return std::pair{RQEdgeInsets{G - IY, SI, IY - G, -SI}, centredTitle(IH + G + P - TY)};
    case 4:
        return std::pair{RQEdgeInsets{TH + G + P - IY, SI, -(TH + G + P - IY), -SI}, centredTitle(G - TY)};
    case 5:
        return std::pair{centredImage, centredTitle(P - TY)};
    case 6:
        return std::pair{centredImage, centredTitle(BH - P - TY - TH)};
    case 7:
        return std::pair{centredImage, centredTitle(-(TY + TH - IY + P))};
    case 8:
        return std::pair{centredImage, centredTitle(IY + IH - TY + P)};
    case 9:
        return std::pair{RQEdgeInsets{0, BW - P - IX - IW, 0, -(BW - P - IX - IW)}, RQEdgeInsets{0, P - TX, 0, TX - P}};
    case 10:
        return std::pair{RQEdgeInsets{0, P - IX, 0, IX - P}, RQEdgeInsets{0, BW - P - TX - TW, 0, -(BW - P - TX - TW)}};
    default: // 0: as the button lays them out
        return std::pair{RQEdgeInsets{}, RQEdgeInsets{}};
    }
}

void RQBaseButton::setButtonImageTitleStyle(int style, double padding)
{
    if (imageForState(currentState()).isNull() || currentTitle().isEmpty())
        return;
    m_imageInsets = RQEdgeInsets{};
    m_titleInsets = RQEdgeInsets{};
    QRectF image, title;
    layoutRects(&image, &title);
    if (const auto insets = imageTitleStyleInsets(style, padding, image, title, QSizeF(size()))) {
        m_imageInsets = insets->first;
        m_titleInsets = insets->second;
    }
    update();
}

void RQBaseButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QAbstractButton::changeEvent(event);
}

void RQBaseButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const unsigned state = currentState();
    const QRectF bounds(rect());

    // A background or border given by the button's own style sheet is drawn under the content, as
    // a styled widget draws it; the button draws no panel of its own otherwise.
    if (!styleSheet().isEmpty()) {
        QStyleOption option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    }

    QPainterPath shape;
    shape.addRoundedRect(bounds, m_cornerRadius, m_cornerRadius);
    if (m_masksToBounds || m_cornerRadius > 0)
        painter.setClipPath(shape);
    if (m_fill.alpha() > 0)
        painter.fillPath(shape, m_fill);
    const QPixmap background = backgroundImageForState(state);
    if (!background.isNull())
        painter.drawPixmap(bounds, background, QRectF(background.rect()));

    QRectF imageArea, titleArea;
    layoutRects(&imageArea, &titleArea);
    const QPixmap image = imageForState(state);
    if (!image.isNull())
        painter.drawPixmap(imageArea, image, QRectF(image.rect()));

    if (const auto attributed = attributedTitleForState(state)) {
        QTextDocument document;
        document.setDocumentMargin(0);
        document.setDefaultFont(m_titleFont);
        document.setHtml(attributed->toHtml());
        painter.save();
        painter.translate(titleArea.topLeft());
        document.drawContents(&painter, QRectF(QPointF(0, 0), titleArea.size()));
        painter.restore();
    } else if (!titleForState(state).isEmpty()) {
        const QString title = titleForState(state);
        int flags = Qt::AlignVCenter | (m_alignment == HorizontalAlignment::Center ? Qt::AlignHCenter : Qt::AlignLeft);
        QString shown = title;
        if (m_titleLines == 1)
            shown = QFontMetricsF(m_titleFont).elidedText(title, Qt::ElideRight, titleArea.width() + 0.5);
        else
            flags |= Qt::TextWrapAnywhere;
        painter.setFont(m_titleFont);
        const QColor shadow = titleShadowColorForState(state);
        if (shadow.isValid() && !m_shadowOffset.isNull()) {
            painter.setPen(shadow);
            painter.drawText(titleArea.translated(m_shadowOffset), flags, shown);
        }
        painter.setPen(titleColorForState(state));
        painter.drawText(titleArea, flags, shown);
    }

    if (m_borderWidth > 0 && m_border.alpha() > 0) {
        painter.setClipping(false);
        const double half = m_borderWidth / 2;
        painter.setPen(QPen(m_border, m_borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(bounds.adjusted(half, half, -half, -half), qMax(0.0, m_cornerRadius - half),
                                qMax(0.0, m_cornerRadius - half));
    }
}

#include "moc_RQBaseButton.cpp"
