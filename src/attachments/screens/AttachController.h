#pragma once

#include "AttachUploadInformation.h"
#include "BaseViewController.h"
#include "PjPhotoBrowser.h"
#include "PjPhotoBrowserDelegate.h"
#include "UploadManager.h"

#include <functional>
#include <QList>
#include <QPointer>
#include <QVariantMap>

class AttachCollectionCell;
class AttachControllerDelegate;
class QScrollArea;

// "附件": every image of a bill as a square tile, four a row; a tile opens the photo browser
// (with delete when allowed), the last tile adds photos from the album, which are staged and
// uploaded at once.
class AttachController : public BaseViewController, public PjPhotoBrowserDelegate
{
    Q_OBJECT
public:
    explicit AttachController(QWidget *parent = nullptr);
    ~AttachController() override;

    UploadManager *uploadManager() const { return m_uploadManager; }
    void setUploadManager(UploadManager *manager) { m_uploadManager = manager; }
    bool canAddImage() const { return m_canAddImage; }
    void setCanAddImage(bool can) { m_canAddImage = can; }
    bool canDeleteImage() const { return m_canDeleteImage; }
    void setCanDeleteImage(bool can) { m_canDeleteImage = can; }
    void setDelegate(AttachControllerDelegate *delegate) { m_delegate = delegate; }
    // What an upload run of new photos is told about the bill; without it only the user, the
    // time and an amount of "0.00" go with the pictures.
    void setUploadInformationBuilder(std::function<AttachUploadInformation()> builder) { m_informationBuilder = std::move(builder); }

    // The tiles shown, the add tile last when there is one.
    QList<AttachCollectionCell *> tiles() const { return m_tiles; }
    PjPhotoBrowser *photoBrowser() const { return m_photoBrowser; }

    void reloadGrid();
    void selectTileAtIndex(int index);
    void photoSourceChosen(qint64 index);
    void submitImages();
    void uploadCompelete(const QVariantMap &info);
    void pressLeftBarButton(QObject *sender) override;

    quint64 numberOfPhotosInPhotoBrowser(PjPhotoBrowser *browser) override;
    PjPhotoPtr photoBrowserPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;
    bool answersDelete() const override { return true; }
    void photoBrowserDeleteButtonPressedForPhotoAtIndex(PjPhotoBrowser *browser, quint64 index) override;

    // Scales the pause before the grid is shown again after a run (tests: 0).
    static void setDelayScale(double scale);

protected:
    void viewDidLoad() override;
    void updateSubviews() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void offerPhotoSources();

    QPointer<UploadManager> m_uploadManager;
    bool m_canAddImage = false;
    bool m_canDeleteImage = false;
    AttachControllerDelegate *m_delegate = nullptr;
    std::function<AttachUploadInformation()> m_informationBuilder;
    QScrollArea *m_collectionView = nullptr;
    QWidget *m_collectionContent = nullptr;
    QList<AttachCollectionCell *> m_tiles;
    QPointer<PjPhotoBrowser> m_photoBrowser;
};
