#pragma once

namespace ovrin {

// Internal checks. OVRIN_ASSERT states an invariant that the program's own
// code keeps (never one that input can break: input errors go to fatal with
// a message for the user). It is checked in debug builds and in the
// sanitized build, where a broken invariant ends the run through the fatal
// channel naming the check, and costs nothing in a release build.
#if !defined(NDEBUG) || defined(OVRIN_SANITIZED)
inline constexpr bool kInternalChecks = true;
#else
inline constexpr bool kInternalChecks = false;
#endif

// The condition is compiled in every build but evaluated only where checks
// are on.
#define OVRIN_ASSERT(condition)                         \
  ((!::ovrin::kInternalChecks || (condition)) ? void(0) \
                                              : ::ovrin::detail::assertionFailed(#condition, __FILE__, __LINE__))

// Marks a place that no run can reach, such as the end of a function whose
// switch returns in every case of its enumeration. It is checked in every
// build: reaching it is a fault, and ending the run is always better than
// going on with a made-up value.
#define OVRIN_UNREACHABLE() ::ovrin::detail::unreachable(__FILE__, __LINE__)

namespace detail {
[[noreturn]] void assertionFailed(const char* condition, const char* file, int line);
[[noreturn]] void unreachable(const char* file, int line);
}  // namespace detail

}  // namespace ovrin
