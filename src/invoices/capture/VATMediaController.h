#pragma once

#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>

class QWidget;

// Where a host screen's "识别" takes its photo from: "相册导入识别" chooses a picture, "拍照识别"
// has no camera here and says so. The photo is recognised on a worker under the spinner; the
// host's block gets the result on the GUI thread (an empty map when nothing was recognised).
class VATMediaController : public QObject
{
    Q_OBJECT
public:
    static inline const QString kNoCameraText = QStringLiteral("设备不支持拍照功能");

    explicit VATMediaController(QWidget *host);

    // Keeps the block (replacing an earlier one) and offers the sources.
    void startRecognizeWithCallBack(std::function<void(const QVariantMap &result)> callBack);
    void openAlbum();
    void takePicture();
    // Recognises the picture file as one chosen from the album.
    void recognizePictureFile(const QString &file);

private:
    QPointer<QWidget> m_host;
    std::function<void(const QVariantMap &)> m_callBack;
};
