// The global overlap test of 2,000 moving objects through the quad-tree,
// against testing every pair of the same scene.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "gx/GxG.h"
#include "gx/GxObject.h"
#include "gx/group/GxGroup.h"
#include "gx/util/GxPoint.h"
#include "gx/util/GxRect.h"

namespace {

// With 2,000 objects the every-pair benchmark makes 2000 × 1999 / 2 = 1,999,000 tests per pass.
constexpr int kObjects = 2000;

struct Scene {
    gx::Ref<gx::GxGroup> group = gx::make<gx::GxGroup>();
    std::vector<gx::Ref<gx::GxObject>> objects;

    Scene() {
        gx::GxG::staticSetup();
        gx::GxG::worldBounds->set(-10, -10, 660, 500);
        gx::GxG::worldDivisions = 6;
        // The fixed seed gives both benchmarks the identical scene, so their pair counts can be
        // compared directly.
        std::mt19937 rng(11);
        std::uniform_real_distribution<double> px(0, 630), py(0, 470), size(4, 12), move(-3, 3);
        for (int i = 0; i < kObjects; ++i) {
            double x = px(rng), y = py(rng);
            auto o = gx::make<gx::GxObject>(x, y, size(rng), size(rng));
            // Each object's previous position is up to 3 units away on each axis, so every object
            // counts as moving.
            o->last->set(x - move(rng), y - move(rng));
            objects.push_back(o);
            group->add(o);
        }
    }
};

// Each object's box is stretched to cover both its previous and current positions. For example, x
// 10, last x 12 and width 5 give a box from 10 to 17. The comparisons are strict, so boxes that
// only touch do not count.
bool hullsOverlap(const gx::GxObject& a, const gx::GxObject& b) {
    double ax = a.x < a.last->x ? a.x : a.last->x, ay = a.y < a.last->y ? a.y : a.last->y;
    double aw = a.width + std::abs(a.x - a.last->x), ah = a.height + std::abs(a.y - a.last->y);
    double bx = b.x < b.last->x ? b.x : b.last->x, by = b.y < b.last->y ? b.y : b.last->y;
    double bw = b.width + std::abs(b.x - b.last->x), bh = b.height + std::abs(b.y - b.last->y);
    return ax + aw > bx && ax < bx + bw && ay + ah > by && ay < by + bh;
}

void BM_QuadTreeOverlap2000(benchmark::State& st) {
    Scene scene;
    int64_t pairs = 0;
    for (auto _ : st) {
        gx::GxG::overlap(scene.group, nullptr,
                         [&](const gx::Ref<gx::GxObject>&, const gx::Ref<gx::GxObject>&) { ++pairs; });
    }
    // Pairs are summed over every iteration, so dividing by the iteration count gives the pairs
    // found in one pass.
    st.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_QuadTreeOverlap2000)->Unit(benchmark::kMicrosecond);

// The same scene and the same notify callback, every pair tested.
void BM_AllPairsOverlap2000(benchmark::State& st) {
    Scene scene;
    int64_t pairs = 0;
    // The callback has the quad-tree path's type, so both benchmarks pay the same cost per
    // reported pair.
    gx::GxG::NotifyCallback notify = [&](const gx::Ref<gx::GxObject>&, const gx::Ref<gx::GxObject>&) { ++pairs; };
    for (auto _ : st) {
        const auto& o = scene.objects;
        // Starting j at i + 1 tests each unordered pair once and never tests an object against
        // itself.
        for (size_t i = 0; i < o.size(); ++i)
            for (size_t j = i + 1; j < o.size(); ++j)
                if (hullsOverlap(*o[i], *o[j])) notify(o[i], o[j]);
    }
    st.counters["pairs"] = static_cast<double>(pairs) / static_cast<double>(st.iterations());
}
BENCHMARK(BM_AllPairsOverlap2000)->Unit(benchmark::kMicrosecond);

} // namespace
