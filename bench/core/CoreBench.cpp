// Cost of the two engine paths every frame leans on: listing tagged objects and updating many objects.
#include <cstdio>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

// A component whose Update does nothing but cannot be optimised away.
class Idle : public Component {
    RUBBLE_COMPONENT(Idle)
  public:
    int ticks = 0;

  protected:
    void Update() override { ++ticks; }
};

}  // namespace

int main() {
    Engine engine;
    constexpr int kObjects = 5000, kTagged = 600;
    for (int i = 0; i < kObjects; ++i) {
        GameObject& o = engine.createObject(std::to_string(i));
        o.addComponent<Idle>();
        if (i % (kObjects / kTagged) == 0 && engine.countWithTag("element") < kTagged) o.setTag("element");
    }
    engine.frame(1.0f / 60.0f);  // Start everything

    std::vector<double> tagUs, updateUs;
    std::size_t found = 0;
    for (int rep = 0; rep < 2000; ++rep) {
        auto t0 = Clock::now();
        found += engine.findGameObjectsWithTag("element").size();
        tagUs.push_back(elapsedMs(t0) * 1000.0);
    }
    for (int rep = 0; rep < 500; ++rep) {
        auto t0 = Clock::now();
        engine.frame(1.0f / 60.0f);
        updateUs.push_back(elapsedMs(t0) * 1000.0);
    }
    std::fprintf(stderr, "listed %zu tagged objects in total\n", found);
    std::printf("tag_lookup_us=%.2f update_us=%.1f\n", median(tagUs), median(updateUs));
    return 0;
}
