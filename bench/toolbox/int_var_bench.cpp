/*
 * Measures the time and allocations of one IntVar assignment that notifies ten subscribed
 * component callbacks. Both callback kinds write to the listener's sum, so each notification has a
 * real effect to pay for.
 */
#include "bench/common/alloc_counter.hpp"
#include "platform/engine/core/component.hpp"
#include "platform/engine/core/game_object.hpp"
#include "platform/engine/core/world.hpp"
#include "toolbox/typed_vars.hpp"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

class Listener : public engine::Component {
public:
    long long sum = 0;
    void OnValue(int value) { sum += value; }
    void OnAny() { ++sum; }
};

// Assigning an IntVar whose change list has 10 listeners: 5 typed and 5 parameterless, each its own owner.
void BM_IntVarAssignWithTenListeners(benchmark::State& state) {
    engine::World world;
    bw::IntVar var;
    std::vector<Listener*> listeners;
    for (int i = 0; i < 10; ++i) {
        Listener& listener = engine::GameObject::Create("listener").AddComponent<Listener>();
        if (i % 2 == 0) {
            var.onChange.Add(bw::ActionOf<int>::Bind<&Listener::OnValue>(&listener), &listener);
        } else {
            var.AddOnChange(bw::Action::Bind<&Listener::OnAny>(&listener));
        }
        listeners.push_back(&listener);
    }
    int value = 0;
    var.SetValue(value); // warm
    const auto allocationsBefore = bench::AllocationCount();
    for (auto _ : state) {
        // Incrementing first makes every assignment a real change: the first timed one stores 1
        // over the warm-up's 0, so none repeats the value already held.
        var.SetValue(++value);
    }
    const auto allocations = bench::AllocationCount() - allocationsBefore;
    // Passing a sum through the barrier makes the listeners' result count as used.
    benchmark::DoNotOptimize(listeners.front()->sum);
    state.counters["allocs_per_assign"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_IntVarAssignWithTenListeners);

} // namespace

BENCHMARK_MAIN();
