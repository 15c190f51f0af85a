#pragma once

// Time limits in tests guard against work that grows without bound (a walk that doubles per level,
// a wait that lasts until a timeout), not against a slow machine. A build under the address and
// undefined-behaviour sanitizers runs the same code several times slower, so its limits stretch.

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KELVORAN_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(KELVORAN_TEST_SANITIZED)
#define KELVORAN_TEST_SANITIZED 1
#endif

namespace TimeBudget {

#ifdef KELVORAN_TEST_SANITIZED
inline constexpr int slowdown = 4;
#else
inline constexpr int slowdown = 1;
#endif

// A limit in milliseconds for this build.
constexpr qint64 ms(qint64 plain)
{
    return plain * slowdown;
}

} // namespace TimeBudget
