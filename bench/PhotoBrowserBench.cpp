/*
 * Fills the image cache's disk side with generated photos, then turns the pages of a browser shown
 * in a real navigation window. Each timed turn jumps one page and runs the event loop until that
 * page has its picture. With the clock paused, the code then adds up the decoded pictures the
 * browser still holds and keeps the peaks. The image loader and the animation scale are shared by
 * the whole process, so both are reset at the end.
 */
#include "BaseNavigationController.h"
#include "BaseViewController.h"
#include "PjPhotoBrowser.h"
#include "PjPhotoBrowserDelegate.h"
#include "PjZoomingScrollView.h"
#include "QrnOverlay.h"
#include "RQCircularProgressView.h"
#include "RQImageLoader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

// Fifty receipts already in the image cache, as after a first look at a long bill.
class BenchPhotoSource : public PjPhotoBrowserDelegate
{
public:
    explicit BenchPhotoSource(int count)
    {
        RQImageLoader *loader = RQImageLoader::sharedManager();
        for (int i = 0; i < count; ++i) {
            const QUrl url(QStringLiteral("http://127.0.0.1:1/storage/image?fileCode=BENCH%1&token=bench").arg(i));
            QImage photo(1024, 768, QImage::Format_RGB32);
            // Hues step by 37 degrees and wrap: photo 10 gets 370 % 360 = 10. As 37 and 360 share
            // no factor, 50 photos get 50 different hues.
            photo.fill(QColor::fromHsv((i * 37) % 360, 160, 220));
            QPainter painter(&photo);
            painter.setFont(QFont(QStringLiteral("sans"), 200));
            painter.drawText(photo.rect(), Qt::AlignCenter, QString::number(i + 1));
            painter.end();
            loader->storeImage(photo, loader->cacheKeyForURL(url));
            urls.append(url);
        }
        // Only the disk keeps them: the browser decodes what it shows.
        loader->clearMemory();
    }
    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *) override { return quint64(urls.size()); }
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *, quint64 index) override
    {
        return PjPhoto::photoWithURL(urls.value(qsizetype(index)));
    }
    QList<QUrl> urls;
};

// A displayed page is not enough: it may still lack its photo or the decoded image, or show its
// loading indicator. The pointers are tested first because the later tests go through them.
bool benchPageShown(PjPhotoBrowser *browser, quint64 index)
{
    PjZoomingScrollView *page = browser->pageDisplayedAtIndex(index);
    return page && page->photo() && !page->photo()->underlyingImage().isNull() && page->loadingIndicator()->isHidden();
}

// Paging through 50 cached photos one page at a time: the time of one page turn until the new
// photo shows, and how many photos (and bytes of decoded pictures) the browser holds at most.
void BM_PhotoBrowserPagingThroughCachedPhotos(benchmark::State &state)
{
    const int count = int(state.range(0));
    QrnOverlay::setDurationScale(0);
    RQImageLoader::sharedManager()->clearCaches();
    // Declared before the navigation controller and so destroyed after it, since the browser
    // pushed there is given a pointer to this source.
    BenchPhotoSource source(count);
    auto *root = new BaseViewController;
    BaseNavigationController navigation(root);
    navigation.resize(375, 667);
    navigation.show();
    auto *browser = new PjPhotoBrowser(&source);
    navigation.pushViewController(browser, false);
    QCoreApplication::processEvents();

    int decodedMax = 0;
    qint64 bytesMax = 0;
    quint64 index = 0;
    for (auto _ : state) {
        // Moves on before the jump, so the first turn goes to page 1. With 50 photos, 100
        // iterations make two rounds, each ending in a jump from page 49 back to 0.
        index = (index + 1) % quint64(count);
        browser->jumpToPageAtIndex(index, false);
        while (!benchPageShown(browser, index))
            QCoreApplication::processEvents();
        state.PauseTiming();
        int decoded = 0;
        qint64 bytes = 0;
        for (quint64 i = 0; i < quint64(count); ++i) {
            if (!browser->holdsPhotoAtIndex(i))
                continue;
            // QImage shares its pixels, so this copy adds no picture memory to what is being
            // counted.
            const QImage image = browser->photoAtIndex(i)->underlyingImage();
            if (!image.isNull()) {
                ++decoded;
                bytes += image.sizeInBytes();
            }
        }
        decodedMax = qMax(decodedMax, decoded);
        bytesMax = qMax(bytesMax, bytes);
        state.ResumeTiming();
    }
    state.counters["decoded_photos_max"] = decodedMax;
    state.counters["decoded_MB_max"] = double(bytesMax) / (1024.0 * 1024.0);
    state.counters["memory_cache_limit_MB"] = double(RQImageLoader::memoryCacheLimit()) / (1024.0 * 1024.0);
    RQImageLoader::sharedManager()->clearCaches();
    QrnOverlay::setDurationScale(1);
}
BENCHMARK(BM_PhotoBrowserPagingThroughCachedPhotos)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(100);

} // namespace
