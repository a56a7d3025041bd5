#pragma once

#include <QLabel>
#include <QList>
#include <QRectF>

// A caption label that spreads a short text across its width: first character at the left
// edge, last at the right edge, equal gaps between. A text longer than the limit, or too wide
// for a label that may wrap, is drawn as a plain label.
class DispersionAlignLabel : public QLabel
{
    Q_OBJECT
public:
    explicit DispersionAlignLabel(QWidget *parent = nullptr);

    // Longest text (UTF-16 units) drawn spread; 0: no limit.
    quint64 maxDispersionTextLength() const { return m_maxLength; }
    void setMaxDispersionTextLength(quint64 length);

    // Where each character goes when the text is spread; empty when it is drawn plainly (or
    // there is nothing to draw).
    QList<QRectF> dispersionRects() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    quint64 m_maxLength = 0;
};
