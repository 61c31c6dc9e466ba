#pragma once
// Arithmetic on counts and prices read from the progress store, which a
// player may have edited to any int: sums and products stop at the ends of
// int instead of overflowing. Inside the range they are the plain results,
// so a deduct still takes a balance below zero.

#include <limits>

inline int saturatingAdd(int a, int b) {
    int sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int saturatingSubtract(int a, int b) {
    int difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int saturatingMultiply(int a, int b) {
    int product;
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
}
