#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QPointer>
#include <QWidget>

class BaseNavigationController;
class QLabel;

// A side-menu container: a content pane (a navigation stack) over a background picture, with a
// left and a right menu pane beneath it. Showing a menu slides the content pane aside (a tap on
// what is left of it, or a drag back, hides the menu again); a drag from the content's left or
// right edge opens the menu of that side while the pan gesture is on. Slides follow the
// overlays' duration scale.
class RQSideMenuViewController : public QWidget
{
    Q_OBJECT
public:
    enum VisibleMenu { NoMenu, LeftMenu, RightMenu };

    // How far the content pane moves aside, as a share of the container's width.
    static constexpr double kContentOffsetShare = 0.7;
    // Drags that open a menu start this close to the content's edge (points).
    static constexpr int kPanEdgeWidth = 30;

    explicit RQSideMenuViewController(QWidget *parent = nullptr);
    ~RQSideMenuViewController() override;

    // The panes; the container takes them. A pane may be null (no menu on that side).
    void setContentViewController(BaseNavigationController *content);
    void setLeftMenuViewController(QWidget *menu);
    void setRightMenuViewController(QWidget *menu);
    BaseNavigationController *contentViewController() const;
    QWidget *leftMenuViewController() const { return m_left; }
    QWidget *rightMenuViewController() const { return m_right; }

    void setBackgroundImage(const QString &imageName);
    QString backgroundImageName() const { return m_backgroundImageName; }
    void setContentViewShadow(const QColor &color, const QPointF &offset, double opacity, double radius, bool enabled);
    bool contentViewShadowEnabled() const { return m_shadowEnabled; }

    void presentLeftMenuViewController();
    void presentRightMenuViewController();
    void hideMenuViewController();
    VisibleMenu visibleMenu() const { return m_visible; }

    bool panGestureEnabled() const { return m_panEnabled; }
    void setPanGestureEnabled(bool enabled);

signals:
    // Before a menu pane slides into sight.
    void willShowMenuViewController(QWidget *menu);
    void didHideMenuViewController();

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMenu(VisibleMenu menu);
    void layoutPanes(bool animated);
    QRect contentFrame() const;
    QWidget *paneOf(VisibleMenu menu) const;

    QLabel *m_background = nullptr;
    QPointer<BaseNavigationController> m_content;
    QPointer<QWidget> m_left;
    QPointer<QWidget> m_right;
    // Over the content pane while a menu shows: a tap on it hides the menu.
    QWidget *m_contentCover = nullptr;
    QColor m_shadowColor;
    QPointF m_shadowOffset;
    double m_shadowRadius = 0;
    QString m_backgroundImageName;
    bool m_shadowEnabled = false;
    VisibleMenu m_visible = NoMenu;
    bool m_panEnabled = false;
    bool m_panTracking = false;
    QPoint m_panStart;
};
