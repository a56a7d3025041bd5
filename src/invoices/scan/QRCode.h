#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

// A QR code picture of a text or bytes, in chosen colours, size and quiet zone: every setting
// renders again at once. The side is the largest multiple of the symbol's extent (modules plus
// twice the margin) that fits the size, each module a whole number of pixels.
class QRCode
{
public:
    static constexpr int kMaxTextLength = 7089;
    static constexpr int kMaxDataLength = 6999;

    QRCode() = default;
    // As the initialisers set them: the content first, then colours, then size, each rendering.
    explicit QRCode(const QString &text);
    QRCode(const QString &text, int size);
    QRCode(const QString &text, const QColor &color, const QColor &backgroundColor);
    QRCode(const QString &text, int size, const QColor &color, const QColor &backgroundColor);
    explicit QRCode(const QByteArray &data);
    QRCode(const QByteArray &data, int size);
    QRCode(const QByteArray &data, const QColor &color, const QColor &backgroundColor);
    QRCode(const QByteArray &data, int size, const QColor &color, const QColor &backgroundColor);

    QString text() const { return m_text; }
    QByteArray data() const { return m_data; }
    QImage image() const { return m_image; }
    int size() const { return m_size; }
    int margin() const { return m_margin; }
    QColor color() const { return m_color; }
    QColor backgroundColor() const { return m_backgroundColor; }

    // Drawn through the text encoder, which picks numeric, alphanumeric or 8-bit segments.
    void setText(const QString &text);
    // Drawn through the data encoder as one 8-bit segment. The text follows when the bytes are
    // UTF-8; otherwise it is empty.
    void setData(const QByteArray &data);
    // Each draws the current text again; bytes that are no UTF-8 (no text) are drawn from the
    // bytes instead, so that they keep their picture.
    void setSize(int size);
    void setMargin(int margin);
    void setColor(const QColor &color);
    void setBackgroundColor(const QColor &color);

    static QImage encode(const QString &text);
    static QImage encode(const QString &text, int size, int margin, const QColor &color, const QColor &backgroundColor);
    static QImage encodeData(const QByteArray &data);
    static QImage encodeData(const QByteArray &data, int size, int margin, const QColor &color, const QColor &backgroundColor);
    // At the highest error correction, with the picture drawn over its centre fifth.
    static QImage encode(const QString &text, int size, const QImage &topImage);
    // The rendering of a bare symbol (one pixel per module, dark 0); null when the size is
    // smaller than the symbol's extent.
    static QImage generateImage(const QImage &symbol, int size, int margin, const QColor &color, const QColor &backgroundColor);

private:
    void renderText();

    QString m_text;
    QByteArray m_data;
    bool m_fromBytes = false;
    QImage m_image;
    int m_size = 300;
    int m_margin = 1;
    QColor m_color = Qt::black;
    QColor m_backgroundColor = Qt::white;
};
