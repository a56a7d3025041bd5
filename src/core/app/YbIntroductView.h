#pragma once

#include "RQIntroPagerView.h"

#include <QObject>
#include <QPointer>
#include <functional>

// The introduction pages of the first launch of a new version: three full-screen pictures in
// the key window at launch, or four in a view an owner gives.
class YbIntroductView : public QObject, public RQIntroPagerDelegate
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
};
