#include "QRCode.h"

#include "RQImage.h"

#include <QPainter>
#include <QStringDecoder>

namespace {
constexpr int kLevelL = 0;
constexpr int kLevelH = 3;
} // namespace

QRCode::QRCode(const QString &text)
{
    setText(text);
}

QRCode::QRCode(const QString &text, int size)
{
    setText(text);
    setSize(size);
}

QRCode::QRCode(const QString &text, const QColor &color, const QColor &backgroundColor)
{
    setText(text);
    setColor(color);
    setBackgroundColor(backgroundColor);
}

QRCode::QRCode(const QString &text, int size, const QColor &color, const QColor &backgroundColor)
    : QRCode(text, color, backgroundColor)
{
    setSize(size);
}

QRCode::QRCode(const QByteArray &data)
{
    setData(data);
}

QRCode::QRCode(const QByteArray &data, int size)
{
    setData(data);
    setSize(size);
}

QRCode::QRCode(const QByteArray &data, const QColor &color, const QColor &backgroundColor)
{
    setData(data);
    setColor(color);
    setBackgroundColor(backgroundColor);
}

QRCode::QRCode(const QByteArray &data, int size, const QColor &color, const QColor &backgroundColor)
    : QRCode(data, color, backgroundColor)
{
    setSize(size);
}

void QRCode::renderText()
{
    m_image = m_fromBytes ? encodeData(m_data, m_size, m_margin, m_color, m_backgroundColor)
                          : encode(m_text, m_size, m_margin, m_color, m_backgroundColor);
}

void QRCode::setText(const QString &text)
{
    m_text = text;
    m_data = text.toUtf8();
    m_fromBytes = false;
    renderText();
}

void QRCode::setData(const QByteArray &data)
{
    m_data = data;
    // Stateless: a sequence cut off at the end is an error, not something still to come.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(data);
    m_fromBytes = utf8.hasError();
    m_text = m_fromBytes ? QString() : text;
    m_image = encodeData(m_data, m_size, m_margin, m_color, m_backgroundColor);
}

void QRCode::setSize(int size)
{
    m_size = size;
    renderText();
}

void QRCode::setMargin(int margin)
{
    m_margin = margin;
    renderText();
}

void QRCode::setColor(const QColor &color)
{
    m_color = color;
    renderText();
}

void QRCode::setBackgroundColor(const QColor &color)
{
    m_backgroundColor = color;
    renderText();
}

QImage QRCode::encode(const QString &text)
{
    return encode(text, 300, 1, Qt::black, Qt::white);
}

QImage QRCode::encode(const QString &text, int size, int margin, const QColor &color, const QColor &backgroundColor)
{
    if (text.isEmpty() || text.size() > kMaxTextLength)
        return QImage();
    return generateImage(RQImage::qrcodeSymbolOfString(text, kLevelL), size, margin, color, backgroundColor);
}

QImage QRCode::encodeData(const QByteArray &data)
{
    return encodeData(data, 300, 1, Qt::black, Qt::white);
}

QImage QRCode::encodeData(const QByteArray &data, int size, int margin, const QColor &color, const QColor &backgroundColor)
{
    if (data.isEmpty() || data.size() > kMaxDataLength)
        return QImage();
    return generateImage(RQImage::qrcodeSymbolOfData(data, kLevelL), size, margin, color, backgroundColor);
}

QImage QRCode::encode(const QString &text, int size, const QImage &topImage)
{
    if (text.isEmpty() || text.size() > kMaxTextLength)
        return QImage();
    QImage code = generateImage(RQImage::qrcodeSymbolOfString(text, kLevelH), size, 1, Qt::black, Qt::white);
    if (code.isNull() || topImage.isNull())
        return code;
    const float side = float(code.width()) / 5;
    QPainter painter(&code);
    painter.drawImage(QRectF((code.width() - side) / 2, (code.height() - side) / 2, side, side), topImage);
    return code;
}

QImage QRCode::generateImage(const QImage &symbol, int size, int margin, const QColor &color, const QColor &backgroundColor)
{
    if (symbol.isNull() || margin < 0)
        return QImage();
    const int total = symbol.width() + 2 * margin;
    const int scale = size / total;
    if (scale <= 0)
        return QImage();
    const int side = total * scale;
    // With an alpha channel, so that a see-through colour stays see-through.
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(backgroundColor);
    QPainter painter(&image);
    for (int r = 0; r < symbol.height(); ++r) {
        const uchar *line = symbol.constScanLine(r);
        for (int c = 0; c < symbol.width(); ++c) {
            if (line[c] < 128)
                painter.fillRect((margin + c) * scale, (margin + r) * scale, scale, scale, color);
        }
    }
    return image;
}
