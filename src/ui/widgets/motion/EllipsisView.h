#pragma once

#include <QColor>
#include <QWidget>

// A dotted rule across the middle of the view: round dots about lineWidth across, 3.05 ×
// lineWidth apart.
class EllipsisView : public QWidget
{
    Q_OBJECT
public:
    explicit EllipsisView(QWidget *parent = nullptr);

    QColor lineColor() const { return m_lineColor; }
    void setLineColor(const QColor &color);
    double lineWidth() const { return m_lineWidth; }
    void setLineWidth(double width);
    // Half a device pixel down and left when the line is an odd number of pixels thick, so it
    // lies on whole pixels.
    static double pixelOffset(double lineWidth, double screenScale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void initilizer();

    QColor m_lineColor;
    double m_lineWidth = 1.5;
};
