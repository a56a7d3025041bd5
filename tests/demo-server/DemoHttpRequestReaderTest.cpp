// The demo back end's request reader: bodies of either kind, however the bytes are split, and
// requests that must be refused without holding the server.
#include "DemoHttpRequestReader.h"

#include <gtest/gtest.h>

namespace {

using ReaderState = DemoHttpRequestReader::State;

struct ReaderCase
{
    const char *name;
    QByteArray bytes;
    ReaderState state;
    int status;       // when refused
    QByteArray body;  // when complete
    qsizetype maxBodyBytes = DemoHttpRequestReader::MaxBodyBytes;
};

const QByteArray chunkedHead = "POST /APPGateway/x.app HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n";
const QByteArray fixedHead = "POST /APPGateway/x.app HTTP/1.1\r\nHost: h\r\n";

class RequestReader : public ::testing::TestWithParam<ReaderCase>
{
protected:
    void expectOutcome(const DemoHttpRequestReader &reader, const char *how)
    {
        const ReaderCase &c = GetParam();
        ASSERT_EQ(reader.state(), c.state) << how;
        if (c.state == ReaderState::Failed) {
            EXPECT_EQ(reader.failureStatus(), c.status) << how << ": " << reader.failureText().constData();
        }
        if (c.state == ReaderState::Complete) {
            EXPECT_EQ(reader.request().body, c.body) << how;
        }
    }
};

TEST_P(RequestReader, SameOutcomeWholeOrByteByByte)
{
    const ReaderCase &c = GetParam();
    DemoHttpRequestReader whole(c.maxBodyBytes);
    whole.feed(c.bytes);
    expectOutcome(whole, "whole");

    DemoHttpRequestReader byByte(c.maxBodyBytes);
    for (char byte : c.bytes)
        byByte.feed(QByteArray(1, byte));
    expectOutcome(byByte, "byte by byte");
}

INSTANTIATE_TEST_SUITE_P(DemoServer, RequestReader, ::testing::Values(
    ReaderCase{"contentLength", fixedHead + "Content-Length: 3\r\n\r\nabc", ReaderState::Complete, 0, "abc"},
    ReaderCase{"contentLengthWaitsForTheBody", fixedHead + "Content-Length: 4\r\n\r\nabc", ReaderState::Reading, 0, {}},
    ReaderCase{"noBody", "GET /x HTTP/1.1\r\n\r\n", ReaderState::Complete, 0, {}},
    ReaderCase{"chunks", chunkedHead + "3\r\nabc\r\n2;name=v\r\nde\r\n0\r\n\r\n", ReaderState::Complete, 0, "abcde"},
    ReaderCase{"chunkSizeInUpperCaseWithZeros", chunkedHead + "00A\r\n0123456789\r\n0\r\n\r\n", ReaderState::Complete, 0, "0123456789"},
    ReaderCase{"trailerLines", chunkedHead + "1\r\nx\r\n0\r\nX-Check: 1\r\n\r\n", ReaderState::Complete, 0, "x"},
    ReaderCase{"lastChunkWithoutTheEmptyLineYet", chunkedHead + "1\r\nx\r\n0\r\n", ReaderState::Reading, 0, {}},
    ReaderCase{"negativeChunkSize", chunkedHead + "-6\r\nabc\r\n0\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"signedChunkSize", chunkedHead + "+3\r\nabc\r\n0\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"prefixedChunkSize", chunkedHead + "0x3\r\nabc\r\n0\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"emptyChunkSize", chunkedHead + "\r\nabc\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"chunkSizeBeyondAnyNumber", chunkedHead + "FFFFFFFFFFFFFFFFFFFF\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"chunkOverTheCap", chunkedHead + "4000001\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"chunksTogetherOverTheCap", chunkedHead + "8\r\n12345678\r\n9\r\n", ReaderState::Failed, 400, {}, 16},
    ReaderCase{"chunksUpToTheCap", chunkedHead + "8\r\n12345678\r\n8\r\n12345678\r\n0\r\n\r\n", ReaderState::Complete, 0,
               "1234567812345678", 16},
    ReaderCase{"chunkDataLongerThanItsSize", chunkedHead + "3\r\nabcd\r\n0\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"endlessChunkSizeLine", chunkedHead + QByteArray(2000, '0'), ReaderState::Failed, 400, {}},
    ReaderCase{"endlessTrailer", chunkedHead + "0\r\n" + QByteArray(9000, 'x'), ReaderState::Failed, 400, {}},
    ReaderCase{"contentLengthOverTheCap", fixedHead + "Content-Length: 17\r\n\r\n", ReaderState::Failed, 400, {}, 16},
    ReaderCase{"negativeContentLength", fixedHead + "Content-Length: -1\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"noRequestLine", "garbage\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"noVersion", "GET /x\r\n\r\n", ReaderState::Failed, 400, {}},
    // Bare LF line ends are read as line ends, in the head and between chunks alike.
    ReaderCase{"lineFeedOnlyHead", "POST /x HTTP/1.1\nHost: h\nContent-Length: 3\n\nabc", ReaderState::Complete, 0, "abc"},
    ReaderCase{"mixedLineEnds", "POST /x HTTP/1.1\r\nHost: h\nContent-Length: 2\r\n\nhi", ReaderState::Complete, 0, "hi"},
    ReaderCase{"lineFeedOnlyChunks", "POST /x HTTP/1.1\nTransfer-Encoding: chunked\n\n3\nabc\n0\n\n", ReaderState::Complete, 0, "abc"},
    ReaderCase{"emptyLinesBeforeTheRequest", "\r\n\nGET /x HTTP/1.1\r\n\r\n", ReaderState::Complete, 0, {}},
    // Framing two readers could read two ways is refused.
    ReaderCase{"signedContentLength", fixedHead + "Content-Length: +3\r\n\r\nabc", ReaderState::Failed, 400, {}},
    ReaderCase{"contentLengthWithBlanksAround", fixedHead + "Content-Length:  3 \r\n\r\nabc", ReaderState::Failed, 400, {}},
    ReaderCase{"contentLengthWithABlankInside", fixedHead + "Content-Length: 1 0\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"twoContentLengths", fixedHead + "Content-Length: 3\r\nContent-Length: 3\r\n\r\nabc", ReaderState::Failed, 400, {}},
    ReaderCase{"contentLengthAndChunks", fixedHead + "Content-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nabc\r\n0\r\n\r\n",
               ReaderState::Failed, 400, {}},
    ReaderCase{"anotherTransferCoding", fixedHead + "Transfer-Encoding: gzip, chunked\r\n\r\n", ReaderState::Failed, 501, {}},
    ReaderCase{"bareCarriageReturnInTheHead", fixedHead + "X-A: 1\rContent-Length: 3\r\n\r\nabc", ReaderState::Failed, 400, {}},
    ReaderCase{"foldedHeader", fixedHead + "X-A: 1\r\n folded\r\n\r\n", ReaderState::Failed, 400, {}},
    ReaderCase{"blankBeforeTheColon", fixedHead + "Content-Length : 3\r\n\r\nabc", ReaderState::Failed, 400, {}},
    ReaderCase{"endlessHead", "POST / HTTP/1.1\r\nX: " + QByteArray(70 * 1024, 'a'), ReaderState::Failed, 431, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(RequestReaderHead, KeepsMethodPathQueryAndHeaders)
{
    DemoHttpRequestReader reader;
    ASSERT_EQ(reader.feed("post /APPGateway/%E6%B5%8B.app?a=1 HTTP/1.1\r\nContent-Type: text/plain\r\n"
                          "Content-Length: 2\r\n\r\nhi"),
              ReaderState::Complete);
    const DemoHttpRequest &request = reader.request();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.path, QStringLiteral("/APPGateway/测.app"));
    EXPECT_EQ(request.query, "a=1");
    EXPECT_EQ(request.header("CONTENT-TYPE"), "text/plain");
    // Bytes after a complete request are not read.
    EXPECT_EQ(reader.feed("more"), ReaderState::Complete);
    EXPECT_EQ(reader.request().body, "hi");
}

TEST(RequestReaderHead, BytesAfterTheRequestAreKeptForTheNextOne)
{
    DemoHttpRequestReader reader;
    const QByteArray next = "GET /next HTTP/1.1\r\n\r\n";
    ASSERT_EQ(reader.feed(fixedHead + "Content-Length: 2\r\n\r\nhi" + next), ReaderState::Complete);
    EXPECT_EQ(reader.request().body, "hi");
    EXPECT_EQ(reader.takeRemainder(), next);
    EXPECT_TRUE(reader.takeRemainder().isEmpty());
}

} // namespace
