#include "QRCode.h"
#include "RQQRCodeDecoder.h"
#include "VATManager.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>
#include <benchmark/benchmark.h>

namespace {

// A 4000 × 3000 photo of an invoice: grey paper with text lines and the QR code in a corner.
QImage benchInvoicePhoto()
{
    static const QImage photo = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        image.fill(QColor(236, 232, 224));
        QPainter painter(&image);
        painter.setPen(QColor(90, 90, 90));
        painter.setFont(QFont(QStringLiteral("sans"), 48));
        for (int y = 900; y < 2900; y += 140)
            painter.drawText(400, y, QStringLiteral("货物或应税劳务名称 住宿服务 规格型号 单位 数量 单价 金额 税率 税额"));
        const QImage code = QRCode::encode(QStringLiteral("01,04,044031900111,12345678,88.50,20240315,12345678901234567890,ABCD"),
                                           560, 2, Qt::black, QColor(236, 232, 224));
        painter.drawImage(300, 250, code);
        return image;
    }();
    return photo;
}

// The zxing-cpp decode of the photo alone (the yardstick).
void BM_InvoicePhotoBareDecode(benchmark::State &state)
{
    const QImage photo = benchInvoicePhoto();
    for (auto _ : state)
        benchmark::DoNotOptimize(RQQRCodeDecoder::stringFromCiImage(photo));
}
BENCHMARK(BM_InvoicePhotoBareDecode)->Unit(benchmark::kMillisecond)->UseRealTime();

// The recognition of the photo as the "识别" road runs it: off the GUI thread, while the GUI
// thread draws frames every 16 ms; reports the longest gap between frames meanwhile.
void BM_InvoicePhotoRecognitionWithFrames(benchmark::State &state)
{
    const QImage photo = benchInvoicePhoto();
    double worstFrameMs = 0;
    for (auto _ : state) {
        QElapsedTimer frames;
        frames.start();
        qint64 lastFrame = 0;
        QTimer tick;
        tick.setInterval(16);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            const qint64 now = frames.elapsed();
            worstFrameMs = std::max(worstFrameMs, double(now - lastFrame) - 16);
            lastFrame = now;
        });
        tick.start();
        QFutureWatcher<bool> watcher;
        watcher.setFuture(QtConcurrent::run([photo] { return VATManager::sharedVATManager()->recognizeVATWithPhoto(photo); }));
        while (!watcher.isFinished())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        benchmark::DoNotOptimize(watcher.result());
    }
    state.counters["worst_frame_delay_ms"] = worstFrameMs;
}
BENCHMARK(BM_InvoicePhotoRecognitionWithFrames)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
