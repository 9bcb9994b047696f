// The journal of sound events keeps a bounded tail of a long session; "since the last dump" still works.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"

namespace rubble {
namespace {

TEST(AudioSystem, TheEventJournalKeepsABoundedTail) {
    Engine engine;
    AudioSystem& audio = engine.addSystem<AudioSystem>(engine);
    for (int i = 0; i < 5000; ++i) audio.recordEvent("Menu " + std::to_string(i));
    EXPECT_EQ(audio.eventCount(), 5000u);
    EXPECT_GE(audio.events().size(), AudioSystem::kKeptEvents);
    EXPECT_LE(audio.events().size(), 2 * AudioSystem::kKeptEvents);
    EXPECT_EQ(audio.events().back(), "Menu 4999");
    const std::size_t seen = audio.eventCount();
    audio.recordEvent("Bomb");
    EXPECT_EQ(audio.eventsSince(seen), std::vector<std::string>{"Bomb"});
    EXPECT_EQ(audio.eventsSince(0).size(), audio.events().size());
    EXPECT_TRUE(audio.eventsSince(audio.eventCount()).empty());
}

}  // namespace
}  // namespace rubble
