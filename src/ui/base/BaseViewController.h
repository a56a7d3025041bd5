#pragma once

#include <QPointer>
#include "RQBaseButton.h"
#include <QRect>
#include <QWidget>

class BaseNavigationController;
class RQNavigationItem;
class RQTabBarHost;
#include "RQTapGestureRecognizer.h"

// The base of every screen: a white view laid out below the navigation bar, a back button and
// an optional right button in the bar with overridable press hooks, and an optional
// tap-to-close-the-keyboard recogniser. The navigation controller shows it.
class BaseViewController : public QWidget
{
    Q_OBJECT
public:
    // Layout edges that extend under the bars.
    enum RectEdge { RectEdgeNone = 0, RectEdgeAll = 15 };

    explicit BaseViewController(QWidget *parent = nullptr);
    ~BaseViewController() override;

    // Loads the view once (viewDidLoad); the navigation controller calls it before showing.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_viewLoaded; }

    virtual void viewWillAppear(bool animated);
    virtual void viewWillDisappear(bool animated);
    virtual void viewDidLayoutSubviews();
    // Lays the screen out: the base sets the view's frame; subclasses call it first.
    virtual void updateSubviews();
    virtual QRect calculteFrame() const;

    virtual void setResignFirstResponderWhenTap(bool resign);
    bool resignFirstResponderWhenTap() const { return m_resignFirstResponderWhenTap; }
    RQTapGestureRecognizer *tapGesture() const { return m_tapGesture; }
    void setTapGesture(RQTapGestureRecognizer *gesture);
    // Closes the keyboard wherever it is open.
    static void resignViewFirstResponder();
    bool isVisibleViewController() const;

    RQBaseButton *leftBarButtonWithTarget(QObject *target);
    RQBaseButton *rightBarButtonWithTarget(QObject *target);
    RQBaseButton *leftBarButton();
    RQBaseButton *rightBarButton();
    void setLeftBarButton(RQBaseButton *button) { m_leftBarButton = button; }
    void setRightBarButton(RQBaseButton *button) { m_rightBarButton = button; }
    void setLeftBarButtonWithTitle(const QString &title, const QString &imageName);
    void setRightBarButtonWithTitle(const QString &title, const QString &imageName);
    void setLeftBarButtonWithTarget(QObject *target, const QString &title, const QString &imageName);
    void setRightBarButtonWithTarget(QObject *target, const QString &title, const QString &imageName);
    void setLeftBarButtonHidden(bool leftHidden, bool rightHidden);
    void pushRootViewControllerAndViewController(BaseViewController *screen, bool animated);

    quint64 tag() const { return m_tag; }
    void setTag(quint64 tag) { m_tag = tag; }
    bool isViewAppear() const { return m_isViewAppear; }
    void setIsViewAppear(bool appear) { m_isViewAppear = appear; }
    QRect fixedFrame() const { return m_fixedFrame; }
    void setFixedFrame(const QRect &frame) { m_fixedFrame = frame; }

    QString title() const;
    void setTitle(const QString &title);
    RQNavigationItem *navigationItem();
    BaseNavigationController *navigationController() const;
    void setNavigationController(BaseNavigationController *controller);
    // The tab-bar controller the screen lies in, if any.
    const RQTabBarHost *tabBarController() const;
    // Pushes the screen on this one's navigation; with no navigation the screen is dropped.
    void pushOrDiscard(BaseViewController *screen);
    // The screen this screen is shown inside (a child screen), if any.
    BaseViewController *parentViewController() const;

    int edgesForExtendedLayout() const { return m_edges; }
    void setEdgesForExtendedLayout(int edges) { m_edges = edges; }
    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBarWhenPushed; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBarWhenPushed = hides; }

public slots:
    // The back action: closes the HUD and the keyboard and goes back one screen.
    virtual void pressLeftBarButton(QObject *sender);
    virtual void pressRightBarButton(QObject *sender);
    virtual void handleTapGesture(const QPoint &position, QWidget *touched);

protected:
    // Prepares properties before the view exists; makes the back button and shows it.
    virtual void initiliazer();
    virtual void viewDidLoad();
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    RQBaseButton *makeBarButton(QObject *target, bool left);

    bool m_isViewAppear = false;
    bool m_viewLoaded = false;
    bool m_inLayout = false;
    QPointer<RQTapGestureRecognizer> m_tapGesture;
    QPointer<RQBaseButton> m_leftBarButton;
    QPointer<RQBaseButton> m_rightBarButton;
    quint64 m_tag = 0;
    bool m_resignFirstResponderWhenTap = false;
    QRect m_fixedFrame;
    RQNavigationItem *m_navigationItem = nullptr;
    QPointer<QWidget> m_navigationController; // the BaseNavigationController showing the screen
    int m_edges = RectEdgeAll;
    bool m_hidesBottomBarWhenPushed = false;
};
