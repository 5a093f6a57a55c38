/*
 * Checks how an expected text is compared with a stored value, and how seconds become frames. The
 * comparison gives nullopt when the expectation holds and otherwise the found value as text for
 * the failure message.
 */
#include <gtest/gtest.h>

#include "ScriptRunner.hpp"
#include "vel/Store.hpp"

namespace {

TEST(CheckStoredValue, ComparesByTheKindOfTheExpectation) {
    vel::Store store;
    store.setBool("first", true);
    store.setBool("done", false);
    store.setInt("count", 60);
    store.setInt("clock", 1767225540);
    store.setFloat("scale", 0.9074074f);
    store.setString("name", "two words");
    store.setString("digits", "007");

    struct Case {
        const char* key;
        const char* expected;
        std::optional<std::string> found;  // nullopt: holds
    };
    // Numbers allow a small tolerance, so 60.00001 passes for 60, yet the large clock values must
    // differ by one; as floats they would be equal. A bool is not a number: "1" does not match
    // true.
    const std::vector<Case> cases = {
        {"first", "true", std::nullopt},
        {"first", "false", "true"},
        {"done", "false", std::nullopt},
        {"count", "60", std::nullopt},
        {"count", "60.00001", std::nullopt},
        {"count", "61", "60"},
        {"count", "true", "60"},
        {"clock", "1767225540", std::nullopt},
        {"clock", "1767225541", "1767225540"},
        {"scale", "0.9074", std::nullopt},
        {"scale", "0.91", "0.907407403"},
        {"first", "1", "true"},
        {"name", "two words", std::nullopt},
        {"name", "two", "\"two words\""},
        {"digits", "007", std::nullopt},
        {"missing", "false", "(not set)"},
        {"missing", "0", "(not set)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::checkStoredValue(store, c.key, c.expected), c.found)
            << c.key << " " << c.expected;
    }
}

TEST(FramesFor, RoundsToWholeFrames) {
    // At 60 frames a second, 5 s is 300 frames and 0.7 s is 42.
    EXPECT_EQ(app::framesFor(5.0), 300);
    EXPECT_EQ(app::framesFor(0.0), 0);
    EXPECT_EQ(app::framesFor(0.7), 42);
}

}  // namespace
