// The pin commands over a list of 1,000 pins, each including its file read and, for the
// changing ones, the atomic write with its flushes.

#include "core/pins/pin_store.h"
#include "platform/system_ports.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr int kPins = 1000;

// The library calls SetUp before a run of a benchmark and TearDown after it, outside the timed
// loop, so building and deleting the 1,000-pin folder is not in the figures.
class PinStoreBench : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        // mkdtemp writes the folder's final name over the six X's, so the pattern has to be a
        // writable string.
        std::string pattern = (std::filesystem::temp_directory_path() / "ostavel-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        std::vector<ostavel::Pin> pins;
        for (int i = 0; i < kPins; ++i) {
            pins.push_back({"id-" + std::to_string(i), "Pin " + std::to_string(i), ostavel::PinKind::app,
                            "C:\\Program Files\\Vendor " + std::to_string(i) + "\\app.exe", std::nullopt});
            ids_.push_back(pins.back().id);
        }
        // A list that could not be saved ends the program, since figures over a missing list would
        // mean nothing.
        if (!ostavel::save_pins(folder(), pins).ok()) std::abort();
    }
    void TearDown(const benchmark::State&) override { std::filesystem::remove_all(dir_); }

protected:
    // The real file system: the changes' figures include the atomic write with its flushes.
    ostavel::DataFolder folder() { return {system_.ports().files, dir_}; }

    ostavel::SystemPorts system_{std::nullopt};
    std::filesystem::path dir_;
    std::vector<std::string> ids_;
};

BENCHMARK_F(PinStoreBench, pins_list)(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ostavel::list_pins(dir_));
}

BENCHMARK_F(PinStoreBench, pins_add)(benchmark::State& state) {
    for (auto _ : state) {
        // Only the add is timed. The pin is removed again by its returned id while the clock is
        // paused, so each iteration adds to a list of 1,000 instead of one that keeps growing.
        auto added = ostavel::add_pin(folder(), system_.ports().random, "C:\\Tools\\new.exe",
                                      ostavel::windows_shortcuts(), system_.ports().shortcuts);
        state.PauseTiming();
        if (!added.ok() || !ostavel::remove_pin(folder(), added.value().id).ok()) std::abort();
        state.ResumeTiming();
    }
}

BENCHMARK_F(PinStoreBench, pins_update)(benchmark::State& state) {
    ostavel::Pin pin{"id-500", "Renamed", ostavel::PinKind::app, "C:\\x.exe", std::nullopt};
    for (auto _ : state) {
        if (!ostavel::update_pin(folder(), pin).ok()) std::abort();
    }
}

BENCHMARK_F(PinStoreBench, pins_reorder)(benchmark::State& state) {
    std::vector<std::string> reversed(ids_.rbegin(), ids_.rend());
    bool flip = false;
    for (auto _ : state) {
        // flip starts false, so the calls send the reversed order, then ids_, then the reversed
        // order again. Sending one order throughout would ask, from the second call on, for what
        // is already stored.
        if (!ostavel::reorder_pins(folder(), flip ? ids_ : reversed).ok()) std::abort();
        flip = !flip;
    }
}

}  // namespace

BENCHMARK_MAIN();
