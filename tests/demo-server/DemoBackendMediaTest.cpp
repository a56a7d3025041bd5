/*
 * Fetches pictures, static pages and airline logos from a running backend with plain GET requests
 * and checks status, bytes and the request log. Pictures need the token of a signed-in session,
 * while pages and logos are asked for without one. The first test runs a table of addresses
 * through one backend, so its closing counts depend on the rows above them. The second decodes the
 * logos and compares them as images.
 */
#include "DemoBackend.h"
#include "DemoMediaLibrary.h"
#include "DemoTestClient.h"
#include "desks/DemoAirlineLogos.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// Reads the expected bytes through the backend's own fixture path, so the table compares a reply
// with the file itself.
QByteArray demoMediaFixture(const QString &relative)
{
    QFile file(DemoBackend::fixturePath(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(DemoBackendMedia, PicturesAndPagesByNameOnly)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen());
    DemoTestClient client(backend);
    const QString base = backend.baseUrl();
    const QString token = backend.signIn(QStringLiteral("demo")).value(QLatin1String("accesstoken")).toString();
    struct Row
    {
        const char *name;
        QString path;
        int status;
        QByteArray body; // empty: not compared
    };
    // The two kinds of refusal are kept apart: a picture without a live session gives 403, and a
    // name that matches nothing gives 404. "%2F" is an escaped slash, so "..%2Fkeys" travels as
    // part of a single name and must not be followed as a path.
    const QList<Row> rows = {
        {"picture", "/storage/image?fileCode=photo-5&token=" + token, 200, demoMediaFixture("media/photo-5.jpg")},
        {"no token", "/storage/image?fileCode=photo-5", 403, {}},
        {"a token of no session", "/storage/image?fileCode=photo-5&token=t", 403, {}},
        {"unknown code", "/storage/image?fileCode=photo-9&token=" + token, 404, {}},
        {"a path as code", "/storage/image?fileCode=..%2Fkeys%2Fprivate_key&token=" + token, 404, {}},
        {"page", "/p1.html", 200, demoMediaFixture("pages/p1.html")},
        {"unknown page", "/nothing.html", 404, {}},
        {"page outside the folder", "/..%2Ffixture-actions.html", 404, {}},
        {"airline logo", "/dvmobile/userpic/airpng/imagemu.png", 200, {}},
        {"airline logo by a digit code", "/dvmobile/userpic/airpng/image3u.png", 200, {}},
        {"no carrier", "/dvmobile/userpic/airpng/image.png", 404, {}},
        {"a path as carrier", "/dvmobile/userpic/airpng/image..%2Fmu.png", 404, {}},
    };
    for (const Row &row : rows) {
        const DemoTestClient::Result result = client.get(base + row.path);
        ASSERT_TRUE(result.finished) << row.name;
        EXPECT_EQ(result.status, row.status) << row.name;
        if (!row.body.isEmpty()) {
            EXPECT_EQ(result.body, row.body) << row.name;
        }
    }
    // Refused requests are counted as well: the five image rows include two 403s and two 404s, and
    // the four logo rows include two 404s. A row added to the table changes these numbers.
    EXPECT_EQ(backend.requestCount(DemoMediaLibrary::ImageAction), 5);
    EXPECT_EQ(backend.requestCount(DemoAirlineLogos::Action), 4);
    // The last image row is the one with a path as its code. The log must keep its query as sent,
    // with "%2F" not decoded.
    EXPECT_EQ(backend.lastRequest(DemoMediaLibrary::ImageAction).query,
              QByteArray("fileCode=..%2Fkeys%2Fprivate_key&token=") + token.toLatin1());
}

TEST(DemoBackendMedia, AnAirlineAlwaysHasTheSameLogoAndTwoAirlinesDiffer)
{
    DemoBackend backend;
    ASSERT_TRUE(backend.listen());
    DemoTestClient client(backend);
    // The lambda returns an image, so it can only use EXPECT; ASSERT needs a function that returns
    // void.
    const auto logo = [&](const char *code) {
        const DemoTestClient::Result result = client.get(backend.baseUrl() + QStringLiteral("/dvmobile/userpic/airpng/image%1.png").arg(QLatin1String(code)));
        EXPECT_EQ(result.status, 200) << code;
        QImage image;
        EXPECT_TRUE(image.loadFromData(result.body, "PNG")) << code;
        return image;
    };
    const QImage mu = logo("mu");
    EXPECT_EQ(mu.size(), QSize(64, 64));
    // Asks for the logo a second time, so equality means two requests gave the same picture.
    EXPECT_EQ(logo("mu"), mu);
    EXPECT_NE(logo("ca"), mu);
}

} // namespace
