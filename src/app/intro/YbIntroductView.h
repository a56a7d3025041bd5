#pragma once

#include "RQBaseButton.h"
#include "RQIntroPagerView.h"
#include "RQPagingScrollView.h"
#include "RQScrollViewDelegate.h"
#include "YbGuideItemView.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QStringList>
#include <functional>

class QVariantAnimation;

// The introduction pages of the first launch of a new version: three full-screen pictures in
// the key window at launch, or four in a view an owner gives. It also builds the animated
// three-page guide in an owner's view, whose pictures fly in, fade and move as the user swipes.
class YbIntroductView : public QObject, public RQIntroPagerDelegate, public RQScrollViewDelegate
{
    Q_OBJECT
public:
    YbIntroductView();

    // The launch presentation in the application's key window; the block (may be empty) runs
    // when the user leaves the intro. Answers the pager shown.
    static RQIntroPagerView *showWithCompelteBlock(std::function<void()> block);
    // The presentation in an owner's view; its end also records that the first launch is over.
    static RQIntroPagerView *showInView(QWidget *view, std::function<void()> block);
    // The object of the last showInView (kept until the next call replaces it).
    static YbIntroductView *current();

    // Builds the four pages in backgroundView.
    RQIntroPagerView *addIntroduceImage();

    QPointer<QWidget> backgroundView;
    std::function<void()> completeBlock;

    // The picture of an intro page, 1-based: "intro_5_<n>.png".
    static QString imageNameForPage(int page);
    static QList<RQIntroPagerView::Page> pages(int count);
    // The window the launch presentation goes into.
    static QWidget *keyWindow();

    void introDidFinish(RQIntroPagerView *pager) override;

    // The animated guide. The owner sets backgroundView, calls InitControl, then InitAnimation,
    // and keeps this object alive while the guide is shown.
    struct GuidePage
    {
        QList<QPointer<YbGuideItemView>> array; // the page's floating pictures, bottom first
        QList<QSizeF> transForm;                // exit offsets: w to the right, h upward
        QList<QRectF> frameArray;               // as passed: start origin, exit offset as size
    };
    QPointer<RQPagingScrollView> scrollView;
    QMap<QString, GuidePage> guideDic; // by page index "0", "1", "2"
    QPointer<RQBaseButton> startUpBtn;

    // Builds the pages, the floating pictures (transparent until animated) and the start
    // button. A second call, or one without backgroundView, builds nothing.
    void InitControl();
    void InitControlView(RQPagingScrollView *view, const QStringList &contentArray);
    void InitScrollViewChildView(const QStringList &imageNames, const QList<QRectF> &frames, const QString &guiedKey);
    // The first page's pictures fly in over 0.7 s.
    void InitAnimation();
    void Animation(const QList<QPointer<YbGuideItemView>> &items, const QList<QSizeF> &transFormAry);
    void scrollViewDidScroll(RQPagingScrollView *view) override;
    void scrollViewDidEndDecelerating(RQPagingScrollView *view) override;
    // Ends the guide: records that the first launch is over, then zooms and fades the pages out.
    void pressStartUpButton(QObject *sender);
    // The start button's opacity (0 until the third page's fly-in has ended).
    double startUpButtonOpacity() const;

private:
    void track(QVariantAnimation *animation);
    void stopGuideAnimations();

    QList<QPointer<QVariantAnimation>> m_guideAnimations;
    bool m_guideEnded = false;
};
