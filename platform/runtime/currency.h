#pragma once
// The platform's currency: a 64-bit integer counting ten-thousandths, so sums of amounts with
// up to four decimals are exact (0.1 + 0.2 is 0.3, not 0.30000000000000004).
#include <compare>
#include <cstdint>

namespace platform {

struct Currency {
    static constexpr std::int64_t kScale = 10'000;

    std::int64_t scaled = 0;

    static constexpr Currency fromScaled(std::int64_t v) { return Currency{v}; }
    // Exact for every amount below 2^53 ten-thousandths; only the nearest double otherwise.
    constexpr double toDouble() const { return static_cast<double>(scaled) / kScale; }

    friend constexpr auto operator<=>(Currency, Currency) = default;
};

// Sums and differences raise 6 (Overflow) when they leave the currency range.
Currency operator+(Currency a, Currency b);
Currency operator-(Currency a, Currency b);

}  // namespace platform
