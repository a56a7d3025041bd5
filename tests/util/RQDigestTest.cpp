#include "RQDigest.h"

#include <gtest/gtest.h>

TEST(RQDigestTest, Md5FormsOfKnownTexts)
{
    struct Row {
        const char *text;
        const char *md5;
    };
    const Row rows[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        // UTF-8 bytes, not Latin-1 or UTF-16
        {"中文", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const Row &row : rows) {
        const QString text = QString::fromUtf8(row.text);
        const QString md5 = QString::fromLatin1(row.md5);
        SCOPED_TRACE(row.text);
        EXPECT_EQ(RQDigest::md5_32(text), md5);
        EXPECT_EQ(RQDigest::md5_32UpperCase(text), md5.toUpper());
        EXPECT_EQ(RQDigest::md5_16(text), md5.mid(8, 16));
    }
    EXPECT_EQ(RQDigest::md5_16(QStringLiteral("abc")), QStringLiteral("3cd24fb0d6963f7d"));
}
