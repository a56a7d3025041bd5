#include "AttachUploadInformation.h"
#include "BillImageAttachment.h"
#include "RQAttachment.h"
#include "RQImagesEntity.h"
#include "StoreImage.h"

#include <QJsonArray>
#include <gtest/gtest.h>

TEST(AttachmentRecords, FileKindsAndIconsFollowTheCode)
{
    struct KindCase { const char *code; quint32 kind; const char *icon; };
    const KindCase cases[] = {
        {"report.DOCX", 1, "attachment_doc"}, {"data.xlsx", 5, "attachment_xlsx"}, {"a.zip", 7, "attachment_zip"},
        {"image.png", 8, "attachment_other"}, {"slides.ppt", 2, "attachment_ppt"}, {"x.pdf", 3, "attachment_pdf"},
        {"notes.txt", 4, "attachment_txt"},   {"pack.rar", 6, "attachment_rar"},
    };
    for (const KindCase &c : cases) {
        RQAttachment attachment;
        attachment.setCode(QLatin1String(c.code));
        EXPECT_EQ(attachment.attachType, c.kind) << c.code;
        EXPECT_EQ(attachment.imageNameAttachment(), QLatin1String(c.icon)) << c.code;
    }
    RQAttachment unset;
    EXPECT_EQ(unset.attachType, 0u);
    EXPECT_EQ(unset.imageNameAttachment(), "attachment_other");
}

TEST(AttachmentRecords, AddressesEncodeTheFirstOccurrenceOfTheName)
{
    RQAttachment attachment = RQAttachment::fromDictionary(
        QJsonObject{{QStringLiteral("name"), QStringLiteral("行程 单.pdf")},
                    {QStringLiteral("url"), QStringLiteral("http://files.example/行程 单.pdf?n=行程 单.pdf")},
                    {QStringLiteral("code"), QStringLiteral("pdf")},
                    {QStringLiteral("id"), QStringLiteral("A9")}});
    EXPECT_EQ(attachment.ID, "A9");
    EXPECT_EQ(attachment.attachType, 3u);
    EXPECT_EQ(attachment.urlUTF8StringEncoding(),
              "http://files.example/%E8%A1%8C%E7%A8%8B%20%E5%8D%95.pdf?n=行程 单.pdf");
    attachment.url.clear();
    EXPECT_TRUE(attachment.urlUTF8StringEncoding().isEmpty());
}

TEST(AttachmentRecords, ImagesRecordMapsItsAttachmentsAndStagedImagesKeepTheirReply)
{
    RQImagesEntity images;
    images.mapJsonDictionary(QJsonObject{
        {QStringLiteral("maxIndex"), QStringLiteral("3")},
        {QStringLiteral("attachmentList"), QJsonArray{QJsonObject{{QStringLiteral("fileCode"), QStringLiteral("F1")},
                                                                  {QStringLiteral("name"), QStringLiteral("1.jpg")}}}}});
    ASSERT_EQ(images.attachmentList.size(), 1);
    EXPECT_EQ(images.attachmentList.first().fileCode, "F1");

    StoreImage image;
    image.type = StoreImage::TypeLocal;
    image.imageName = QStringLiteral("1.jpg");
    EXPECT_FALSE(image.isFailImage());
    image.hasData = true;
    EXPECT_TRUE(image.isFailImage());
    image.data.fileCode = QStringLiteral("TVXF1");
    image.isUploaded = true;
    const StoreImage back = StoreImage::fromStagedDictionary(image.stagedDictionary());
    EXPECT_EQ(back.data.fileCode, "TVXF1");
    EXPECT_TRUE(back.isUploaded);
    EXPECT_FALSE(back.isFailImage());
    EXPECT_TRUE(image.stagedDictionary().contains(QLatin1String("kNameKey")));

    const AttachUploadInformation job = AttachUploadInformation::attachInfoWithBillNumber(
        QStringLiteral("BX1"), 0, QStringLiteral("12.5"), QStringLiteral("差旅"), 2);
    EXPECT_EQ(job.billType, "申请单");
    EXPECT_EQ(job.totalAmount, "12.50");
    EXPECT_EQ(job.pageCount, 2);
}

TEST(AttachmentRecords, AServerImageRowBecomesAnUploadedServerImage)
{
    BillImageAttachment row;
    row.mapJsonDictionary(QJsonObject{{QStringLiteral("id"), QStringLiteral("IMG7")}, {QStringLiteral("fileName"), QStringLiteral("7.jpg")},
                                      {QStringLiteral("fileUrl"), QStringLiteral("http://h/7.jpg")}, {QStringLiteral("code"), QStringLiteral("C7")}});
    EXPECT_EQ(row.billImageAttachment_id, "IMG7");
    EXPECT_EQ(row.changeToDictionary().value(QLatin1String("id")).toString(), "IMG7");
    const StoreImage image = row.obtianStoreImage();
    EXPECT_EQ(image.type, StoreImage::TypeServer);
    EXPECT_EQ(image.imageId, "IMG7");
    EXPECT_EQ(image.data.fileCode, "http://h/7.jpg");
    EXPECT_TRUE(image.isUploaded && image.data.isUploadSuccess());
}
