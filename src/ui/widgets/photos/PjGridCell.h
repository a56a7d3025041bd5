#pragma once

#include "PjPhoto.h"

#include <QPointer>
#include <QWidget>

class PjGridViewController;
class QLabel;
class RQBaseButton;
class RQCircularProgressView;
struct RQNotification;

// One square thumbnail of the photo grid: the item's picture filling the square, a loading
// ring while it loads, the failure picture when it could not, a video mark for videos, and in
// selection mode a check button in the top-right corner.
class PjGridCell : public QWidget
{
    Q_OBJECT
public:
    explicit PjGridCell(QWidget *parent = nullptr);
    ~PjGridCell() override;

    PjGridViewController *gridController() const;
    void setGridController(PjGridViewController *grid);
    quint64 index() const { return m_index; }
    void setIndex(quint64 index) { m_index = index; }
    PjPhotoPtr photo() const { return m_photo; }
    void setPhoto(const PjPhotoPtr &photo);
    bool selectionMode() const { return m_selectionMode; }
    // Takes effect at the next displayImage.
    void setSelectionMode(bool selectionMode) { m_selectionMode = selectionMode; }
    bool isSelected() const { return m_isSelected; }
    void setIsSelected(bool selected);

    void prepareForReuse();
    void displayImage();
    void showLoadingIndicator();
    void hideLoadingIndicator();
    void showImageFailure();
    void hideImageFailure();

    QImage shownImage() const { return m_image; }
    RQBaseButton *selectionButton() const { return m_selectedButton; }
    RQCircularProgressView *loadingIndicator() const { return m_loadingIndicator; }
    QLabel *failureImageView() const { return m_failureImageView; }
    QLabel *videoIndicator() const { return m_videoIndicator; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void selectionButtonPressed();
    void handleLoadingDidEnd(const RQNotification &note);
    void layoutCell();

    QPointer<PjGridViewController> m_gridController;
    quint64 m_index = 0;
    PjPhotoPtr m_photo;
    bool m_selectionMode = false;
    bool m_isSelected = false;
    bool m_pressed = false;
    QImage m_image;
    QLabel *m_videoIndicator = nullptr;
    RQBaseButton *m_selectedButton = nullptr;
    RQCircularProgressView *m_loadingIndicator = nullptr;
    QLabel *m_failureImageView = nullptr;
};
