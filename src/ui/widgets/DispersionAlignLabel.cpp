#include "DispersionAlignLabel.h"

#include "DispersionEntity.h"

#include <QPainter>

DispersionAlignLabel::DispersionAlignLabel(QWidget *parent)
    : QLabel(parent)
{
}

void DispersionAlignLabel::setMaxDispersionTextLength(quint64 length)
{
    m_maxLength = length;
    update();
}

QList<QRectF> DispersionAlignLabel::dispersionRects() const
{
    const QString content = text();
    if (content.isEmpty())
        return {};
    if (m_maxLength > 0 && quint64(content.size()) > m_maxLength)
        return {};
    QList<DispersionEntity> entities;
    for (QChar unit : content)
        entities.append(DispersionEntity::dataWithText(QString(unit), font(), palette().color(foregroundRole())));
    const qsizetype n = entities.size();
    const double W = width();
    const double midY = height() / 2.0;
    double gap = 0;
    if (n >= 3) {
        const double first = entities.first().textSize.width();
        const double last = entities.last().textSize.width();
        double middle = 0;
        for (qsizetype i = 1; i < n - 1; ++i)
            middle += entities[i].textSize.width();
        // A label that may wrap draws a text wider than itself plainly.
        if (wordWrap() && first + last + middle > W)
            return {};
        gap = (W - first - last - middle) / double(n - 1);
    }
    QList<QRectF> rects;
    double x = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QSizeF size = entities[i].textSize;
        double left = x;
        if (n == 1)
            left = W / 2 - size.width() / 2;
        else if (i == n - 1)
            left = W - size.width();
        rects.append(QRectF(QPointF(left, midY - size.height() / 2), size));
        x += size.width() + gap;
    }
    return rects;
}

void DispersionAlignLabel::paintEvent(QPaintEvent *event)
{
    const QList<QRectF> rects = dispersionRects();
    if (rects.isEmpty()) {
        if (!text().isEmpty())
            QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    const QString content = text();
    for (qsizetype i = 0; i < rects.size(); ++i)
        painter.drawText(rects[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString(content.at(i)));
}

#include "moc_DispersionAlignLabel.cpp"
