#pragma once

#include "BaseViewController.h"

#include <QImage>
#include <QPointer>
#include <functional>

class QAbstractButton;
class QLabel;
class RQCameraFeed;

// "拍照": the camera as a photo source. The live picture fills the screen above a round shutter;
// the photo taken is handed back and the screen closes. Options: the shutter may carry a title,
// the photo may be kept to the square marked on the picture (a head photo), and a "取消" on the
// right may close the screen without a photo ("<" always does). A camera that fails or may not be
// used says so and leaves the screen open.
class RQCameraPickerController : public BaseViewController
{
    Q_OBJECT
public:
    using PickedBlock = std::function<void(const QImage &photo)>;

    explicit RQCameraPickerController(QWidget *parent = nullptr);

    void setPickedBlock(PickedBlock block) { m_picked = std::move(block); }
    // Before the screen shows.
    void setKeepsSquare(bool keeps) { m_keepsSquare = keeps; }
    void setShowsCancelButton(bool shows) { m_showsCancel = shows; }
    void setShutterTitle(const QString &title) { m_shutterTitle = title; }

    QAbstractButton *takeButton() const { return m_takeButton; }
    QLabel *previewLabel() const { return m_preview; }
    RQCameraFeed *feed() const { return m_feed; }
    QImage lastFrame() const { return m_lastFrame; }
    // The square of the screen whose picture is kept (with setKeepsSquare).
    QRect keptSquare() const;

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
    bool m_keepsSquare = false;
    bool m_showsCancel = false;
    QString m_shutterTitle;
    QPointer<RQCameraFeed> m_feed;
    QPointer<QLabel> m_preview;
    QPointer<QAbstractButton> m_takeButton;
    QImage m_lastFrame;
    bool m_taking = false;
};
