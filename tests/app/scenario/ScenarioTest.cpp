// Scenario scripts: parsing, the runner's errors, and a recorded session that replays to the same state.
#include <gtest/gtest.h>

#include "app/cli/CommandLine.h"
#include "app/scenario/Recorder.h"
#include "app/scenario/ScenarioCommands.h"
#include "app/scenario/ScenarioNames.h"
#include "app/scenario/ScenarioRunner.h"
#include "app/scenario/ScenarioScript.h"
#include "engine/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"
#include "game/state/CrossSceneState.h"
#include "game/state/StateDump.h"
#include "tests/engine/storage/TestFolders.h"

namespace rubble {
namespace {

// Takes scenario text through its whole round: parsed into commands, run against an engine, and
// written back by a recorder that watches the input. Two scenes built in code supply the widgets,
// one for comparing a live session with its replay and one for running the full command table. The
// remaining tests cover how objects are named, wheel scrolling and the wording of errors.
// Cross-scene statics outlive an engine, so the tests that compare or set state reset them before
// loading a scene.
TEST(ScenarioScript, ParsesCommandsAndStopsAtTheFirstBadLine) {
    struct Case {
        const char* text;
        // Commands before the bad line are kept and those after it are not reached: "frames 1",
        // "explode now", "frames 2" leaves one command.
        std::size_t commands;
        // Counted from 1; 0 means that the whole text was parsed.
        int errorLine;
    } cases[] = {
        {"frames 3\n# a comment\n\nclick undoButton  # trailing comment\n", 2, 0},
        {"type name hello world\n", 1, 0},
        {"frames 1\nexplode now\nframes 2\n", 1, 2},
        {"frames\n", 0, 1},
        {"joystick stick 1\n", 0, 1},
        {"click \"two words\"\n", 1, 0},
        {"click \"unclosed\n", 0, 1},
    };
    for (const Case& c : cases) {
        ScenarioParse p = parseScenario(c.text);
        EXPECT_EQ(p.commands.size(), c.commands) << c.text;
        EXPECT_EQ(p.errorLine, c.errorLine) << c.text;
    }
    // The last argument of 'type' takes the rest of the line, so its spaces need no quotes, unlike
    // the name given to 'click'.
    EXPECT_EQ(parseScenario("type name hello world\n").commands[0].args[1], "hello world");
    EXPECT_EQ(parseScenario("click \"two words\"\n").commands[0].args[0], "two words");
}

TEST(ScenarioScript, RefusesAnUnknownWordOrAWrongCountWithItsLine) {
    struct Case {
        const char* text;
        int errorLine;
        const char* error;
    } cases[] = {
        {"frames 1\nexplode now\n", 2, "unknown command 'explode'"},
        {"frames 1\n\nframes\n", 3, "'frames' takes 1 argument, not 0"},
        {"click a b\n", 1, "'click' takes 1 argument, not 2"},
        {"# a comment\nwheel 1 2\n", 2, "'wheel' takes 3 arguments, not 2"},
        {"type\n", 1, "'type' takes 2 arguments, not 0"},
    };
    for (const Case& c : cases) {
        ScenarioParse p = parseScenario(c.text);
        EXPECT_EQ(p.errorLine, c.errorLine) << c.text;
        EXPECT_EQ(p.error, c.error) << c.text;
    }
}

TEST(CommandLine, UnderstandsTheOptionsAndRefusesBadOnes) {
    ParseResult ok = parseCommandLine({"--scene", "PlayScene", "--level", "3", "--size", "800x600",
                                       "--headless", "--physics-threads", "2"});
    EXPECT_TRUE(ok.error.empty());
    EXPECT_EQ(ok.options.level, 3);
    EXPECT_EQ(ok.options.physicsThreads, 2);
    EXPECT_EQ(ok.options.width, 800);
    EXPECT_TRUE(ok.options.headless);
    // Covers a value that is no number, an incomplete size, a missing value, an unknown option, a
    // negative seed and thread counts that are too low and too high.
    for (std::vector<std::string> bad : std::vector<std::vector<std::string>>{{"--level", "x"},
                                                                              {"--size", "800"},
                                                                              {"--frames"},
                                                                              {"--nonsense"},
                                                                              {"--seed", "-1"},
                                                                              {"--physics-threads", "0"},
                                                                              {"--physics-threads", "65"}})
        EXPECT_FALSE(parseCommandLine(bad).error.empty()) << bad[0];
}

// A small scene with a button that drops a box, a slider, a joystick that pushes a ball, and a scene
// touch that drops a ball where the finger went down.
class Dropper : public Component {
    RUBBLE_COMPONENT(Dropper)
  public:
    // The references are filled in after the component has been added, so the methods below must
    // cope with unset ones: drop() then uses mass 1 and FixedUpdate() adds no force.
    Ref<Slider> slider;
    Ref<Joystick> stick;
    ObjectRef ball;
    void drop(Vec3 at) {
        GameObject& o = engine().createObject("Dropped");
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>();
        // The 1 keeps the mass above zero when the slider stands at 0; a slider at 5 gives a mass
        // of 6.
        o.addComponent<Rigidbody>().setMass(1 + (slider ? slider->value() : 0));
    }

  protected:
    void Update() override {
        for (const Touch& t : Input::of(engine()).touches())
            if (t.phase == TouchPhase::Began && !UiSystem::of(engine()).isPointerOverUi(t.position))
                drop({t.position.x / 100, 10, t.position.y / 100});
    }
    void FixedUpdate() override {
        if (ball && stick)
            ball->getComponent<Rigidbody>()->addForce({stick->horizontal() * 5, 0, stick->vertical() * 5});
    }
};

void buildRecordScene(Engine& e) {
    GameObject& ground = e.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<BoxCollider>(Vec3(100, 1, 100));
    GameObject& ball = e.createObject("Ball");
    ball.transform().setPosition({0, 0.5f, 0});
    ball.addComponent<SphereCollider>();
    ball.addComponent<Rigidbody>();

    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>();
    auto place = [&](const char* name, Vec2 pos) -> GameObject& {
        GameObject& o = e.createObject(name, &canvas);
        auto& r = o.addComponent<RectTransform>();
        // Anchored to the canvas corner with its pivot in the middle, a widget has its centre at
        // `pos`, so px() of the same numbers gives a press in its middle.
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0.5f, 0.5f};
        r.anchoredPosition = pos;
        r.sizeDelta = {200, 200};
        return o;
    };
    Dropper& d = e.createObject("Dropper").addComponent<Dropper>();
    Button& drop = place("dropButton", {200, 200}).addComponent<Button>();
    // `d` is itself a reference, so the capture binds the component and not a local of this
    // function; the listener stays valid for as long as the component lives.
    drop.onClick.addListener([&d] { d.drop({0, 5, 0}); });
    Slider& s = place("massSlider", {600, 200}).addComponent<Slider>();
    s.setMinValue(0);
    s.setMaxValue(10);
    d.slider = Ref<Slider>(&s);
    d.stick = Ref<Joystick>(&place("stick", {1000, 200}).addComponent<Joystick>());
    d.ball = ball.ref();
}

// The common starting point of the live run and of its replay. Anything that differed here would
// show up as a difference between the two dumps.
struct Session {
    Engine engine;
    Session() {
        // Values left behind by an earlier test would otherwise carry over into this scene, since
        // they do not belong to the engine.
        resetCrossSceneStatics();
        installStandardSystems(engine);
        engine.scenes().registerScene("Record", buildRecordScene);
        engine.scenes().loadSceneImmediately("Record");
    }
    void frames(int n) {
        // Steps by the runner's own frame length. With another one the replay would advance the
        // physics by different amounts and end in a different state.
        for (int i = 0; i < n; ++i) engine.frame(ScenarioRunner::kFrameSeconds);
    }
};

// Screen pixels of a reference point at 1280x720 (the canvas scales 1920x1080 by 2/3).
Vec2 px(float x, float y) {
    // For example, the slider's centre at 600, 200 becomes 400, 133.3.
    return {x * 2 / 3.0f, y * 2 / 3.0f};
}

TEST(Recorder, ARecordedSessionReplaysToAnIdenticalDump) {
    std::string script;
    nlohmann::json live;
    {
        // The inner block destroys this engine before the replay creates its own, so only the
        // script and the dump pass from one to the other.
        Session s;
        // Added before the first frame, so that the idle frames at the start are recorded too and
        // the frame counts can match.
        Recorder& rec = s.engine.addSystem<Recorder>(s.engine, "--scene Record");
        Input& in = Input::of(s.engine);
        s.frames(10);
        Vec2 b = px(200, 200);  // press the drop button
        in.fingerDown(1, b.x, b.y);
        s.frames(3);
        in.fingerUp(1, b.x, b.y);
        s.frames(20);
        Vec2 sl = px(600, 200);  // drag the slider from its left end to its middle
        // The slider is 200 units wide, about 133 px, so 60 px left of its centre is still on it,
        // some 7 px from the end.
        in.fingerDown(2, sl.x - 60, sl.y);
        s.frames(2);
        in.fingerMove(2, sl.x, sl.y);
        s.frames(2);
        in.fingerUp(2, sl.x, sl.y);
        s.frames(5);
        Vec2 j = px(1000, 200);  // push the joystick right for half a second
        in.fingerDown(3, j.x, j.y);
        s.frames(1);
        in.fingerMove(3, j.x + 60, j.y);
        s.frames(30);
        in.fingerUp(3, j.x + 60, j.y);
        s.frames(5);
        // The widgets reach up to 300 units, or 200 px, so this point is clear of them and Dropper
        // takes the touch as one on the scene.
        in.fingerDown(4, 900, 600);  // a tap on the scene
        s.frames(4);
        in.fingerUp(4, 900, 600);
        // Lets the dropped boxes move on for a while, so that a small difference in timing or mass
        // has time to show in the dump.
        s.frames(60);
        script = rec.script();
        live = StateDump().take(s.engine);
    }
    // Presses on widgets must be written with the widget's name and value; only the tap on the
    // scene remains a pixel position.
    for (const char* expected : {"click dropButton", "slider massSlider", "joystick stick", "touch 900 600"})
        EXPECT_NE(script.find(expected), std::string::npos) << expected << " missing from\n" << script;

    Session replay;
    ScenarioRunner runner(replay.engine);
    std::string error;
    ASSERT_EQ(runner.run(script, error), 0) << error;
    nlohmann::json replayed = StateDump().take(replay.engine);
    // The frame and the number of objects are compared on their own first, because a mismatch
    // there is far easier to read than one between whole dumps.
    EXPECT_EQ(replayed["frame"], live["frame"]);
    EXPECT_EQ(replayed["objects"].size(), live["objects"].size());
    EXPECT_EQ(replayed, live) << script;
}

// One widget of every kind the commands drive, in the upper half of the screen, clear of the presses below.
void buildCommandScene(Engine& e) {
    GameObject& canvas = e.createObject("Canvas");
    canvas.addComponent<Canvas>();
    // Each call of place() moves x on by 300, so the 200 wide widgets start at 200, 500, 800, 1100
    // and 1400 with gaps of 100 between them.
    float x = 200;
    auto place = [&](const char* name) -> GameObject& {
        GameObject& o = e.createObject(name, &canvas);
        o.addComponent<RectTransform>().place({0, 0}, {0, 0}, {x, 900}, {200, 100});
        x += 300;
        return o;
    };
    place("go").addComponent<Button>();
    Slider& level = place("level").addComponent<Slider>();
    // The range must contain the 7 that the slider sample sets.
    level.setMaxValue(10);
    place("switch").addComponent<Toggle>();
    place("name").addComponent<InputField>();
    place("stick").addComponent<Joystick>();
}

// Every command of the table: written from its row, parsed back to the same words with its count, and run;
// the recorder, watching the run, writes the player's commands among them back the same way.
TEST(ScenarioCommands, EveryCommandIsWrittenParsedAndRun) {
    testing_support::TempFolder folder;
    const std::string dumpPath = (folder / "state.json").string();
    // Keyed by command word. A command without a sample fails the lookup in the loop, and a sample
    // without a command fails the size comparison after it, so a new command needs an entry here.
    const std::map<std::string, std::vector<std::string>> samples = {
        {"scene", {"Commands"}},
        {"set", {"Weapon.selectedWeapon", "3"}},
        {"frames", {"2"}},
        {"seconds", {"0.5"}},
        {"until", {"go", "1"}},
        {"click", {"go"}},
        {"slider", {"level", "7"}},
        {"toggle", {"switch", "off"}},  // a toggle starts on
        {"type", {"name", "two words"}},
        {"joystick", {"stick", "0.5", "-0.25"}},
        {"touch", {"100", "150"}},
        {"mouse", {"300", "120"}},
        {"wheel", {"500", "140", "-2"}},
        {"dump", {dumpPath}},
        {"screenshot", {"shot.png"}},
        {"screen", {"1920x1080", "1.5"}},
        {"audit", {"Commands"}},  // the widgets are 89 dp apart and large enough: no broken rule
    };
    std::string script;
    // The script follows the order of the runner's table, not the sorted order of the map, so
    // moving a row there changes the order in which the commands run here.
    for (const ScenarioCommandKind& command : ScenarioRunner::commands()) {
        const std::string word(command.word);
        auto sample = samples.find(word);
        ASSERT_NE(sample, samples.end()) << "a sample for '" << word << "' is missing here";
        ASSERT_EQ(sample->second.size(), std::size_t(command.arity)) << word;
        // Addresses are compared, so both lookups, by word and by verb, must lead to this very row
        // and not to an equal copy.
        EXPECT_EQ(findScenarioCommand(word), &command);
        EXPECT_EQ(&scenarioCommand(command.verb), &command);
        const std::string line = scenarioLine(command.verb, sample->second);
        ScenarioParse parsed = parseScenario(line + "\n");
        ASSERT_EQ(parsed.errorLine, 0) << line << ": " << parsed.error;
        ASSERT_EQ(parsed.commands.size(), 1u) << line;
        EXPECT_EQ(parsed.commands[0].name, word);
        EXPECT_EQ(parsed.commands[0].args, sample->second) << line;
        script += line + "\n";
    }
    EXPECT_EQ(samples.size(), ScenarioRunner::commands().size());

    // The 'set' sample writes a static, so the run starts from known values.
    resetCrossSceneStatics();
    Engine engine;
    installStandardSystems(engine);
    engine.scenes().registerScene("Commands", buildCommandScene);
    engine.scenes().loadSceneImmediately("Commands");
    Recorder& recorder = engine.addSystem<Recorder>(engine, "");
    ScenarioRunner runner(engine);
    std::string shot;
    // Without this hook the runner refuses 'screenshot', as there is no window. The hook only
    // notes the path and writes no picture, which is why the path is checked below and not a file.
    runner.screenshot = [&shot](const std::string& path, std::string&) {
        shot = path;
        return true;
    };
    std::string error;
    ASSERT_EQ(runner.run(script, error), 0) << error << "\n" << script;

    // Looked up by name after the run, because the script's 'scene' command loads the scene again
    // and its widgets with it.
    auto widget = [&engine](const char* name) { return engine.find(name); };
    // Exactly one click: the touch at 100, 150 and the mouse press at 300, 120 must both miss the
    // button, which starts at y 900.
    EXPECT_EQ(widget("go")->getComponent<Button>()->clickCount(), 1u);
    EXPECT_FLOAT_EQ(widget("level")->getComponent<Slider>()->value(), 7);
    EXPECT_FALSE(widget("switch")->getComponent<Toggle>()->isOn());
    EXPECT_EQ(widget("name")->getComponent<InputField>()->text(), "two words");
    // Compared exactly, which works because 0.5 and -0.25 have exact binary values.
    EXPECT_EQ(widget("stick")->getComponent<Joystick>()->direction(), Vec2(0.5f, -0.25f));
    EXPECT_EQ(findCrossSceneStatic("Weapon.selectedWeapon")->get(), 3);
    EXPECT_TRUE(std::filesystem::exists(dumpPath));
    EXPECT_EQ(shot, "shot.png");
    EXPECT_EQ(engine.screenWidth(), 1920);
    EXPECT_EQ(engine.screenHeight(), 1080);
    EXPECT_FLOAT_EQ(engine.dpScale(), 1.5f);
    // The dump gives the pixels per dp and each UI object's rectangle, a control's touch area: "go" is
    // 200x100 px, larger than 48 dp (72 px) already.
    const nlohmann::json state = StateDump().take(engine);
    EXPECT_EQ(state["dpScale"], 1.5);
    for (const auto& o : state["objects"]) {
        if (o["name"] == "go") {
            EXPECT_EQ(o["rect"], nlohmann::json({200, 900, 200, 100}));
        }
    }

    const std::string recorded = recorder.script();
    // These are the commands carried out with a pointer. Typed text is not looked for here, nor
    // are commands such as 'set' or 'dump' that stand for no input.
    for (ScenarioVerb verb :
         {ScenarioVerb::Click, ScenarioVerb::Slider, ScenarioVerb::Toggle, ScenarioVerb::Joystick,
          ScenarioVerb::Touch, ScenarioVerb::Mouse, ScenarioVerb::Wheel}) {
        // Built from the same sample as the script's line, so the recorder must give back the same
        // name and the same spelling of the numbers, such as "0.5 -0.25" for the stick.
        const std::string line = scenarioLine(verb, samples.at(std::string(scenarioCommand(verb).word)));
        EXPECT_NE(recorded.find(line + "\n"), std::string::npos) << line << " missing from\n" << recorded;
    }
    EXPECT_EQ(parseScenario(recorded).errorLine, 0) << recorded;
}

// Rows of a list whose buttons share a name: the recorder names each by its row, the runner finds it so.
TEST(ScenarioNames, AButtonSharedByRowsIsNamedThroughItsRow) {
    Engine engine;
    installUi(engine);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    std::vector<int> clicks(3, 0);
    std::vector<GameObject*> buttons;
    for (int i = 0; i < 3; ++i) {
        GameObject& row = engine.createObject("row " + std::to_string(i), &canvas);
        // Rows 150 high and 200 apart do not overlap, so a click in the middle of one button
        // cannot land on another row's.
        row.addComponent<RectTransform>().place({0, 0}, {0, 0}, {0, float(i) * 200}, {400, 150});
        GameObject& go = engine.createObject("go", &row);
        go.addComponent<RectTransform>().stretch();
        // `i` is captured by value because it changes with the loop, while `clicks` is shared by
        // reference and must outlive the buttons' use.
        go.addComponent<Button>().onClick.addListener([&clicks, i] { ++clicks[std::size_t(i)]; });
        buttons.push_back(&go);
    }
    // The first button keeps the short name, since a plain search for "go" finds it; a later one
    // needs its row in front to be told apart.
    EXPECT_EQ(scenarioNameOf(engine, *buttons[0]), "go");
    EXPECT_EQ(scenarioNameOf(engine, *buttons[2]), "row 2/go");
    EXPECT_EQ(scenarioNameOf(engine, canvas), "Canvas");
    EXPECT_EQ(findScenarioObject(engine, "row 1/go"), buttons[1]);
    EXPECT_EQ(findScenarioObject(engine, "row 1/nothing"), nullptr);
    // An inactive button is not found even by its full path, so a script cannot click what the
    // player could not.
    buttons[1]->setActive(false);
    EXPECT_EQ(findScenarioObject(engine, "row 1/go"), nullptr);
    buttons[1]->setActive(true);

    ScenarioRunner runner(engine);
    std::string error;
    ASSERT_EQ(runner.run("click \"row 1/go\"\nclick go\n", error), 0) << error;
    // The quoted path reached the second row and the bare name the first. The quotes are needed
    // because the row's name contains a space.
    EXPECT_EQ(clicks, (std::vector<int>{1, 1, 0}));
}

// The mouse wheel over a list: the runner turns it, the recorder writes the turn down.
TEST(Runner, AWheelTurnScrollsTheListUnderThePointerAndIsRecorded) {
    Engine engine;
    installUi(engine);
    // At the canvas's reference size one unit is one pixel, so the list covers x 0 to 800 and y 0
    // to 400: the pointer at 400, 200 is in its middle and the one at 1500, 900 outside.
    engine.setScreenSize(1920, 1080);
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& viewObject = engine.createObject("list", &canvas);
    viewObject.addComponent<RectTransform>().place({0, 0}, {0, 0}, {0, 0}, {800, 400});
    ScrollView& view = viewObject.addComponent<ScrollView>();
    GameObject& content = engine.createObject("content", &viewObject);
    // Content 1000 high in a view of 400 leaves 600 to scroll; two wheel steps must fit in that
    // for the offset checked below to hold.
    content.addComponent<RectTransform>().sizeDelta = {0, 1000};
    view.content = content;
    Recorder& recorder = engine.addSystem<Recorder>(engine, "");

    ScenarioRunner runner(engine);
    std::string error;
    ASSERT_EQ(runner.run("frames 1\nwheel 400 200 -2\nwheel 1500 900 -1\n", error), 0) << error;
    // Negative turns move the list onwards, so -2 turns give a positive offset of two steps.
    EXPECT_FLOAT_EQ(view.offset(), 2 * view.wheelStep);  // the second turn was beside the list
    EXPECT_NE(recorder.script().find("wheel 400 200 -2"), std::string::npos) << recorder.script();
    EXPECT_NE(runner.run("wheel 1 2 lots\n", error), 0);
    EXPECT_EQ(error, "line 1: a wheel turn is a pixel position and a number of turns, not '1 2 lots'");
}

TEST(Runner, NamesTheLineAndTheReasonOfAFailure) {
    Session s;
    // One runner serves all the cases, so a script that fails must leave it able to run the next.
    ScenarioRunner runner(s.engine);
    struct Case {
        const char* script;
        const char* reason;
    } cases[] = {
        {"frames 1\nclick nobody\n", "line 2: no active object named 'nobody'"},
        {"slider dropButton 3\n", "line 1: 'dropButton' is no slider"},
        {"slider massSlider lots\n", "line 1: 'lots' is not a number"},
        {"toggle massSlider on\n", "line 1: 'massSlider' is no toggle"},
        {"frames -3\n", "line 1: '-3' is not a count of frames"},
        {"set Nobody.field 3\n", "line 1: no cross-scene static named 'Nobody.field'"},
        {"set SceneLoader.levelToLoad seven\n", "line 1: 'seven' is no value for SceneLoader.levelToLoad"},
        // Values the game cannot hold: a weapon outside the table, a mass that is no positive number.
        {"set Weapon.selectedWeapon 13\n", "line 1: '13' is no value for Weapon.selectedWeapon"},
        {"set Weapon.selectedWeapon -1\n", "line 1: '-1' is no value for Weapon.selectedWeapon"},
        {"set Settings.targetMass nan\n", "line 1: 'nan' is no value for Settings.targetMass"},
        {"set Settings.targetMass inf\n", "line 1: 'inf' is no value for Settings.targetMass"},
        {"set Settings.targetMass 0\n", "line 1: '0' is no value for Settings.targetMass"},
        {"set FireSettings.burnStep -nan\n", "line 1: '-nan' is no value for FireSettings.burnStep"},
        {"scene Nowhere\n", "line 1: no scene named 'Nowhere'"},
        {"screenshot x.png\n", "line 1: screenshots need a window (not with --headless)"},
    };
    for (const Case& c : cases) {
        std::string error;
        // A script that stops at a bad line returns 2, whether the object, the value or the scene
        // is at fault; 0 means that it ran to its end.
        EXPECT_EQ(runner.run(c.script, error), 2) << c.script;
        EXPECT_EQ(error, c.reason);
    }
    std::string error;
    // The accepting side of the limits above: weapon 12 is taken where 13 was refused, and a
    // positive, finite mass passes. Both values stay set after the test until the statics are
    // reset.
    EXPECT_EQ(runner.run("set Weapon.selectedWeapon 12\nset Settings.targetMass 2.5\n", error), 0) << error;
}

}  // namespace
}  // namespace rubble
