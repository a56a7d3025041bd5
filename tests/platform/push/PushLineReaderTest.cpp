// Lines of the push socket: a line over the limit is dropped whole, however its bytes arrive.
#include "PushLineReader.h"

#include <gtest/gtest.h>

namespace {

struct PushLinesCase
{
    const char *name;
    QList<QByteArray> arrivals;
    QList<QByteArray> lines;
    qsizetype pendingAfter = 0;
};

constexpr qsizetype pushLinesLimit = 8;

class PushLines : public ::testing::TestWithParam<PushLinesCase> {};

TEST_P(PushLines, SplitsAndDropsOverlongLines)
{
    const PushLinesCase &c = GetParam();
    PushLineReader reader(pushLinesLimit);
    QList<QByteArray> lines;
    for (const QByteArray &bytes : c.arrivals) {
        lines += reader.append(bytes);
        EXPECT_LE(reader.pendingBytes(), pushLinesLimit) << "kept no more than a line";
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(reader.pendingBytes(), c.pendingAfter);
}

INSTANTIATE_TEST_SUITE_P(Push, PushLines, ::testing::Values(
    PushLinesCase{"oneArrival", {"a\nbb\n\nccc\n"}, {"a", "bb", "", "ccc"}},
    PushLinesCase{"lineAcrossArrivals", {"ab", "cd", "e\nf"}, {"abcde"}, 1},
    PushLinesCase{"exactlyTheLimit", {"12345678\n"}, {"12345678"}},
    PushLinesCase{"oneOverTheLimit", {"123456789\nok\n"}, {"ok"}},
    PushLinesCase{"overlongTailIsNoLineOfItsOwn", {"12345678{tail}\n{next}\n"}, {"{next}"}},
    PushLinesCase{"overlongAcrossArrivals", {"12345", "6789", "abcdefgh", "ijk\nok\n"}, {"ok"}},
    PushLinesCase{"overlongWithoutItsNewlineYet", {"123456789abc"}, {}},
    PushLinesCase{"droppingEndsAtTheNewline", {"123456789", "\n", "ok", "\n"}, {"ok"}},
    PushLinesCase{"newlineOnly", {"\n"}, {""}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
