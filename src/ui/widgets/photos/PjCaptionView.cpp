/*
 * Draws a dark see-through strip with the caption label inside it. The constructor builds the
 * label from the photo's text once, resizing keeps the label inset, and sizeThatFits measures that
 * same text so an owner can choose the strip's height.
 */
#include "PjCaptionView.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>

namespace {
constexpr int kCaptionInset = 10;
} // namespace

PjCaptionView::PjCaptionView(const PjPhotoPtr &photo, QWidget *parent)
    : QWidget(parent)
    , m_photo(photo)
{
    setObjectName(QStringLiteral("PjCaptionView"));
    setGeometry(0, 0, 320, 44);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setupCaption();
}

void PjCaptionView::setupCaption()
{
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("PjCaptionLabel"));
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setWordWrap(true);
    QFont font = m_label->font();
    font.setPixelSize(17);
    m_label->setFont(font);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    m_label->setPalette(palette);
    m_label->setAttribute(Qt::WA_TranslucentBackground);
    // A caption that is not there still gets a line of its own.
    const QString caption = m_photo ? m_photo->caption() : QString();
    // The space stands in for a null string, which is also what a missing photo gives; an empty
    // but non-null caption stays empty.
    m_label->setText(caption.isNull() ? QStringLiteral(" ") : caption);
    m_label->setGeometry(kCaptionInset, 0, width() - 2 * kCaptionInset, height());
}

QSize PjCaptionView::sizeThatFits(const QSize &size) const
{
    const QFontMetrics metrics(m_label->font());
    // A width of 320 wraps the text at 300. qMax keeps the wrapping width positive when the size
    // is 20 wide or less.
    const QRect bounds = metrics.boundingRect(QRect(0, 0, qMax(1, size.width() - 2 * kCaptionInset), 9999),
                                              Qt::AlignCenter | Qt::TextWordWrap, m_label->text());
    return QSize(size.width(), bounds.height() + 2 * kCaptionInset);
}

void PjCaptionView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 140));
}

void PjCaptionView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // No layout manages the label, so it has to follow each resize by hand.
    m_label->setGeometry(kCaptionInset, 0, width() - 2 * kCaptionInset, height());
}

#include "moc_PjCaptionView.cpp"
