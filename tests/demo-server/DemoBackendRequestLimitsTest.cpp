// Requests the demo back end must refuse, sent as raw bytes over loopback: each gets its answer
// and the server goes on answering the next client.
#include "DemoBackend.h"
#include "DemoTestClient.h"
#include "TestSupport.h"

#include <QTcpSocket>
#include <gtest/gtest.h>

namespace {

// Sends the bytes on a connection of their own and answers the reply's status line.
QByteArray rawExchange(quint16 port, const QByteArray &bytes)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // This text can never equal a status line, so a failed connection shows up readably in the
    // comparison.
    if (!socket.waitForConnected(5000))
        return "no connection";
    socket.write(bytes);
    QByteArray reply;
    // None of the requests sent through here asks for keep-alive, so the server closes after its
    // reply and the disconnect marks the end.
    tvx::test::waitUntil([&] {
        reply += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    // Picks up bytes that came in between the last read and the check of the state.
    reply += socket.readAll();
    return reply.left(reply.indexOf("\r\n"));
}

// Adds a line end to every entry, sizes and data alike. A chunk therefore takes two entries, and a
// final empty entry becomes the blank line that closes the body.
QByteArray chunkedPost(const QString &path, const QList<QByteArray> &chunkLines)
{
    QByteArray bytes = "POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                       "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (const QByteArray &line : chunkLines)
        bytes += line + "\r\n";
    return bytes;
}

// The name also becomes part of the test's name, where only letters, digits and underscores are
// allowed.
struct RawRequestCase
{
    const char *name;
    QList<QByteArray> chunkLines; // after the head; empty for a valid form post of the version check
    QByteArray statusLine;
};

// A template because the two suites below have different parameter types but need the same running
// backend and client.
template <class Case>
class DemoRawRequestTest : public ::testing::TestWithParam<Case>
{
protected:
    void SetUp() override { ASSERT_TRUE(backend.listen()) << qPrintable(backend.errorString()); }

    DemoBackend backend;
    DemoTestClient client{backend};
};

// A class of its own gives the suite its name, which TEST_P and the instantiation have to share.
class DemoRequestLimits : public DemoRawRequestTest<RawRequestCase>
{
};

TEST_P(DemoRequestLimits, AnswersAndKeepsServing)
{
    const RawRequestCase &c = GetParam();
    QList<QByteArray> lines = c.chunkLines;
    // The valid form is built here and not in the table, because its fields come from the
    // fixture's client, which does not exist yet when the table is made.
    if (lines.isEmpty()) {
        // a well-formed chunked post, in two chunks
        DemoTestClient::Fields fields = client.commonFields();
        fields.append({QStringLiteral("apptype"), QStringLiteral("1")});
        const QByteArray form = DemoTestClient::encodeForm(fields);
        // Chunk sizes are hexadecimal. A form of 301 bytes is sent as chunks of 150 and 151 bytes,
        // announced as "96" and "97"; the "0" and the empty line then end the body.
        const qsizetype half = form.size() / 2;
        lines = {QByteArray::number(half, 16), form.left(half), QByteArray::number(form.size() - half, 16),
                 form.mid(half), "0", ""};
    }
    const QString path = QStringLiteral("/APPGateway/queryAppVersionApp.app");
    EXPECT_EQ(rawExchange(backend.port(), chunkedPost(path, lines)), c.statusLine);

    // An ordinary request afterwards shows that the bad one has not stopped or confused the
    // server.
    const auto next = client.post(QStringLiteral("queryAppVersionApp"), {{QStringLiteral("apptype"), QStringLiteral("1")}});
    ASSERT_TRUE(next.finished) << "the server stopped answering";
    EXPECT_EQ(next.status, 200);
    EXPECT_EQ(next.rspCode(), QStringLiteral("000000"));
}

// "4000001" is hexadecimal for 67108865, one byte more than 64 MiB. Only three bytes follow it, so
// the refusal has to come from the size line alone, without waiting for the data. The sixteen F
// digits do not fit into a signed 64-bit number.
INSTANTIATE_TEST_SUITE_P(DemoServer, DemoRequestLimits, ::testing::Values(
    RawRequestCase{"validChunks", {}, "HTTP/1.1 200 OK"},
    RawRequestCase{"negativeChunkSize", {"-6", "abc", "0", ""}, "HTTP/1.1 400 Bad Request"},
    RawRequestCase{"chunkSizeBeyondAnyNumber", {"FFFFFFFFFFFFFFFF", "abc"}, "HTTP/1.1 400 Bad Request"},
    RawRequestCase{"chunkOverTheBodyCap", {"4000001", "abc"}, "HTTP/1.1 400 Bad Request"}),
    [](const auto &info) { return std::string(info.param.name); });

// Describes how the end of the body is announced, separately from how the body is really sent, so
// that the two can be combined freely.
struct FramingCase
{
    const char *name;
    QByteArray framing; // header lines, "|" between them; "{N}" is the form's length
    QByteArray lineEnd;
    bool chunkedBody;
    QByteArray statusLine;
};

class DemoRequestFraming : public DemoRawRequestTest<FramingCase>
{
};

TEST_P(DemoRequestFraming, AnswersAsTheFramingDeserves)
{
    const FramingCase &c = GetParam();
    DemoTestClient::Fields fields = client.commonFields();
    fields.append({QStringLiteral("apptype"), QStringLiteral("1")});
    const QByteArray form = DemoTestClient::encodeForm(fields);
    const QByteArray &end = c.lineEnd;
    // The case's line end is used throughout the request, in the head as well as around the
    // chunks.
    QByteArray bytes = "POST /APPGateway/queryAppVersionApp.app HTTP/1.1" + end + "Host: 127.0.0.1" + end
                       + "Content-Type: application/x-www-form-urlencoded" + end;
    // The length is only known once the form is built, so the table holds a placeholder. For a
    // form of 300 bytes "Content-Length: +{N}" becomes "Content-Length: +300".
    for (const QByteArray &line : c.framing.split('|'))
        bytes += QByteArray(line).replace("{N}", QByteArray::number(form.size())) + end;
    bytes += end;
    // The chunked form is a single chunk: 300 bytes go out as "12c", the data, then "0" and a
    // blank line. Otherwise the form follows the head as it is.
    bytes += c.chunkedBody ? QByteArray::number(form.size(), 16) + end + form + end + "0" + end + end : form;
    EXPECT_EQ(rawExchange(backend.port(), bytes), c.statusLine);

    const auto next = client.post(QStringLiteral("queryAppVersionApp"), {{QStringLiteral("apptype"), QStringLiteral("1")}});
    ASSERT_TRUE(next.finished) << "the server stopped answering";
    EXPECT_EQ(next.rspCode(), QStringLiteral("000000"));
}

// A length must be bare digits, given once and never together with chunks. Two equal lengths are
// refused like differing ones would be, and length and chunks are tried in both orders so that the
// result cannot depend on which header is read first. A known header with a coding the server does
// not handle is a 501, not a 400.
INSTANTIATE_TEST_SUITE_P(DemoServer, DemoRequestFraming, ::testing::Values(
    FramingCase{"length", "Content-Length: {N}", "\r\n", false, "HTTP/1.1 200 OK"},
    FramingCase{"chunks", "Transfer-Encoding: chunked", "\r\n", true, "HTTP/1.1 200 OK"},
    FramingCase{"lineFeedOnlyHead", "Content-Length: {N}", "\n", false, "HTTP/1.1 200 OK"},
    FramingCase{"lineFeedOnlyChunks", "Transfer-Encoding: chunked", "\n", true, "HTTP/1.1 200 OK"},
    FramingCase{"signedLength", "Content-Length: +{N}", "\r\n", false, "HTTP/1.1 400 Bad Request"},
    FramingCase{"lengthWithBlanksAround", "Content-Length:  {N} ", "\r\n", false, "HTTP/1.1 400 Bad Request"},
    FramingCase{"twoLengths", "Content-Length: {N}|Content-Length: {N}", "\r\n", false, "HTTP/1.1 400 Bad Request"},
    FramingCase{"lengthAndChunks", "Content-Length: {N}|Transfer-Encoding: chunked", "\r\n", true, "HTTP/1.1 400 Bad Request"},
    FramingCase{"chunksAndLength", "Transfer-Encoding: chunked|Content-Length: {N}", "\r\n", true, "HTTP/1.1 400 Bad Request"},
    FramingCase{"anotherCoding", "Transfer-Encoding: gzip, chunked", "\r\n", true, "HTTP/1.1 501 Not Implemented"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
