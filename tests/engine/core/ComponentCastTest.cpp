// Lookups by component type give what dynamic_cast gives: bases and derived classes, a class whose
// Component part is not its first base, and enough classes that the remembered answers outgrow their table.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/Engine.h"

namespace rubble {
namespace {

class Shape : public Component {
  public:
    int sides = 0;
};
class Square : public Shape {
    RUBBLE_COMPONENT(Square)
};
class Cube : public Square {
    RUBBLE_COMPONENT(Cube)
};
class Sound : public Component {
    RUBBLE_COMPONENT(Sound)
};
// The Component part sits after another base, so a cast must move the pointer.
struct Tagged {
    virtual ~Tagged() = default;
    long tag = 7;
};
class TaggedCube : public Tagged, public Cube {
    RUBBLE_COMPONENT(TaggedCube)
};
template <int N>
class Numbered : public Shape {
    RUBBLE_COMPONENT(Numbered)
};

template <class T>
void expectSameAsDynamicCast(const GameObject& o) {
    T* first = nullptr;
    std::vector<T*> all;
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get())) {
            if (!first) first = t;
            all.push_back(t);
        }
    EXPECT_EQ(o.getComponent<T>(), first);
    EXPECT_EQ(o.getComponents<T>(), all);
}

template <int... N>
void addNumbered(GameObject& o, std::integer_sequence<int, N...>) {
    (o.addComponent<Numbered<N>>(), ...);
}

TEST(ComponentLookup, FindsWhatDynamicCastFindsForBasesDerivedAndOffsetClasses) {
    Engine e;
    GameObject& o = e.createObject("o");
    o.addComponent<Sound>();
    o.addComponent<Square>();
    TaggedCube& tagged = o.addComponent<TaggedCube>();
    o.addComponent<Cube>();
    // Twice: the first asks learn the answers, the second read them back.
    for (int round = 0; round < 2; ++round) {
        expectSameAsDynamicCast<Component>(o);
        expectSameAsDynamicCast<Shape>(o);
        expectSameAsDynamicCast<Square>(o);
        expectSameAsDynamicCast<Cube>(o);
        expectSameAsDynamicCast<TaggedCube>(o);
        expectSameAsDynamicCast<Sound>(o);
        expectSameAsDynamicCast<const Cube>(o);
    }
    ASSERT_EQ(o.getComponent<TaggedCube>(), &tagged);
    EXPECT_EQ(o.getComponent<TaggedCube>()->tag, 7);
    EXPECT_EQ(o.getComponents<Cube>()[0], static_cast<Cube*>(&tagged));
    EXPECT_EQ(Ref<Cube>(&tagged).get(), static_cast<Cube*>(&tagged));
    EXPECT_EQ(Ref<Sound>(o.getComponent<Sound>()).get(), o.getComponent<Sound>());
}

TEST(ComponentLookup, StaysRightWhenManyClassesAreAsked) {
    Engine e;
    GameObject& o = e.createObject("o");
    addNumbered(o, std::make_integer_sequence<int, 40>{});
    o.addComponent<Sound>();
    for (int round = 0; round < 2; ++round) {
        expectSameAsDynamicCast<Shape>(o);
        expectSameAsDynamicCast<Numbered<0>>(o);
        expectSameAsDynamicCast<Numbered<39>>(o);
        expectSameAsDynamicCast<Sound>(o);
    }
    EXPECT_EQ(o.getComponents<Shape>().size(), 40u);
    EXPECT_EQ(o.getComponent<Numbered<21>>(), dynamic_cast<Numbered<21>*>(o.components()[21].get()));
}

}  // namespace
}  // namespace rubble
