#pragma once

#include <QImage>
#include <QVariantMap>
#include <optional>

class BaseViewController;
class VATCameraController;

// The invoice recognition of this machine: it reads the VAT invoice's QR code in the photo and
// fills the fields the code carries, under the keys every host reads ("发票代码", "发票号码",
// "打印发票号码", "开票日期" as 8 digits, "金额合计", "校验码(后6位)"); the other keys of the
// result are empty. Safe to run off the GUI thread, one photo at a time per caller.
class VATManager
{
public:
    static QStringList resultKeys();
    // None when the photo holds no invoice QR code.
    static std::optional<QVariantMap> recognizeVATWithPhoto(const QImage &photo);
    // The result for a QR text (what recognizeVATWithPhoto does after decoding).
    static std::optional<QVariantMap> resultForQRText(const QString &text);
    // Opens the live invoice camera over the screen (pushed in either case: this navigation has
    // no presenting); the caller takes its result. Null when the screen has no navigation.
    static VATCameraController *recognizeVATByVideoWithController(BaseViewController *controller, bool isUsePush);
};
