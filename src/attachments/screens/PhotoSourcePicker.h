#pragma once

#include <QImage>
#include <QString>
#include <functional>

class QWidget;
class UploadManager;

// Where a bill's new photos come from: the sheet "拍照获取" / "从相册选择". This device has no
// camera, so the first says so; the album's pictures are staged in the bill's upload manager.
class PhotoSourcePicker
{
public:
    // Shows the sheet (named `sheetName`); `chosen` gets the tapped item's index.
    static void offer(const QString &sheetName, std::function<void(qint64 index)> chosen);
    // Acts on the sheet's item: 0 the no-camera alert (named `alertName`), 1 the album. True when
    // pictures were staged, after `staged` let the owner redraw; the caller then uploads them.
    // `prepare`, when given, turns each picture into what is staged (a bill's upload size).
    static bool stageChoice(QWidget *owner, qint64 index, UploadManager *manager, const QString &alertName,
                            const std::function<void()> &staged,
                            const std::function<QImage(const QImage &)> &prepare = {});
};
