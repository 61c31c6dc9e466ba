#pragma once
// Contenders measured in turns: each is timed `repetitions` times, all the
// turns of all of them in one shuffled order (from a fixed seed), so that a
// busy spell of the shared machine falls on every side alike. A figure is
// the median of its turns, with the fastest and the slowest as its spread.

#include <algorithm>
#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

struct Spread {
    double median = 0, fastest = 0, slowest = 0;
};

inline Spread spreadOf(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    return {median, values.front(), values.back()};
}

// Seconds of each turn of each contender, in the contenders' order.
inline std::vector<std::vector<double>> timeShuffled(
    const std::vector<std::function<void()>>& contenders, int repetitions) {
    std::vector<size_t> turns;
    for (size_t c = 0; c < contenders.size(); ++c) turns.insert(turns.end(), repetitions, c);
    std::shuffle(turns.begin(), turns.end(), std::mt19937(20261226));
    std::vector<std::vector<double>> seconds(contenders.size());
    for (size_t c : turns) {
        auto start = std::chrono::steady_clock::now();
        contenders[c]();
        seconds[c].push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return seconds;
}

// Writes `name`_median, `name`_fastest and `name`_slowest, scaled by `unit`.
inline void reportSpread(benchmark::State& state, const std::string& name, const Spread& spread,
                         double unit = 1) {
    state.counters[name + "_median"] = spread.median * unit;
    state.counters[name + "_fastest"] = spread.fastest * unit;
    state.counters[name + "_slowest"] = spread.slowest * unit;
}
