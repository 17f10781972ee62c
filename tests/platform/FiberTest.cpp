/*
 * Checks how a fiber and its resumer hand control to and fro. Resume runs the work until it
 * suspends or ends and tells whether it has ended; Suspend goes back to whoever resumed it last.
 * Where both sides add letters to one string, the order of the letters is the path control took.
 */
#include "platform/Fiber.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

TEST(Fiber, WorkGoesOnWhereItSuspendedWhoeverResumesIt)
{
    std::string steps;
    Fiber fiber([&] {
        // A local of the work keeps its value across the suspensions.
        int count = 0;
        for (; count < 3; ++count) {
            steps += 'w';
            Fiber::Suspend();
        }
        steps += std::to_string(count);
    });
    EXPECT_FALSE(fiber.Resume());
    steps += 'm';
    // Resumed from deeper in another stack, as a modal dialog's loop would.
    const std::function<bool(int)> deeper = [&](int depth) { return depth == 0 ? fiber.Resume() : deeper(depth - 1); };
    EXPECT_FALSE(deeper(50));
    steps += 'm';
    EXPECT_FALSE(fiber.Resume());
    EXPECT_TRUE(fiber.Resume());
    // Three turns of the loop suspend after a 'w'; the fourth Resume leaves the loop with count at
    // 3 and ends the work.
    EXPECT_EQ(steps, "wmwmw3");
    EXPECT_TRUE(fiber.HasEnded());
    EXPECT_FALSE(fiber.Failure);
    EXPECT_THROW(fiber.Resume(), std::logic_error);
}

TEST(Fiber, WhatTheWorkThrowsEndsItAndIsKept)
{
    Fiber fiber([] {
        Fiber::Suspend();
        throw std::runtime_error("disk full");
    });
    EXPECT_FALSE(fiber.Resume());
    EXPECT_TRUE(fiber.Resume());
    ASSERT_TRUE(fiber.Failure);
    // The exception does not come out of Resume, which just returns true; the resumer has to look
    // at Failure.
    EXPECT_THROW(std::rethrow_exception(fiber.Failure), std::runtime_error);
}

TEST(Fiber, AFiberResumedInsideAnothersWorkSuspendsBackIntoIt)
{
    std::string steps;
    Fiber inner([&] {
        steps += 'i';
        Fiber::Suspend();
        steps += 'j';
    });
    Fiber outer([&] {
        steps += 'o';
        EXPECT_FALSE(inner.Resume());
        steps += 'p';
        Fiber::Suspend();
        EXPECT_TRUE(inner.Resume());
        steps += 'q';
    });
    EXPECT_FALSE(outer.Resume());
    EXPECT_TRUE(outer.Resume());
    // Inner's first suspension lands after 'i' in outer, which adds 'p', and not in the test.
    EXPECT_EQ(steps, "oipjq");
    EXPECT_THROW(Fiber::Suspend(), std::logic_error) << "outside any fiber";
}

} // namespace
