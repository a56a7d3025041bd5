#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <functional>

class QGraphicsOpacityEffect;
class YbPopMenuItemButton;

// The popup grid menu: a dimmed full-window overlay with big icon items, three to a row, that
// rise one after another when shown and fly up when it closes. A tapped item closes the menu and
// then runs its block; a tap on the dimmed area closes without a choice; the dismiss block runs
// once the menu has left the window, also when something else takes it away. The menu can be
// shown again after it has left.
class YbPopMenuView : public QWidget
{
    Q_OBJECT
public:
    using Block = std::function<void()>;

    static constexpr int kTag = 12332;
    static constexpr int kClearedTag = 1999;
    static constexpr double kMoveSeconds = 0.36;
    static constexpr double kStepSeconds = 0.072;

    explicit YbPopMenuView(const QRect &frame = QRect(), QWidget *parent = nullptr);

    void addMenuItemWithTitle(const QString &title, const QString &icon, const Block &selectedBlock);
    // The item's place in the grid of the menu's current size.
    QRectF frameForButtonAtIndex(quint64 index) const;
    // Where an item comes to rest when its rise starts: its icon's left edge on the grid column.
    QRectF restingFrameForButtonAtIndex(quint64 index) const;
    // Seconds after the show (or dismissal) at which an item's animation starts.
    double delayForButtonAtIndex(quint64 index) const;

    void show();
    void dismiss();
    void buttonTapped(YbPopMenuItemButton *button);
    void riseAnimation();
    void dropAnimation();

    // The view tag, kept where the screen sweeps look for overlays.
    qint64 tag() const { return property("tag").toLongLong(); }
    void setTag(qint64 tag) { setProperty("tag", tag); }
    QList<YbPopMenuItemButton *> buttons() const { return m_buttons; }
    Block dismissBlock() const { return m_dismissBlock; }
    void setDismissBlock(const Block &block) { m_dismissBlock = block; }
    // The opacity of the whole menu, items and dimming (0.6 black) alike.
    double alpha() const { return m_alpha; }
    bool isShown() const { return m_shown; }
    bool isDismissing() const { return m_dismissing; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void layoutSubviews();
    bool pointHitsItem(const QPointF &point) const;
    void moveItem(YbPopMenuItemButton *item, const QPointF &fromCentre, const QPointF &toCentre, bool rising);
    void setAlpha(double alpha);

    QList<YbPopMenuItemButton *> m_buttons;
    Block m_dismissBlock;
    double m_alpha = 1;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    bool m_shown = false;
    bool m_dismissing = false;
    bool m_pressed = false;
    quint64 m_generation = 0;
};
