#pragma once

#include "BaseViewController.h"

#include <QImage>
#include <QPointer>
#include <functional>

class QLabel;
class QPushButton;
class RQCameraFeed;

// The machine's camera for one photo of a bill: its live picture and a "拍照" button. The still
// taken is handed to the owner and the screen closes; "<" closes it without a photo.
class PhotoCameraController : public BaseViewController
{
    Q_OBJECT
public:
    using Taken = std::function<void(const QImage &photo)>;

    explicit PhotoCameraController(Taken taken, QWidget *parent = nullptr);
    ~PhotoCameraController() override;

    QLabel *previewView() const { return m_preview; }
    QPushButton *shutterButton() const { return m_shutter; }
    RQCameraFeed *feed() const { return m_feed; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void takePhoto();
    void stillCaptured(const QImage &still);
    void layoutCamera();

    Taken m_taken;
    QPointer<RQCameraFeed> m_feed;
    QPointer<QLabel> m_preview;
    QPointer<QPushButton> m_shutter;
    QImage m_lastFrame;
    bool m_stillWanted = false;
};
