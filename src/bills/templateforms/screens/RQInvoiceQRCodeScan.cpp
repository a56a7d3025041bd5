#include "RQInvoiceQRCodeScan.h"

#include "AttachmentCell.h"
#include "BaseViewController.h"
#include "RQScreenRegistry.h"
#include "RQProgressHUB.h"
#include "RQQRCodeDecoder.h"

#include <QImage>

QString RQInvoiceQRCodeScan::textOfPicture(const QString &file)
{
    return RQQRCodeDecoder::stringFromCiImage(QImage(file)).trimmed();
}

void RQInvoiceQRCodeScan::scan(QWidget *owner, const std::function<void(const QString &text)> &scanned)
{
    // The invoice scan screen, where the build has one; it hands the code's text back.
    auto *screen = qobject_cast<BaseViewController *>(owner);
    if (screen && screen->navigationController() && RQScreenRegistry::hasScreen(RQScreenRegistry::kInvoiceScan)) {
        RQScreenRegistry::pushScreen(screen->navigationController(), RQScreenRegistry::kInvoiceScan,
                                     {{QStringLiteral("codeComeFrom"), 1}}, [scanned](const QVariant &result) {
                                         const QString text = result.toString().trimmed();
                                         if (scanned && !text.isEmpty())
                                             scanned(text);
                                     });
        return;
    }
    const QStringList files = AttachmentCell::pickAlbumFiles(owner, 1);
    if (files.isEmpty())
        return;
    const QString text = textOfPicture(files.first());
    if (text.isEmpty()) {
        RQProgressHUB::showWithText(QStringLiteral("未识别到发票二维码"));
        return;
    }
    if (scanned)
        scanned(text);
}
