// LADDER_EXPECT(condition): a precondition that only a caller's mistake can
// break. A debug or sanitizer build stops there and names it on stderr; a
// release build goes on to the safe fallback the function keeps after it.
#pragma once

#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
#define LADDER_EXPECT_STOPS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define LADDER_EXPECT_STOPS 1
#endif
#endif
#ifndef LADDER_EXPECT_STOPS
#define LADDER_EXPECT_STOPS 0
#endif

namespace model {

// Whether a broken LADDER_EXPECT stops this build.
inline constexpr bool kExpectStops = LADDER_EXPECT_STOPS != 0;

[[noreturn]] inline void expect_failed(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: precondition broken: %s\n", file, line, condition);
    std::abort();
}

}  // namespace model

#if LADDER_EXPECT_STOPS
#define LADDER_EXPECT(condition) \
    ((condition) ? void(0) : ::model::expect_failed(#condition, __FILE__, __LINE__))
#else
#define LADDER_EXPECT(condition) void(0)
#endif
