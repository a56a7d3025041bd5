#pragma once

#include <QLabel>

// A label that places its text at the top, in the middle or at the bottom of its box.
class RQLabel : public QLabel
{
    Q_OBJECT
public:
    enum VerticalAlignment : quint64 { VerticalAlignmentTop = 0, VerticalAlignmentMiddle = 1, VerticalAlignmentBottom = 2 };

    // Made in code: the middle.
    explicit RQLabel(QWidget *parent = nullptr);
    // As a screen's layout places it: the top, until the alignment is set.
    static RQLabel *xibView(QWidget *parent = nullptr);

    quint64 verticalAlignment() const { return m_verticalAlignment; }
    // 0 top, 1 middle, 2 bottom; any other value is the middle.
    void setVerticalAlignment(quint64 alignment);
    // Keeps the horizontal part of the alignment and the vertical one set above.
    void setHorizontalAlignment(Qt::Alignment alignment);
    // The box the text is drawn in: the text's own height, placed by the vertical alignment.
    QRect textRectForBounds(const QRect &bounds, int numberOfLines) const;

private:
    void applyAlignment();

    quint64 m_verticalAlignment = VerticalAlignmentMiddle;
    Qt::Alignment m_horizontal = Qt::AlignLeft;
};
