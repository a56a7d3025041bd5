#pragma once

#include <functional>
#include <QPointer>
#include <QWidget>
#include "RQCodeSource.h"

class FwCodeScannerCoverView;
class FwCodeScannerMatchView;
class QPushButton;

// The scanner of the invoice scan screen: a code source under the overlay, reading QR codes and
// EAN-13, EAN-8 and Code 128 bar codes unless told other kinds. A code read stops the scanner at
// once, beeps, and reaches the owner 1.0 s later; reads within the quiet period after one are
// ignored. Without any source every start from stopped asks the owner to alert the user.
class FwCodeScannerView : public QWidget
{
    Q_OBJECT
public:
    static constexpr double kDeliveryDelay = 1.0;
    // Runs the call after the delay in seconds (tests replace it to step time themselves).
    using Scheduler = std::function<void(double seconds, QObject *context, std::function<void()> call)>;

    FwCodeScannerView(bool withManualEntry, const QRect &frame, QWidget *parent = nullptr);

    void start();
    void stop();
    bool isScanning() const { return m_scanning; }
    bool canScan() const { return m_canScan; }
    double quietPeriodAfterMatch() const { return m_quietPeriod; }
    void setQuietPeriodAfterMatch(double seconds) { m_quietPeriod = seconds; }
    FwCodeScannerCoverView *coverView() const { return m_cover; }
    // The code outline, the alternative display; it hears of every match, shown or not.
    FwCodeScannerMatchView *matchView() const { return m_matchView; }
    // Swaps the overlay for the outline and back.
    void changeScanMode();
    bool isShowingOverlay() const;
    RQCodeSource *source() const { return m_source; }
    // Replaces the kinds of code reported (RQQRCodeDecoder::CodeKind values).
    void setMetadataObjectTypes(const QList<int> &types);
    QList<int> metadataObjectTypes() const { return m_metadataObjectTypes; }
    // The button that asks a picture source for its picture (none for a camera).
    QPushButton *choosePictureButton() const { return m_choose; }
    // Background and foreground: a scanner that was scanning resumes.
    void deactivate();
    void activate();

    static void setScheduler(Scheduler scheduler);

signals:
    void didReadCode(const QString &text, int pointsCount);
    void handMovement();
    void alertUserToSettingCamera();
    void didStartScanning();
    void didStopScanning();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void codeRead(const QString &text, const QList<QPointF> &corners);
    bool isInQuietPeriod() const;

    QPointer<RQCodeSource> m_source;
    FwCodeScannerCoverView *m_cover = nullptr;
    FwCodeScannerMatchView *m_matchView = nullptr;
    QPushButton *m_choose = nullptr;
    QList<int> m_metadataObjectTypes;
    double m_quietPeriod = 2.0;
    double m_lastDetection = -1;
    bool m_canScan = false;
    bool m_scanning = false;
    bool m_wasScanning = false;
};
