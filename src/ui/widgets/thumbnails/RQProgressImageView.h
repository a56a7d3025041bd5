#pragma once

#include "StoreImage.h"

#include <QHash>
#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class RQImageDownload;
class RQProgressImageViewDelegate;
struct RQImageResult;
struct RQNotification;

// The thumbnail of one bill attachment image: a server picture loaded with a progress bar and
// loaded again (at most three more times) when it came incomplete or its load broke off (a
// picture the server refuses, 4xx, is not asked for again), and during an upload of the
// bill's images the progress of its own image (tag = its place in the upload list) under a dim
// overlay, ending in a success or failure mark.
class RQProgressImageView : public QWidget
{
    Q_OBJECT
public:
    // Loads of one address after which the view gives up.
    static constexpr int kMaximumLoads = 4;

    explicit RQProgressImageView(const QRect &frame, QWidget *parent = nullptr);
    ~RQProgressImageView() override;

    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    RQProgressImageViewDelegate *delegate() const { return m_delegate; }
    void setDelegate(RQProgressImageViewDelegate *delegate) { m_delegate = delegate; }
    StoreImage storeImage() const { return m_storeImage; }
    void setStoreImage(const StoreImage &image) { m_storeImage = image; }

    bool showProgress() const { return m_showProgress; }
    void setShowProgress(bool show);
    // For a local photo: the fail mark of a refused one and, while its run has not ended
    // (inRun), the veil with the bar while it waits or with the success mark once accepted.
    void showUploadState(bool inRun);
    bool showAlertImageView() const { return m_showAlertImageView; }
    void setShowAlertImageView(bool show);

    // Loads the server picture of the address (an empty one shows the placeholder).
    void setImageWithUrl(const QString &address);
    void requestImageWithUrlString(const QString &address);
    // Keeps the image in the image loader's caches under the address's key.
    void saveImage(const QImage &image, const QString &address);
    static bool isValidPNGByImageData(const QByteArray &data);
    static bool isValidJPGByImage(const QImage &image);
    // The server answered that it will not give this picture (missing, not allowed): asking
    // again cannot change that.
    static bool isRefusedByServer(const RQImageResult &result);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // 0 … 1, as the bar shows it.
    double progress() const { return m_progress; }
    bool isProgressVisible() const;
    bool isDimmed() const { return m_dimmed; }
    // The mark's image name ("upload_success" / "upload_fail"), empty while there is no mark.
    QString markName() const { return m_markName; }
    QLabel *alertImageView();
    QLabel *descriptionLabel();
    // Loads made for an address so far (the first one included).
    int loadCount(const QString &address) const { return m_failImageDict.value(address); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void uploadBegin(const RQNotification &note);
    void uploadStarted(const RQNotification &note);
    void uploadCompelete(const RQNotification &note);
    void removeAlertImageView();
    void showMark(const QString &name);
    void setProgressValue(double progress);
    void setProgressVisible(bool visible);

    int m_tag = 0;
    RQProgressImageViewDelegate *m_delegate = nullptr;
    StoreImage m_storeImage;
    bool m_showProgress = false;
    bool m_showAlertImageView = false;
    bool m_progressVisible = true;
    bool m_dimmed = false;
    double m_progress = 0;
    QImage m_image;
    QString m_markName;
    QLabel *m_alertImageView = nullptr;
    QLabel *m_descriptionLabel = nullptr;
    QHash<QString, int> m_failImageDict;
    QPointer<RQImageDownload> m_download;
    qint64 m_expectedBytes = 0;
};
