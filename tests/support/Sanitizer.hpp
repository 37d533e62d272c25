#pragma once

namespace ovrin::testing {

// Whether this test binary is built with AddressSanitizer or
// UndefinedBehaviorSanitizer. Some tests cannot run there: the sanitizer
// runtime reserves terabytes of shadow address space (so no limit on the
// address space lets the program start), replaces the allocator (whose
// failures it reports itself) and catches faults itself. Clang 14 has no
// feature test for UndefinedBehaviorSanitizer, so a sanitized build may also
// say so with -DOVRIN_SANITIZED.
#if defined(OVRIN_SANITIZED) || defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif
#else
inline constexpr bool kSanitized = false;
#endif

}  // namespace ovrin::testing
