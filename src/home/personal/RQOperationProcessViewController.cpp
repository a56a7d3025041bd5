#include "RQOperationProcessViewController.h"

#include "RQHorizontalScrollView.h"
#include "RQImage.h"
#include "RQPageControl.h"

#include <QLabel>
#include <QtMath>

RQOperationProcessViewController::RQOperationProcessViewController(const QStringList &imageArray, QWidget *parent)
    : BaseViewController(parent), m_imageArray(imageArray)
{
    setObjectName(QStringLiteral("operationProcess"));
}

int RQOperationProcessViewController::pageForOffset(double offsetX, double pageWidth)
{
    if (pageWidth <= 0)
        return 0;
    return int(qFloor((offsetX + pageWidth * 0.5) / pageWidth));
}

void RQOperationProcessViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    m_scrollView = new RQHorizontalScrollView(this);
    m_scrollView->setObjectName(QStringLiteral("guidePages"));
    m_scrollView->setPagingEnabled(true);
    m_scrollView->setDelegate(this);
    m_scrollView->setAutoFillBackground(true);
    QPalette palette = m_scrollView->palette();
    palette.setColor(QPalette::Window, Qt::white);
    m_scrollView->setPalette(palette);
    for (const QString &name : m_imageArray) {
        auto *page = new QLabel(m_scrollView->contentView());
        page->setObjectName(name);
        page->setScaledContents(true);
        page->setPixmap(RQImage::pixmapNamed(name));
    }
    m_pageControl = new RQPageControl(this);
    m_pageControl->setObjectName(QStringLiteral("guidePageControl"));
    m_pageControl->setNumberOfPages(int(m_imageArray.size()));
    m_pageControl->setCurrentPage(0);
    m_pageControl->raise();
    layoutPages();
}

void RQOperationProcessViewController::resizeEvent(QResizeEvent *event)
{
    BaseViewController::resizeEvent(event);
    layoutPages();
}

void RQOperationProcessViewController::layoutPages()
{
    if (!m_scrollView)
        return;
    const int w = width() > 0 ? width() : 375;
    const int h = height() > 0 ? height() : 603;
    m_scrollView->setGeometry(0, 0, w, h);
    const QList<QLabel *> pages = m_scrollView->contentView()->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
    for (int i = 0; i < pages.size(); ++i)
        pages.at(i)->setGeometry(i * w, 0, w, h);
    m_scrollView->setContentSize(QSizeF(double(pages.size()) * w, h));
    m_pageControl->setGeometry(0, h - 15 - 10, w, 20);
}

void RQOperationProcessViewController::scrollViewDidScroll(RQHorizontalScrollView *scrollView)
{
    const int w = width() > 0 ? width() : 375;
    m_pageControl->setCurrentPage(pageForOffset(scrollView->contentOffsetX(), w));
}

#include "moc_RQOperationProcessViewController.cpp"
