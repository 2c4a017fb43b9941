#include "core/files/background_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tovalune {
namespace {

TEST(BackgroundWriter, HandsOverEveryByteInOrderOnAnotherThreadInBlocksOfOneMebibyte) {
    std::string written;
    std::vector<std::size_t> blocks;
    std::thread::id writer;
    std::string expected;
    {
        // A lambda of its own, as callers write it: the writer must keep a copy, not a reference.
        BackgroundWriter background([&](std::string_view block) {
            written.append(block);
            blocks.push_back(block.size());
            writer = std::this_thread::get_id();
        });
        for (int i = 0; i < 100'000; ++i) {
            const std::string piece = std::to_string(i) + (i % 7 == 0 ? std::string(300, 'x') : "");
            background.Write(piece);
            expected += piece;
        }
        background.Finish();
        // What Finish returned after is all written, here and now.
        EXPECT_EQ(written, expected);
    }
    EXPECT_NE(writer, std::this_thread::get_id());
    // About 5 MB: every block but the last exactly full, none grown past its size.
    ASSERT_EQ(blocks.size(), expected.size() / (1 << 20) + 1);
    for (std::size_t i = 0; i + 1 < blocks.size(); ++i) EXPECT_EQ(blocks[i], 1u << 20) << i;
    EXPECT_EQ(blocks.back(), expected.size() % (1 << 20));
}

// A short text, the size of most lists, is not worth a thread.
TEST(BackgroundWriter, LessThanABlockIsWrittenByFinishItself) {
    std::string written;
    std::thread::id writer;
    const std::function<void(std::string_view)> write = [&](std::string_view block) {
        written.append(block);
        writer = std::this_thread::get_id();
    };
    BackgroundWriter background(write);
    background.Write("short ");
    background.Write("text");
    EXPECT_EQ(written, "");
    background.Finish();
    EXPECT_EQ(written, "short text");
    EXPECT_EQ(writer, std::this_thread::get_id());
}

TEST(BackgroundWriter, AFailedWriteIsThrownToTheCallerAndEndsTheWriting) {
    int calls = 0;
    const std::function<void(std::string_view)> write = [&calls](std::string_view) {
        ++calls;
        throw std::runtime_error("disk full");
    };
    BackgroundWriter background(write);
    const std::string block(1 << 20, 'b');
    EXPECT_THAT(
        [&] {
            for (int i = 0; i < 100; ++i) background.Write(block);
            background.Finish();
        },
        ::testing::ThrowsMessage<std::runtime_error>(::testing::StrEq("disk full")));
    EXPECT_THROW(background.Finish(), std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST(BackgroundWriter, LeftUnfinishedItStopsWithoutWritingTheRest) {
    std::string written;
    const std::function<void(std::string_view)> write = [&written](std::string_view block) {
        written.append(block);
    };
    { BackgroundWriter(write).Write("never handed over"); }
    EXPECT_EQ(written, "");
}

}  // namespace
}  // namespace tovalune
