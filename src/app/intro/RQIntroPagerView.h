#pragma once

#include <functional>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

class QGraphicsOpacityEffect;
class QPropertyAnimation;
class RQIntroPagerView;

// Told when the user leaves the intro.
class RQIntroPagerDelegate
{
public:
    virtual ~RQIntroPagerDelegate() = default;
    virtual void introDidFinish(RQIntroPagerView *pager) = 0;
};

// Full-screen pictures the user swipes through, on black, one per page, with an empty page
// after the last one. The user leaves by tapping the lower middle of the last page or by
// swiping past it (the pager fades while dragged off the last page). Leaving tells the
// delegate, runs the completion, fades out over 0.3 s and removes the pager.
class RQIntroPagerView : public QWidget
{
    Q_OBJECT
public:
    struct Page
    {
        QImage image;
        int imageY = 0; // kept for the record: the image always covers the whole page
        // Without an image, the picture drawn for the page when it first comes into view (or
        // the page before it comes to rest): a full-screen picture costs megabytes.
        QString imageName;
    };

    RQIntroPagerView(const QRect &frame, const QList<Page> &pages, QWidget *parent = nullptr);

    void setCompletion(std::function<void()> completion) { m_completion = std::move(completion); }
    // Held without ownership; a destroyed delegate is not called.
    void setDelegate(QObject *delegateObject, RQIntroPagerDelegate *delegate);
    RQIntroPagerDelegate *delegate() const;

    // Shows the pager on the first page in the view, fading in over the duration (0: at once).
    void showInView(QWidget *view, double fadeSeconds);

    int pageCount() const { return m_pages.size(); }
    double contentOffset() const { return m_offset; }
    // Moves the pages as a drag does, without coming to rest.
    void setContentOffset(double x);
    // Scrolls to a page (0-based; pageCount() is the empty page) and comes to rest there.
    void scrollToPage(int page);
    int currentPage() const;
    double opacity() const;
    // The tap zone on the last page; null until a scroll comes to rest there.
    QPushButton *enterButton() const { return m_enterButton; }
    bool isFinishing() const { return m_finishing; }
    // Whether the page's picture has been drawn yet.
    bool hasPageImage(int page) const;

    // Fade-out length in ms (tests use 0).
    static void setFadeOutDuration(int ms);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Without a touch screen a swipe also comes as a wheel or touchpad scroll, or an arrow key.
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One finger on the pages, in the pager's own points.
    void pressAt(const QPoint &point);
    void dragTo(const QPoint &point);
    void releaseAt(const QPoint &point);
    void scrollDidRest();
    void finish();
    void setOpacity(double value);
    const QImage &pageImage(int page);

    QList<Page> m_pages;
    double m_offset = 0;
    int m_wheelTravel = 0;
    QGraphicsOpacityEffect *m_opacity = nullptr;
    QPointer<QPushButton> m_enterButton;
    QPointer<QObject> m_delegateObject;
    RQIntroPagerDelegate *m_delegate = nullptr;
    std::function<void()> m_completion;
    bool m_dragging = false;
    // A finger that came down on the tap zone and moved: a swipe, not a tap.
    bool m_zoneSwiping = false;
    // The zone's own press being ended while a swipe takes over: not the finger's release.
    bool m_cancellingZone = false;
    QPoint m_pressPosition;
    double m_pressOffset = 0;
    bool m_finishing = false;
};
