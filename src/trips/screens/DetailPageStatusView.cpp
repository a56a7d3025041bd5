/*
 * Draws a status stamp, a double rounded border behind a centred label, in red or in grey. The red
 * image is painted once and the grey one derived from it on first need; all views then share both
 * through stamp(). A view starts red, and setGray(true) swaps its image and label style together.
 */
#include "DetailPageStatusView.h"

#include "RQFont.h"

#include <QLabel>
#include <QPainter>

namespace {

// Stays 0 until a grey stamp is first asked for, then 1, because stamp() keeps the result in a
// static.
int g_grayComputations = 0;

QImage makeStamp()
{
    QImage image(96, 36, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xF2, 0x5B, 0x4E), 2));
    painter.drawRoundedRect(QRectF(2, 2, 92, 32), 6, 6);
    painter.setPen(QPen(QColor(0xF2, 0x5B, 0x4E), 1));
    painter.drawRoundedRect(QRectF(5, 5, 86, 26), 4, 4);
    return image;
}

// Every pixel with colour becomes grey 167; transparent pixels stay as they are.
QImage grayscaleOf(const QImage &source)
{
    ++g_grayComputations;
    // The premultiplied source cannot hold the grey written below: there no channel may exceed
    // alpha, so 167 at an edge pixel of alpha 80 would be invalid. Plain ARGB32 keeps colour and
    // alpha independent, and its 32-bit pixels match the QRgb cast.
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            if (qRed(pixel) || qGreen(pixel) || qBlue(pixel))
                line[x] = qRgba(167, 167, 167, qAlpha(pixel));
        }
    }
    return image;
}

} // namespace

QImage DetailPageStatusView::stamp(bool gray)
{
    static const QImage coloured = makeStamp();
    if (!gray)
        return coloured;
    static const QImage grey = grayscaleOf(coloured);
    return grey;
}

int DetailPageStatusView::grayStampComputations()
{
    return g_grayComputations;
}

DetailPageStatusView::DetailPageStatusView(QWidget *parent) : BaseView(parent)
{
    setObjectName(QStringLiteral("detailStatusStamp"));
    m_image = stamp(false);
    m_statusLabel = new QLabel(this);
    m_statusLabel->setObjectName(QStringLiteral("detailStatusStampLabel"));
    m_statusLabel->setAlignment(Qt::AlignCenter);
    m_statusLabel->setFont(RQFont::systemFontOfSize(14));
    m_statusLabel->setStyleSheet(QStringLiteral("color: #F25B4E;"));
    resize(96, kHeight);
}

void DetailPageStatusView::setGray(bool gray)
{
    // Greying is one-way: false leaves the view as it is, even after an earlier true.
    if (!gray)
        return;
    m_gray = true;
    m_image = stamp(true);
    m_statusLabel->setStyleSheet(QStringLiteral("color: #A7A7A7; background-color: rgb(207, 207, 207);"));
    update();
}

void DetailPageStatusView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The image is stretched to the widget's rectangle, so a size other than 96 by 36 also scales
    // the border.
    painter.drawImage(rect(), m_image);
}

void DetailPageStatusView::resizeEvent(QResizeEvent *event)
{
    BaseView::resizeEvent(event);
    m_statusLabel->setGeometry(rect().adjusted(kTextInset, kTextInset, -kTextInset, -kTextInset));
}

#include "moc_DetailPageStatusView.cpp"
