// A hundred thousand random events into the whole editor, its state checked
// after every one. To replay one seed:
//   LADDER_MONKEY_SEED=S [LADDER_MONKEY_EVENTS=N] monkey_test --gtest_filter='*Invariant*'
#include "tests/shell/monkey/monkey.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "shell/language.h"
#include "tests/support/surface_snapshot.h"

namespace {

constexpr std::uint64_t kSeeds = 10;
constexpr std::uint64_t kEventsPerSeed = 10'000;

std::uint64_t from_environment(const char* name, std::uint64_t otherwise) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::strtoull(value, nullptr, 10) : otherwise;
}

void expect_every_invariant_held(std::uint64_t seed, std::uint64_t events) {
    // Printed first: a crash or a sanitizer report names no seed of its own.
    std::fprintf(stderr, "monkey: seed %llu, %llu events\n", static_cast<unsigned long long>(seed),
                 static_cast<unsigned long long>(events));
    const monkey::Report report = monkey::run(seed, events);
    EXPECT_FALSE(report.failure.has_value()) << monkey::describe(report);
    EXPECT_EQ(report.events, events) << monkey::describe(report);
    std::fprintf(stderr, "%s\n", monkey::describe(report).c_str());
}

TEST(Monkey, EveryInvariantHoldsAfterEveryEvent) {
    if (std::getenv("LADDER_MONKEY_SEED") != nullptr) {
        expect_every_invariant_held(from_environment("LADDER_MONKEY_SEED", 0),
                                    from_environment("LADDER_MONKEY_EVENTS", kEventsPerSeed));
        return;
    }
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed)
        expect_every_invariant_held(seed, kEventsPerSeed);
}

// What a replay depends on: the same seed gives the same session, down to
// the last picture on the screen.
TEST(Monkey, ASeedReplaysTheSameSession) {
    const auto session = [] {
        const monkey::Report report = monkey::run(7, 3000);
        return std::make_pair(monkey::describe(report), test_support::surface_snapshot());
    };
    EXPECT_EQ(session(), session());
}

// Clicks and keys do the same whichever language the screens are drawn in:
// the same events hold every invariant and save, open and restart alike.
TEST(Monkey, TheSameEventsDoTheSameInEnglish) {
    const monkey::Report chinese = monkey::run(5, 3000);
    shell::set_language(shell::Language::english);
    const monkey::Report english = monkey::run(5, 3000);
    shell::set_language(shell::Language::chinese);
    EXPECT_FALSE(english.failure.has_value()) << monkey::describe(english);
    EXPECT_EQ(monkey::describe(english), monkey::describe(chinese));
    EXPECT_GT(chinese.saves + chinese.opens, 0u) << "the run touched no file";
}

}  // namespace
