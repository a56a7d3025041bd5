#pragma once

#include <QImage>
#include <QVariantMap>
#include <optional>

class BaseViewController;
class VATCameraController;

// The invoice recognition of this machine: it reads the VAT invoice's QR code in the photo and
// fills the fields the code carries, under the keys every host reads ("发票代码", "发票号码",
// "打印发票号码", "开票日期" as 8 digits, "金额合计", "校验码(后6位)"); the other keys of the
// result are empty. A QR code carries no goods lines, so "商品明细" is never in its result.
// Safe to run off the GUI thread, one photo at a time per caller.
class VATManager
{
public:
    // A photo's orientation, as the camera tags it: 0 upright, 1 turned half a turn, 2 left,
    // 3 right, 4 to 7 the mirrored forms of 0 to 3.
    enum Orientation { Up = 0, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };

    static QStringList resultKeys();
    // The keys of one goods line under "商品明细".
    static QStringList goodsLineKeys();
    // A result: every key, the fields given filled in (the others empty); "商品明细" only when
    // at least one goods line was read, each line with the four keys of goodsLineKeys.
    static QVariantMap resultWithFields(const QVariantMap &fields, const QList<QVariantMap> &goodsLines);
    // An upright copy of a photo tagged with the orientation (the photo itself when upright).
    static QImage fixOrientation(const QImage &photo, Orientation orientation);
    // The picture file turned upright by the orientation its file records.
    static QImage uprightPicture(const QString &file);
    // None when the photo holds no invoice QR code.
    static std::optional<QVariantMap> recognizeVATWithPhoto(const QImage &photo);
    // The result for a QR text (what recognizeVATWithPhoto does after decoding).
    static std::optional<QVariantMap> resultForQRText(const QString &text);
    // Opens the live invoice camera over the screen (pushed in either case: this navigation has
    // no presenting); the caller takes its result. Null when the screen has no navigation.
    static VATCameraController *recognizeVATByVideoWithController(BaseViewController *controller, bool isUsePush);
};
