#include "RQInvoiceQRCodeScan.h"

#include "AttachmentCell.h"
#include "RQProgressHUB.h"
#include "RQQRCodeDecoder.h"

#include <QImage>

QString RQInvoiceQRCodeScan::textOfPicture(const QString &file)
{
    return RQQRCodeDecoder::stringFromCiImage(QImage(file)).trimmed();
}

void RQInvoiceQRCodeScan::scan(QWidget *owner, const std::function<void(const QString &text)> &scanned)
{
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
