#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class PicCell;

// A light full-screen picture viewer a screen lays over itself: pictures given as images or as
// addresses, paged sideways, each zoomable; a single tap fades the viewer out and removes it,
// a long press offers to save the picture. Every gesture reaches eventBlock with its code.
// One list is given, the other left out; the image list decides the count when it is given.
class QrnPictureView : public QWidget
{
    Q_OBJECT
public:
    using EventBlock = std::function<void(int code)>;
    static constexpr int kFadeMs = 300;

    QrnPictureView(const QRect &frame, int currentIndex, const std::optional<QList<QImage>> &images,
                   const std::optional<QStringList> &imageUrls, QWidget *parent = nullptr);

    EventBlock eventBlock() const { return m_eventBlock; }
    void setEventBlock(const EventBlock &block) { m_eventBlock = block; }
    std::optional<QList<QImage>> imageDataArray() const { return m_images; }
    std::optional<QStringList> imageUrlArray() const { return m_urls; }

    int numberOfItems() const;
    int currentIndex() const { return m_currentIndex; }
    void scrollToItem(int index, bool animated);
    // The page of an item while it is in view (built afresh each time it comes into view); null
    // for one out of view.
    PicCell *cellForItem(int index) const;
    double contentOffset() const { return m_contentOffset; }

    // From the pages: a horizontal drag moves the pager; its end settles on a page.
    void pagerDragBy(double dx);
    void pagerDragEnded(double total);
    // Fades out and removes the viewer (a single tap does this after reporting code 0).
    void closeWithFade();

private:
    void configureCell(int index);
    void layoutCells();
    void setContentOffset(double x);

    QWidget *m_content = nullptr;
    std::optional<QList<QImage>> m_images;
    std::optional<QStringList> m_urls;
    EventBlock m_eventBlock;
    QList<QPointer<PicCell>> m_cells;
    double m_contentOffset = 0;
    double m_dragStart = 0;
    bool m_dragging = false;
    int m_currentIndex = 0;
    bool m_closing = false;
};
