#include "LayoutLeftRightLabelView.h"

#include "DispersionAlignLabel.h"
#include "LayoutLeftRightLabelViewDelegate.h"
#include "RQBaseButton.h"
#include "RQColor.h"
#include "RQFont.h"
#include "RQLabelExtension.h"
#include "RQStringSize.h"

#include <QLabel>
#include <QResizeEvent>

namespace {

const QString kSpacerRow = QStringLiteral("   ");

} // namespace

LayoutLeftRightLabelView::LayoutLeftRightLabelView(QWidget *parent)
    : QWidget(parent)
{
    initilizer();
}

void LayoutLeftRightLabelView::initilizer()
{
    isHiddenCurrentViewWhenRightViewNoText = true;
    leftDispersionAlign = true;
    leftTextFont = RQFont::systemFontOfSize(16);
    rightTextFont = RQFont::systemFontOfSize(16);
    leftTextColor = RQColor::lightGrayColor();
    rightTextColor = RQColor::blackColor();
    verticalSpacing = 5;
    leftViewOriginX = 15;
    leftViewWidth = 70;
    rightViewOriginX = 100;
    rightViewRightMargin = 15;
}

QLabel *LayoutLeftRightLabelView::addCaption(const QString &left, const std::optional<QFont> &font, const std::optional<QColor> &color)
{
    QLabel *caption = leftDispersionAlign ? new DispersionAlignLabel(this) : new QLabel(this);
    caption->setWordWrap(!leftDispersionAlign);
    caption->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    caption->setGeometry(QRectF(leftViewOriginX, 0, leftViewWidth, 20).toRect());
    caption->setText(left);
    caption->setFont(font.value_or(leftTextFont));
    RQLabelExtension::setTextColor(caption, color.value_or(leftTextColor));
    caption->show();
    m_leftViewList.append(caption);
    return caption;
}

std::optional<LayoutLeftRightLabelView::Row>
LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &right, const std::optional<QFont> &leftFont,
                                           const std::optional<QColor> &leftColor, const std::optional<QFont> &rightFont,
                                           const std::optional<QColor> &rightColor)
{
    if (isHiddenCurrentViewWhenRightViewNoText && right.isEmpty())
        return std::nullopt;
    QLabel *caption = addCaption(left, leftFont, leftColor);
    auto *value = new QLabel(this);
    value->setWordWrap(true);
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setGeometry(QRectF(rightViewOriginX, 0, width() - rightViewOriginX - rightViewRightMargin, 20).toRect());
    RQLabelExtension::setRemoveEndNewLineCharText(value, right);
    value->setFont(rightFont.value_or(rightTextFont));
    RQLabelExtension::setTextColor(value, rightColor.value_or(rightTextColor));
    value->show();
    m_rightViewList.append(value);
    return Row{caption, value};
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &right)
{
    addLeftLabelText(left, right, std::nullopt, std::nullopt, std::nullopt, std::nullopt);
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &right, const std::optional<QColor> &rightColor)
{
    addLeftLabelText(left, right, std::nullopt, std::nullopt, std::nullopt, rightColor);
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &right, const std::optional<QFont> &rightFont,
                                                const std::optional<QColor> &rightColor)
{
    addLeftLabelText(left, right, std::nullopt, std::nullopt, rightFont, rightColor);
}

void LayoutLeftRightLabelView::addLeftLabelAttributedText(const QString &left, const RQAttributedString &right)
{
    const auto row = addLeftLabelText(left, right.string(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    if (!row)
        return;
    auto *value = static_cast<QLabel *>(row->second);
    value->setFont(QFont());
    value->setProperty("tvxPlainText", right.string());
    value->setTextFormat(Qt::RichText);
    value->setText(right.toHtml());
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &buttonText, const std::optional<QFont> &leftFont,
                                                const std::optional<QColor> &leftColor, const std::optional<QFont> &rightFont,
                                                const std::optional<QColor> &rightColor, QObject *target,
                                                std::function<void()> action)
{
    if (isHiddenCurrentViewWhenRightViewNoText && buttonText.isEmpty())
        return;
    addCaption(left, leftFont, leftColor);
    const QFont font = rightFont.value_or(rightTextFont);
    auto *button = new RQBaseButton(this);
    button->setGeometry(QRectF(rightViewOriginX, 0, width() - rightViewOriginX - rightViewRightMargin,
                               RQFont::pointsOf(font) * 1.3).toRect());
    button->setTitle(buttonText);
    button->setTitleColor(rightColor.value_or(rightTextColor));
    button->setTitleFont(font);
    button->setContentHorizontalAlignment(RQBaseButton::HorizontalAlignment::Left);
    if (action)
        connect(button, &QAbstractButton::clicked, target ? target : this, [action] { action(); });
    button->show();
    m_rightViewList.append(button);
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &buttonText, QObject *target,
                                                std::function<void()> action)
{
    addLeftLabelText(left, buttonText, std::nullopt, std::nullopt, std::nullopt, std::nullopt, target, std::move(action));
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &buttonText, const std::optional<QColor> &rightColor,
                                                QObject *target, std::function<void()> action)
{
    addLeftLabelText(left, buttonText, std::nullopt, std::nullopt, std::nullopt, rightColor, target, std::move(action));
}

void LayoutLeftRightLabelView::addLeftLabelText(const QString &left, const QString &buttonText, const std::optional<QFont> &rightFont,
                                                const std::optional<QColor> &rightColor, QObject *target,
                                                std::function<void()> action)
{
    addLeftLabelText(left, buttonText, std::nullopt, std::nullopt, rightFont, rightColor, target, std::move(action));
}

void LayoutLeftRightLabelView::setNeedsLayoutUI(bool now)
{
    if (now) {
        layoutSubviewsUI();
        return;
    }
    if (m_layoutPending)
        return;
    m_layoutPending = true;
    QMetaObject::invokeMethod(this, [this] {
        m_layoutPending = false;
        layoutSubviewsUI();
    }, Qt::QueuedConnection);
}

void LayoutLeftRightLabelView::layoutSubviewsUI()
{
    if (m_leftViewList.size() != m_rightViewList.size() || m_inLayout)
        return;
    m_inLayout = true;
    double y = 0;
    for (qsizetype i = 0; i < m_leftViewList.size(); ++i) {
        QWidget *caption = m_leftViewList[i];
        QWidget *value = m_rightViewList[i];
        auto *captionLabel = qobject_cast<QLabel *>(caption);
        auto *valueLabel = qobject_cast<QLabel *>(value);

        double captionHeight = caption->height();
        if (qobject_cast<DispersionAlignLabel *>(caption))
            captionHeight = RQLabelExtension::textHeightForWidth(captionLabel, RQStringSize::kUnlimited);
        else if (captionLabel)
            captionHeight = RQLabelExtension::textHeightForWidth(captionLabel, leftViewWidth + 3);

        double valueHeight = captionHeight;
        const QString valueText = valueLabel ? RQLabelExtension::plainText(valueLabel) : QString();
        if (captionLabel && valueLabel && captionLabel->text() == kSpacerRow && valueText == kSpacerRow) {
            captionHeight = 0;
            valueHeight = 0;
        } else if (valueLabel && !valueText.isEmpty()) {
            valueHeight = RQLabelExtension::textHeight(valueLabel);
        }

        caption->setGeometry(caption->x(), qRound(y), caption->width(), qCeil(captionHeight));
        value->setGeometry(value->x(), qRound(y), value->width(), qCeil(valueHeight));
        y = qMax(y + captionHeight, y + valueHeight);
        if (i + 1 < m_leftViewList.size())
            y += verticalSpacing;
    }
    resize(width(), qCeil(y - 1e-6));
    m_inLayout = false;
    if (m_delegate)
        m_delegate->labelViewDidEndLayout(this);
    emit didEndLayout();
}

void LayoutLeftRightLabelView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Values follow the view's width, as their columns are anchored to both sides.
    const int dw = event->size().width() - event->oldSize().width();
    if (event->oldSize().isValid() && dw != 0) {
        for (QWidget *value : m_rightViewList)
            value->resize(value->width() + dw, value->height());
    }
    if (!m_inLayout)
        layoutSubviewsUI();
}

void LayoutLeftRightLabelView::removeLeftViewsAndRightViews()
{
    // Off the screen at once; the objects themselves go at the next turn.
    for (QWidget *view : m_leftViewList + m_rightViewList) {
        view->hide();
        view->deleteLater();
    }
    m_leftViewList.clear();
    m_rightViewList.clear();
}

void LayoutLeftRightLabelView::removeLeftView(QWidget *view)
{
    if (!view)
        return;
    if (view->parentWidget() == this) {
        view->hide();
        view->deleteLater();
    }
    m_leftViewList.removeAll(view);
}

void LayoutLeftRightLabelView::removeRightView(QWidget *view)
{
    if (!view)
        return;
    if (view->parentWidget() == this) {
        view->hide();
        view->deleteLater();
    }
    m_rightViewList.removeAll(view);
}

#include "moc_LayoutLeftRightLabelView.cpp"
