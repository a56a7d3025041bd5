#pragma once

#include "BaseViewController.h"

#include <QImage>
#include <QPointer>
#include <functional>

class QLabel;
class QAbstractButton;
class RQCameraFeed;

// "拍照": the camera for a new head photo. The live picture fills the screen with the square
// that will be kept marked on it; the round button takes the picture, cut to that square, hands
// it back and closes the screen. A camera that stops working says so and leaves the photo as it
// was.
class RQHeadPhotoCameraController : public BaseViewController
{
    Q_OBJECT
public:
    using TakenBlock = std::function<void(const QImage &photo)>;

    explicit RQHeadPhotoCameraController(QWidget *parent = nullptr);

    void setTakenBlock(TakenBlock block) { m_taken = std::move(block); }
    QAbstractButton *takeButton() const { return m_takeButton; }
    QLabel *previewLabel() const { return m_preview; }
    // The square of the screen whose picture is kept.
    QRect keptSquare() const;

    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutViews();
    void frameArrived(const QImage &frame);
    void stillCaptured(const QImage &still);

    TakenBlock m_taken;
    QPointer<RQCameraFeed> m_feed;
    QLabel *m_preview = nullptr;
    QAbstractButton *m_takeButton = nullptr;
    QImage m_lastFrame;
    bool m_taking = false;
};
