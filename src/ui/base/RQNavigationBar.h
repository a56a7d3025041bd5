#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

class QLabel;
class RQNavigationItem;

// The navigation bar: an opaque bar (no line under it) with the top screen's title in the
// middle and its bar items at the sides.
class RQNavigationBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kEdgeMargin = 16;
    // At or below this alpha the bar counts as not drawn.
    static constexpr double kUndrawnAlpha = 0.01;

    explicit RQNavigationBar(QWidget *parent = nullptr);
    ~RQNavigationBar() override;

    void setItem(RQNavigationItem *item);
    RQNavigationItem *item() const;
    QLabel *titleLabel() const { return m_titleLabel; }

    // How much of the bar is drawn: 1 whole, 0 not at all. A bar that is not drawn takes no taps
    // (they reach the screen under it); a drawn one always takes them, also when its fading is
    // taken away from it. A screen's fading stays with that screen: showing another screen's
    // items draws the bar whole again.
    double alpha() const;
    void setAlpha(double alpha);

    QColor barTintColor() const { return m_barTintColor; }
    void setBarTintColor(const QColor &color);
    void setTitleTextColor(const QColor &color);
    void setTitleFont(const QFont &font);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void matchTapsToAlpha();
    // How much a worded button just placed grows towards the middle so that its words keep the
    // bar's margin (0 when they do).
    int keepWordsInMargin(QWidget *view, bool right) const;

    QPointer<RQNavigationItem> m_item;
    QLabel *m_titleLabel = nullptr;
    QColor m_barTintColor;
    QPointer<QWidget> m_shownView;
};
