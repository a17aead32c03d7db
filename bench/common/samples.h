#pragma once

#include <algorithm>
#include <chrono>
#include <vector>

// The value at rank q (0 to 1) of a sample; 0 for an empty one.
inline double quantile(std::vector<double> sample, double q)
{
    if (sample.empty())
        return 0;
    std::sort(sample.begin(), sample.end());
    const auto rank = std::size_t(double(sample.size()) * q);
    return sample[std::min(sample.size() - 1, rank)];
}

// Median and 99th percentile of durations in microseconds.
struct Percentiles
{
    double p50 = 0;
    double p99 = 0;
};

inline Percentiles percentiles(const std::vector<double>& us)
{
    return {quantile(us, 0.5), quantile(us, 0.99)};
}

// Median and 90th percentile.
struct Spread
{
    double median = 0;
    double p90 = 0;
};

inline Spread spread(const std::vector<double>& sample)
{
    return {quantile(sample, 0.5), quantile(sample, 0.9)};
}

inline double microsecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}
