/*
 * Reduces durations taken from the monotonic clock to a median and a 99th percentile.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// Percentiles of a sample of durations in microseconds.
struct Percentiles
{
    double p50 = 0;
    double p99 = 0;
};

inline Percentiles percentiles(std::vector<double> us)
{
    if (us.empty())
        return {};
    // Ranks need sorted values: of 200, the results are those at indexes 100 and 198.
    std::sort(us.begin(), us.end());
    return {us[us.size() / 2], us[std::min(us.size() - 1, us.size() * 99 / 100)]};
}

inline double microsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
