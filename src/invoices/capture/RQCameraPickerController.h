#pragma once

#include "BaseViewController.h"

#include <QImage>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QLabel;
class RQCameraFeed;

// The camera as a photo source: the live picture fills the screen above a shutter; the picture
// taken is handed back whole and the screen closes. "取消" closes it without a picture. A camera
// that fails says so and leaves the screen open.
class RQCameraPickerController : public BaseViewController
{
    Q_OBJECT
public:
    using PickedBlock = std::function<void(const QImage &photo)>;

    explicit RQCameraPickerController(QWidget *parent = nullptr);

    void setPickedBlock(PickedBlock block) { m_picked = std::move(block); }
    QAbstractButton *takeButton() const { return m_takeButton; }
    QImage lastFrame() const { return m_lastFrame; }

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void pressRightBarButton(QObject *sender) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void frameArrived(const QImage &frame);
    void stillCaptured(const QImage &still);

    PickedBlock m_picked;
    QPointer<RQCameraFeed> m_feed;
    QLabel *m_preview = nullptr;
    QAbstractButton *m_takeButton = nullptr;
    QImage m_lastFrame;
    bool m_taking = false;
};
