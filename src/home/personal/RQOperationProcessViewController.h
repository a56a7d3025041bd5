#pragma once

#include "BaseViewController.h"
#include "RQHorizontalScrollView.h"
#include "RQHorizontalScrollViewDelegate.h"
#include "RQPageControl.h"

#include <QPointer>
#include <QStringList>


// The pages of one topic of the operation guide, side by side, one full-width picture each,
// with the page dots under them.
class RQOperationProcessViewController : public BaseViewController, public RQHorizontalScrollViewDelegate
{
    Q_OBJECT
public:
    explicit RQOperationProcessViewController(const QStringList &imageArray, QWidget *parent = nullptr);

    // The page whose middle is nearest to the offset.
    static int pageForOffset(double offsetX, double pageWidth);

    const QStringList &imageArray() const { return m_imageArray; }
    RQHorizontalScrollView *scrollView() const { return m_scrollView; }
    RQPageControl *pageControl() const { return m_pageControl; }

    void scrollViewDidScroll(RQHorizontalScrollView *scrollView) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutPages();

    QStringList m_imageArray;
    QPointer<RQHorizontalScrollView> m_scrollView;
    QPointer<RQPageControl> m_pageControl;
};
