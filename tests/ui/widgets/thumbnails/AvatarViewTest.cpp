#include "GroupImageView.h"
#include "GroupView.h"
#include "ImageEntity.h"
#include "MediaTestServer.h"
#include "RQImageLoader.h"
#include "TestSupport.h"

#include <QLabel>
#include <gtest/gtest.h>
#include <cmath>

namespace {

class AvatarFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.isListening());
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
    }
    void TearDown() override
    {
        RQImageLoader::sharedManager()->cancelAllDownloads();
        RQImageLoader::sharedManager()->clearCaches();
    }
    ImageEntity person(int n, const QString &name) const
    {
        return ImageEntity(server.imageUrl(QStringLiteral("avatar-%1").arg(n)).toString(), name);
    }
    MediaTestServer server;
};

TEST_F(AvatarFixture, OnePersonShowsTheirPictureOrTheirName)
{
    GroupImageView view(QRect(0, 0, 60, 60));
    view.loadImageWithImageEntities({ImageEntity(QString(), QStringLiteral("张三丰"))});
    EXPECT_FALSE(view.image().isNull()); // the text avatar
    EXPECT_EQ(server.imageRequestCount(), 0);

    view.loadImageWithImageEntities({person(1, QStringLiteral("张伟"))});
    ASSERT_TRUE(tvx::test::waitUntil([&] { return view.image().size() == QSize(120, 120); }));
    // Kept under the view's key: the next view of that person needs no request.
    GroupImageView next(QRect(0, 0, 60, 60));
    next.loadImageWithImageEntities({person(1, QStringLiteral("张伟"))});
    EXPECT_EQ(next.image().size(), QSize(120, 120));
    EXPECT_EQ(server.imageRequestCount(), 1);
}

TEST_F(AvatarFixture, MembersAreArrangedByTheirNumber)
{
    const int w = 100;
    struct Row
    {
        const char *name;
        int count;
        QList<QRect> frames;
    };
    const int k = int(std::round((1.1547005383792515 - 1) * w / 4));
    const int low = int(std::round(w - (1.1547005383792515 + 1) * w / 4));
    const QList<Row> rows = {
        {"two side by side, a quarter down", 2, {QRect(0, 25, 50, 50), QRect(50, 25, 50, 50)}},
        {"three as a triangle", 3, {QRect(25, k, 50, 50), QRect(0, low, 50, 50), QRect(50, low, 50, 50)}},
        {"four in two rows", 4, {QRect(0, 0, 50, 50), QRect(50, 0, 50, 50), QRect(0, 50, 50, 50), QRect(50, 50, 50, 50)}},
    };
    GroupImageView view(QRect(0, 0, w, w));
    for (const Row &row : rows) {
        for (int index = 0; index < row.count; ++index)
            EXPECT_EQ(view.frameOfImageViewWithIndex(index, row.count), row.frames.at(index)) << row.name << index;
    }
}

TEST_F(AvatarFixture, AGroupIsRenderedOnceAndThenComesFromTheCache)
{
    const QList<ImageEntity> members = {person(1, QStringLiteral("张伟")), person(2, QStringLiteral("李娜")),
                                        ImageEntity(QString(), QStringLiteral("王芳")), ImageEntity(),
                                        person(4, QStringLiteral("赵磊"))};
    GroupImageView view(QRect(0, 0, 100, 100));
    view.loadImageWithImageEntities(members);
    EXPECT_EQ(view.imageCount(), 4); // the fifth is left out
    EXPECT_TRUE(view.memberView(4)->isVisibleTo(&view));
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !view.image().isNull(); }));
    EXPECT_EQ(view.loadedCount(), 4);
    EXPECT_EQ(view.image().size(), QSize(100, 100));
    EXPECT_TRUE(view.memberImage(1).isNull()); // collapsed into the one image
    EXPECT_EQ(server.imageRequestCount(), 2);
    EXPECT_EQ(server.imageRequestCount(QStringLiteral("avatar-4")), 0);

    // The same members: one cache lookup. The fifth member does not count for the key.
    GroupImageView same(QRect(0, 0, 100, 100));
    QList<ImageEntity> firstFour = members.mid(0, 4);
    firstFour.append(person(3, QStringLiteral("其他人")));
    same.loadImageWithImageEntities(firstFour);
    EXPECT_FALSE(same.image().isNull());
    EXPECT_EQ(same.cacheKey(), view.cacheKey());
    // Another width is another key and a new rendering, from the member pictures kept.
    GroupImageView wider(QRect(0, 0, 120, 120));
    wider.loadImageWithImageEntities(members);
    EXPECT_NE(wider.cacheKey(), view.cacheKey());
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !wider.image().isNull(); }));
    EXPECT_EQ(server.imageRequestCount(), 2);
}

// Every member's circle is in the shown image: the centre of each frame is drawn.
void expectEveryMemberDrawn(const GroupImageView &view, int count)
{
    const QImage shown = view.image();
    ASSERT_FALSE(shown.isNull());
    for (int index = 0; index < count; ++index) {
        const QPoint centre = view.frameOfImageViewWithIndex(index, count).center();
        EXPECT_GT(qAlpha(shown.pixel(centre)), 200) << "member " << index + 1 << " of " << count;
    }
}

TEST_F(AvatarFixture, MembersAtHandAtOnceAreAllInTheRendering)
{
    const ImageEntity zhang(QString(), QStringLiteral("张三"));
    const ImageEntity li(QString(), QStringLiteral("李四"));
    const ImageEntity wang(QString(), QStringLiteral("王五"));
    struct Row
    {
        const char *name;
        QList<ImageEntity> members;
    };
    const QList<Row> rows = {
        {"two names", {zhang, li}},
        {"three names", {zhang, li, wang}},
        // (Another order than the three above: a member with neither adds nothing to the key.)
        {"four, the last without a name", {wang, li, zhang, ImageEntity()}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        GroupImageView view(QRect(0, 0, 100, 100));
        view.loadImageWithImageEntities(row.members);
        expectEveryMemberDrawn(view, int(row.members.size()));
        // The cached rendering that the next view of these members shows is the whole group.
        GroupImageView next(QRect(0, 0, 100, 100));
        next.loadImageWithImageEntities(row.members);
        expectEveryMemberDrawn(next, int(row.members.size()));
    }
    // Member pictures already kept: a new width renders the group at once from them.
    const QList<ImageEntity> pictured = {person(1, QStringLiteral("张伟")), person(2, QStringLiteral("李娜"))};
    GroupImageView first(QRect(0, 0, 80, 80));
    first.loadImageWithImageEntities(pictured);
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !first.image().isNull(); }));
    GroupImageView wider(QRect(0, 0, 120, 120));
    wider.loadImageWithImageEntities(pictured);
    expectEveryMemberDrawn(wider, 2);
}

TEST_F(AvatarFixture, AMemberWhosePictureFailsStillCountsWithItsName)
{
    GroupImageView view(QRect(0, 0, 80, 80));
    view.loadImageWithImageEntities({person(1, QStringLiteral("张伟")),
                                     ImageEntity(server.imageUrl(QStringLiteral("avatar-9")).toString(),
                                                 QStringLiteral("陈静"))});
    ASSERT_TRUE(tvx::test::waitUntil([&] { return !view.image().isNull(); }));
    EXPECT_EQ(view.loadedCount(), 2);

    GroupImageView empty(QRect(0, 0, 80, 80));
    empty.loadImageWithImageEntities({});
    EXPECT_TRUE(empty.image().isNull());
    EXPECT_EQ(empty.imageCount(), 0);
}

TEST(GroupCircles, CirclesAreSizedByTheirNumber)
{
    struct Row
    {
        int n;
        double radius;
    };
    const QList<Row> rows = {{1, 50.0}, {2, 26.79}, {4, 26.79}};
    for (const Row &row : rows) {
        GroupView view;
        view.caculateWithN(row.n);
        ASSERT_EQ(view.circles().size(), row.n);
        EXPECT_NEAR(view.circles().first()->width() / 2.0, row.radius, 0.6) << row.n;
    }
    GroupView four;
    four.caculateWithN(4);
    // Four circles at the corners of a square centred on (50, 50).
    QPointF sum;
    for (QLabel *circle : four.circles())
        sum += QPointF(circle->geometry().center()) + QPointF(0.5, 0.5);
    EXPECT_NEAR(sum.x() / 4, 50, 1.0);
    EXPECT_NEAR(sum.y() / 4, 50, 1.0);
}

} // namespace
