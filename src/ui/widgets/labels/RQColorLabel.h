#pragma once

#include <QColor>
#include <QLabel>

// A small status badge: white text on orange (style 0) or grey (style 1), with corners of 3
// points unless its owner rounds them otherwise; its size follows its text. An empty badge is
// clear.
class RQColorLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RQColorLabel(QWidget *parent = nullptr);
    RQColorLabel(const QString &text, QWidget *parent = nullptr);

    quint64 style() const { return m_style; }
    // Takes effect at the next updateStyle (layout, enabling, fitting).
    void setStyle(quint64 style) { m_style = style; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);
    QColor backgroundColor() const { return m_background; }
    void setBackgroundColor(const QColor &color);
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    void updateStyle();
    // Fit to the text plus 5 points left and right and 2 above and below, keeping the centre,
    // the left edge or the right edge (both at the vertical middle).
    void sizeToFit();
    void sizeToFitLayoutLeft();
    void sizeToFitLayoutCenter();
    void sizeToFitLayoutRight();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void initialize();
    QSize fittedSize() const;

    quint64 m_style = 0;
    bool m_highlighted = false;
    QColor m_background;
    double m_cornerRadius = 3;
};
