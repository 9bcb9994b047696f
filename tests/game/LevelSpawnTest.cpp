// The level spawner of the play scene, the back-to-editor button, and the built-in levels standing still.
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Text.h"
#include "game/Scripts/LevelEditor/EnableBackToEditorButton.h"
#include "game/Scripts/LevelEditor/TryMap.h"
#include "game/Scripts/PlayScene/LevelLoader.h"
#include "game/Scripts/SceneLoader.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using testing::GameFixture;

// What the play scene loads is chosen through static members: SceneLoader::levelToLoad for a
// built-in level, LevelLoader::playSaved or TryMap::isEditorMap together with
// LevelLoader::levelFileName for a file. The tests must set them before openPlayScene(), because
// the level is spawned while the scene starts.
class LevelSpawn : public GameFixture {
  public:
    void openPlayScene() {
        ASSERT_TRUE(startGame(engine, "PlayScene"));
        // Gives the scene's components a frame to run before the tests look at what they made.
        frames(1);
    }
    std::vector<GameObject*> pieces() const { return engine.findGameObjectsWithTag("element"); }
};

TEST_F(LevelSpawn, ABuiltInLevelIsClonedWithItsPieces) {
    SceneLoader::levelToLoad = 3;
    openPlayScene();
    GameObject* level = engine.find("Level3(Clone)");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->parent(), nullptr);
    EXPECT_EQ(engine.find("Level"), nullptr);  // not the level container of a file
    EXPECT_FALSE(pieces().empty());
    for (GameObject* p : pieces()) {
        EXPECT_EQ(p->parent(), level);
        EXPECT_EQ(p->name(), "h_Cube(Clone)");
    }
    LevelLoader* loader = engine.findObjectOfType<LevelLoader>();
    ASSERT_NE(loader, nullptr);
    // The loader keeps the template itself, while the scene holds its clone, "Level3(Clone)".
    EXPECT_EQ(loader->Level.get(), engine.resources().loadTemplate("Level3"));
}

TEST_F(LevelSpawn, ALevelNumberWithoutTemplateLeavesTheSceneEmpty) {
    // The built-in levels run from 1 to 24, so these are the numbers just outside both ends and a
    // negative one.
    for (int level : {0, 25, -1}) {
        SCOPED_TRACE(level);
        SceneLoader::levelToLoad = level;
        // Cleared in each round, or the message of an earlier number would pass for this one's.
        engine.log().clear();
        openPlayScene();
        EXPECT_TRUE(pieces().empty());
        EXPECT_TRUE(engine.log().contains("Impossible de charger le niveau."));
        EXPECT_FALSE(engine.findObjectOfType<LevelLoader>()->Level);
    }
}

TEST_F(LevelSpawn, AFileIsLoadedWhenPlayedFromTheEditorMenuOrTestedFromTheEditor) {
    struct Road {
        bool playSaved;
        bool isEditorMap;
    };
    // Either flag alone is enough to choose the file, and so are both together.
    for (Road road : {Road{true, false}, Road{false, true}, Road{true, true}}) {
        SCOPED_TRACE(::testing::Message() << road.playSaved << road.isEditorMap);
        SceneLoader::levelToLoad = 2;  // ignored on these roads
        LevelLoader::playSaved = road.playSaved;
        TryMap::isEditorMap = road.isEditorMap;
        LevelLoader::levelFileName = "my level";
        writeDataFile(
            "my level",
            "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//\nh_Cube(Clone)//0//1.5//0//0//0//0//1//1//1//\n");
        openPlayScene();
        EXPECT_EQ(engine.find("Level2(Clone)"), nullptr);
        ASSERT_NE(engine.find("Level"), nullptr);
        EXPECT_EQ(pieces().size(), 2u);
        // Pieces are free to fall here even in a test started from the editor: only the scene
        // named "LevelEditor" holds them still.
        for (GameObject* p : pieces()) EXPECT_FALSE(p->getComponent<Rigidbody>()->isKinematic());
    }
}

// A level file with lines the reader left out: the player is told how many, for a few seconds.
TEST_F(LevelSpawn, ALevelFileWithUnreadableLinesShowsANoticeForAFewSeconds) {
    for (bool broken : {false, true}) {
        SCOPED_TRACE(broken);
        LevelLoader::playSaved = true;
        LevelLoader::levelFileName = "shared level";
        std::string text = "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//\n";
        // A short line and an unknown piece, which the notice adds up to 2 lines.
        if (broken) text += "h_Cube(Clone)//0//0.5\nz_Teapot//0//0.5//0//0//0//0//1//1//1//\n";
        writeDataFile("shared level", text);
        openPlayScene();
        GameObject* notice = engine.findObjectOfType<LevelLoader>()->levelNotice.get();
        ASSERT_NE(notice, nullptr);
        // The notice object exists after a clean load too, but stays inactive.
        EXPECT_EQ(notice->activeInHierarchy(), broken);
        if (!broken) continue;
        EXPECT_EQ(notice->name(), "levelNotice");
        EXPECT_EQ(notice->getComponentInChildren<Text>()->text, "2 lines could not be read");
        // Half a second beyond the notice's own time, so that the check does not fall on the very
        // frame in which it disappears.
        seconds(LevelLoader::kNoticeSeconds + 0.5);
        EXPECT_FALSE(notice->activeInHierarchy());
    }
}

TEST_F(LevelSpawn, TheBackToEditorButtonShowsOnlyInATestPlayFromTheEditor) {
    for (bool fromEditor : {false, true}) {
        TryMap::isEditorMap = fromEditor;
        GameObject& button = engine.createObject("backToEditorButton");
        button.addComponent<EnableBackToEditorButton>();
        // The component hides the button within its first frame, from the flag as it stands then,
        // so the flag is set beforehand.
        frames(1);
        EXPECT_EQ(button.activeSelf(), fromEditor);
    }
}

// Every built-in level stands still for ten seconds of play until something strikes it.
class BuiltInLevel : public LevelSpawn, public ::testing::WithParamInterface<int> {};

TEST_P(BuiltInLevel, StandsStillForTenSeconds) {
    SceneLoader::levelToLoad = GetParam();
    openPlayScene();
    ASSERT_NE(engine.find("Level" + std::to_string(GetParam()) + "(Clone)"), nullptr);
    // Taken once, so that placed[i] and start[i] speak of the same piece after the ten seconds.
    const auto placed = pieces();
    ASSERT_GE(placed.size(), 50u);
    ASSERT_LE(placed.size(), 600u);
    std::vector<Vec3> start;
    for (GameObject* p : placed) start.push_back(p->transform().position());
    seconds(10);
    float worst = 0;
    std::size_t worstIndex = 0;
    // Measures how far each piece ends from where it began, in all three directions. The worst one
    // is kept with its index, so that the failure message can name it and its starting place.
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const float moved = glm::length(placed[i]->transform().position() - start[i]);
        if (moved > worst) worst = moved, worstIndex = i;
    }
    std::size_t movers = 0;
    for (std::size_t i = 0; i < placed.size(); ++i)
        movers += glm::length(placed[i]->transform().position() - start[i]) > 0.1f;
    EXPECT_LE(worst, 0.1f) << movers << " moved; worst " << worst << " " << placed[worstIndex]->name()
                           << " from (" << start[worstIndex].x << ", " << start[worstIndex].y << ", "
                           << start[worstIndex].z << ")";
    EXPECT_EQ(pieces().size(), placed.size());  // nothing fell off the arena
}

// A level at rest costs next to nothing: every piece is asleep within a second of its loading.
TEST_P(BuiltInLevel, IsAsleepWithinASecond) {
    SceneLoader::levelToLoad = GetParam();
    openPlayScene();
    seconds(1);
    std::size_t awake = 0, bodies = 0;
    std::string firstAwake;
    for (GameObject* p : pieces()) {
        const Rigidbody* rb = p->getComponent<Rigidbody>();
        // Objects without a body and kinematic ones are left out of both counts.
        if (!rb || rb->isKinematic()) continue;
        ++bodies;
        // The increment runs only for a body that is awake, and its old value is 0 just once, so
        // the first name is kept.
        if (!rb->isSleeping() && awake++ == 0) firstAwake = p->name();
    }
    // With no bodies at all, the check for none awake would pass without testing anything.
    ASSERT_GE(bodies, 50u);
    EXPECT_EQ(awake, 0u) << "of " << bodies << ", first " << firstAwake;
}

// Test names may hold only letters, digits and underscores, so the number is joined on directly,
// as in "Level7".
std::string levelName(const ::testing::TestParamInfo<int>& level) {
    return "Level" + std::to_string(level.param);
}
// The end of a Range is not included: this gives levels 1 to 24.
INSTANTIATE_TEST_SUITE_P(All, BuiltInLevel, ::testing::Range(1, 25), levelName);

// The domino levels chain: the first domino tipped towards the second fells nearly all of them.
struct DominoSpiral {
    int level;
    Vec3 first;         // where the first domino stands
    const char* piece;  // what the dominoes are
};
// GoogleTest finds this by its argument's type and uses it to show the parameter. Without it the
// raw bytes of the struct would be printed.
void PrintTo(const DominoSpiral& d, std::ostream* out) {
    *out << "Level" << d.level;
}
class DominoLevel : public LevelSpawn, public ::testing::WithParamInterface<DominoSpiral> {};

// Skips `besides`, so a piece isn't found as its own neighbour. At equal distance the earlier one
// wins, and an empty list gives null.
GameObject* nearest(const std::vector<GameObject*>& all, Vec3 to, const GameObject* besides) {
    GameObject* best = nullptr;
    for (GameObject* o : all)
        if (o != besides && (!best || glm::length(o->transform().position() - to) <
                                          glm::length(best->transform().position() - to)))
            best = o;
    return best;
}

TEST_P(DominoLevel, OnePushFellsTheChain) {
    SceneLoader::levelToLoad = GetParam().level;
    openPlayScene();
    std::vector<GameObject*> dominoes = pieces();
    // Matched by the start of the name, since the clones are called "f_Plank(Clone)" and so on.
    // GetParam() is static, so the lambda captures nothing.
    std::erase_if(dominoes, [](GameObject* p) { return !p->name().starts_with(GetParam().piece); });
    ASSERT_GE(dominoes.size(), 80u);
    // Lets the level come to rest before the push.
    seconds(1);
    GameObject* first = nearest(dominoes, GetParam().first, nullptr);
    GameObject* second = nearest(dominoes, first->transform().position(), first);
    // The axis of the push is up crossed with this direction. For a neighbour along +x it is -z,
    // and turning about -z carries the top towards +x.
    const Vec3 along = glm::normalize(second->transform().position() - first->transform().position());
    // Tipped over its foot towards the next one.
    first->getComponent<Rigidbody>()->setAngularVelocity(glm::cross(Vec3(0, 1, 0), along) * 3.0f);
    seconds(40);
    // A domino's length is its local x axis. Below 0.95 it leans more than about 18 degrees from
    // upright and counts as fallen.
    std::size_t fallen = 0;
    for (GameObject* d : dominoes)  // its length no longer upright
        fallen += glm::dot(d->transform().rotation() * Vec3(1, 0, 0), Vec3(0, 1, 0)) < 0.95f;
    // Whole-number arithmetic, so the multiplication comes first: of 80 dominoes, 72 must fall.
    EXPECT_GE(fallen, dominoes.size() * 9 / 10) << "of " << dominoes.size();
}

INSTANTIATE_TEST_SUITE_P(Spirals, DominoLevel,
                         ::testing::Values(DominoSpiral{6, {19, 2, 0}, "f_Plank"},
                                           DominoSpiral{20, {8, 2, 0}, "d_LargeRectangle"}),
                         [](const ::testing::TestParamInfo<DominoSpiral>& d) {
                             // Replaces the running index in the test's name with the level's
                             // number.
                             return "Level" + std::to_string(d.param.level);
                         });

}  // namespace
}  // namespace rubble
