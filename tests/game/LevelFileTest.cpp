// The level writer and reader: the file format's edge cases, locales, the editor's kinematic rule, a
// 600-piece round trip, files of any size read whole, and a save that fails without harming the file that was
// there.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/AtomicFile.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/templates/PieceCatalogue.h"
#include "tests/game/GameFixture.h"

namespace rubble {
namespace {

using levelfile::eulerDegreesOf;
using testing::GameFixture;

// The exact log lines of a load and of a save. The first of each pair comes at the start and the
// second at the end, so a log holding kLoading without kLoaded means that the load stopped on the
// way.
constexpr const char* kLoading = "Chargement en cours";
constexpr const char* kLoaded = "Chargement du niveau terminé !";
constexpr const char* kExporting = "Exportation en cours";
constexpr const char* kExported = "Exportation des éléments terminée !";

// Puts the writer and the reader on one object, "LevelIO", which lacks the "element" tag and so is
// never saved as a piece. The tests place pieces or write a file, run one of the two components,
// then look at the tagged pieces, the saved bytes and the log.
class LevelFile : public GameFixture {
  public:
    LevelFile() {
        GameObject& io = engine.createObject("LevelIO");
        writer = &io.addComponent<SaveLevelToTXT>();
        reader = &io.addComponent<LoadLevelFromTXT>();
    }
    // The current number format is shared by the whole process. Resetting it here also works when
    // an ASSERT has left a test early, so the decimal comma of one test can't reach the next.
    ~LevelFile() override { NumberFormat::resetCurrent(); }

    std::vector<GameObject*> pieces() const { return engine.findGameObjectsWithTag("element"); }
    std::shared_ptr<Material> material(const std::string& name) {
        return engine.resources().load<Material>("CubesMaterials/" + name);
    }
    // The template is dereferenced unchecked, so `piece` must name an existing one. The new
    // object's name gets "(Clone)" added, which is why saved lines start with "h_Cube(Clone)" and
    // the like.
    GameObject& place(const std::string& piece, Vec3 position, Quat rotation = identityQuat()) {
        return engine.instantiate(*engine.resources().loadTemplate("CubesPrefabs/" + piece), position,
                                  rotation);
    }
    // An object without a renderer or a material gives an empty name, so a comparison fails with a
    // message instead of crashing.
    static std::string materialOf(const GameObject& o) {
        auto* r = o.getComponent<MeshRenderer>();
        return r && r->sharedMaterial() ? r->sharedMaterial()->name : "";
    }
    // Removes every piece at once, so that what a load brings is all there is.
    void clearPieces() {
        // pieces() returns a separate list, so destroying while walking it is fine. The container
        // alone would not do, since pieces made by place() are not put under "Level".
        for (GameObject* p : pieces()) engine.destroyImmediate(*p);
        if (GameObject* level = engine.find("Level")) engine.destroyImmediate(*level);
    }

    SaveLevelToTXT* writer = nullptr;
    LoadLevelFromTXT* reader = nullptr;
};

// An empty scene is a valid save: it returns true and leaves a file of 0 bytes rather than no
// file.
TEST_F(LevelFile, AnEmptySceneSavesAnEmptyFileAfterTheThreeLogLines) {
    ASSERT_TRUE(writer->saveLevel("empty"));
    EXPECT_TRUE(std::filesystem::exists(dataPath() / "empty"));
    EXPECT_EQ(std::filesystem::file_size(dataPath() / "empty"), 0u);
    const auto& lines = engine.log().lines();
    // Must stop the test when it fails: the sizes are unsigned, and with fewer than three lines
    // the subtractions below would wrap round to a huge index.
    ASSERT_GE(lines.size(), 3u);
    // Counted from the end, so lines logged before the save don't matter.
    EXPECT_EQ(lines[lines.size() - 3].text, "Chemin du dossier persistant : " + dataPath().string());
    EXPECT_EQ(lines[lines.size() - 2].text, kExporting);
    EXPECT_EQ(lines[lines.size() - 1].text, kExported);
}

TEST_F(LevelFile, EmptyAndPlaceholderFilesLoadNoPieceButMakeTheContainer) {
    for (const char* content : {"", "File content", "File content\n", "\n\r\n"}) {
        SCOPED_TRACE(::testing::PrintToString(content));
        writeDataFile("blank", content);
        // Without this, the lines of the round before would satisfy the two log checks below.
        engine.log().clear();
        EXPECT_TRUE(reader->loadLevel("blank"));
        EXPECT_TRUE(pieces().empty());
        EXPECT_NE(engine.find("Level"), nullptr);
        EXPECT_TRUE(engine.log().contains(kLoading));
        EXPECT_TRUE(engine.log().contains(kLoaded));
    }
}

TEST_F(LevelFile, EachKindOfLineLoadsAsTheFormatSays) {
    struct Case {
        const char* line;
        const char* expectTemplate;  // null: no piece
        const char* expectMaterial;
    };
    // Eleven fields make a line: name, three of position, three of angles, three of scale,
    // material. The first row has ten and is dropped, while the second only adds a closing "//",
    // whose empty eleventh field is enough and gives a_Wood. An unknown material also falls back
    // to a_Wood, but an unknown piece places nothing. "(Clone)" may be absent or repeated, and
    // numbers may have blanks around them, a plus sign or an exponent.
    const Case cases[] = {
        {"a_Rectangle(Clone)//1//1.5//2//0//0//0//1//3//1", nullptr, ""},  // 10 fields
        {"a_Rectangle(Clone)//1//1.5//2//0//0//0//1//3//1//", "a_Rectangle", "a_Wood"},
        {"a_Rectangle(Clone)//1//1.5//2//0//0//0//1//3//1//d_Ice//extra", "a_Rectangle", "d_Ice"},
        {"a_Rectangle//1//1.5//2//0//0//0//1//3//1//g_Gold", "a_Rectangle", "g_Gold"},
        {"a_Rectangle(Clone)(Clone)//1//1.5//2//0//0//0//1//3//1//e_Metal", "a_Rectangle", "e_Metal"},
        {"z_Teapot(Clone)//1//1.5//2//0//0//0//1//3//1//a_Wood", nullptr, ""},
        {"h_Cube(Clone)//1//0.5//2//0//0//0//1//1//1//z_Unobtainium", "h_Cube", "a_Wood"},
        {"e_Ball(Clone)// 1 //0.5//+2//0//0//0//1//1//1e0//f_Rubber", "e_Ball", "f_Rubber"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        clearPieces();
        writeDataFile("one", std::string(c.line) + "\n");
        // True even for the rows that place nothing: a short line or an unknown piece is skipped
        // without failing the load. A field that is not a number does fail it.
        ASSERT_TRUE(reader->loadLevel("one"));
        auto loaded = pieces();
        if (!c.expectTemplate) {
            EXPECT_TRUE(loaded.empty());
            continue;
        }
        ASSERT_EQ(loaded.size(), 1u);
        GameObject& p = *loaded[0];
        EXPECT_EQ(p.name(), std::string(c.expectTemplate) + "(Clone)");
        EXPECT_EQ(p.parent(), engine.find("Level"));
        // The rows use two heights, 1.5 and 0.5, so y is compared with itself and only x = 1 and z
        // = 2 are checked.
        EXPECT_EQ(p.transform().position(), Vec3(1, p.transform().position().y, 2));
        auto* renderer = p.getComponent<MeshRenderer>();
        EXPECT_EQ(renderer->sharedMaterial(), material(c.expectMaterial));  // the catalogue's own, not a copy
        // Friction belongs to the material but acts through the collider, so changing the renderer
        // alone is not enough.
        EXPECT_EQ(p.getComponent<Collider>()->friction(), material(c.expectMaterial)->friction);
    }
}

// Also with lines longer than the reader's search block of 256 characters (a twelfth field is ignored).
TEST_F(LevelFile, LinesMayEndWithLineFeedCarriageReturnOrBoth) {
    const std::string shortLine = "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//a_Wood";
    for (const std::string& line : {shortLine, shortLine + "//" + std::string(300, 'x')})
        for (const char* end : {"\n", "\r\n", "\r"}) {
            SCOPED_TRACE(::testing::PrintToString(end) + " after " + std::to_string(line.size()));
            clearPieces();
            writeDataFile("ends", line + end + line + end + line);  // the last line has no end, but is whole
            ASSERT_TRUE(reader->loadLevel("ends"));
            // If a lone "\r" did not end a line, the three copies would run together into one long
            // line and place 1 piece instead of 3.
            EXPECT_EQ(pieces().size(), 3u);
        }
}

TEST_F(LevelFile, ANonNumberEndsTheLoadAtItsLineAndKeepsWhatCameBefore) {
    const std::string good = "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//\n";
    // In turn: a number with a letter behind it, a word as an angle, a word as a scale, an empty
    // tenth field, and an unknown piece with NaN as an angle. The fourth still has eleven fields,
    // so it is a bad number and not a short line. The last shows that a bad number stops the load
    // even where the piece would have been skipped anyway.
    for (const char* bad :
         {"h_Cube(Clone)//1x//0.5//0//0//0//0//1//1//1//", "h_Cube(Clone)//0//0.5//0//0//abc//0//1//1//1//",
          "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//one//", "h_Cube(Clone)//0//0.5//0//0//0//0//1//1////",
          "z_Unknown//0//0.5//0//0//0//NaN//1//1//1//"}) {
        SCOPED_TRACE(bad);
        clearPieces();
        engine.log().clear();
        // The bad line is the third. The two before it stay placed, and the good one after it is
        // never reached, hence 2 pieces and not 3.
        writeDataFile("broken", good + good + bad + "\n" + good);
        EXPECT_FALSE(reader->loadLevel("broken"));
        EXPECT_EQ(pieces().size(), 2u);
        EXPECT_TRUE(engine.log().contains(kLoading));
        EXPECT_FALSE(engine.log().contains(kLoaded));
        ASSERT_FALSE(engine.log().lines().empty());
        EXPECT_EQ(engine.log().lines().back().level, LogLevel::Error);
        // The error counts lines from one, as a text editor does.
        EXPECT_NE(engine.log().lines().back().text.find("line 3"), std::string::npos);
    }
}

// Whatever a file holds, the reader says what it left out and why, and the player gets a notice.
TEST_F(LevelFile, EveryLineLeftOutIsCountedWithItsReason) {
    const std::string good = "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//\n";
    // Each character is followed by a NUL, so the two slashes of a separator never stand side by
    // side. No line is split into eleven fields, and all are counted as short.
    const std::string utf16 = [&] {
        std::string out;
        // The braces build a string of two characters. With parentheses the same arguments would
        // mean a count and a fill character.
        for (char c : good) out += std::string{c, '\0'};
        return out;
    }();
    // One file and the report expected for it. `placed` includes pieces whose material was
    // unknown, since they stand with the fallback material. The other counts, apart from
    // unknownMaterials, are lines that gave no piece.
    struct Case {
        std::string name, content;
        std::size_t placed, shortLines, unknownPieces, unknownMaterials, badNumbers, notReached;
        const char* notice;
    };
    // The notice adds up the lines lost for different reasons: in "bad number", 1 bad line and 2
    // not reached make "3 lines could not be read". Materials are told separately, as in "unknown
    // names", where the teapot is a lost line and z_Foam a missing material on a placed cube.
    // Blank lines and the placeholder count as nothing, yet a file of blank lines alone gets its
    // own notice. The random bytes are given with their length, because a NUL inside would
    // otherwise end the string early.
    const Case cases[] = {
        {"clean", good + good, 2, 0, 0, 0, 0, 0, ""},
        {"placeholder and blank lines", "File content\n" + good + "\n\n" + good, 2, 0, 0, 0, 0, 0, ""},
        {"random bytes", std::string("\x8f\x01\xfe//\x00zz\n\xff\xff", 12), 0, 2, 0, 0, 0, 0,
         "2 lines could not be read"},
        {"UTF-16", utf16 + utf16, 0, 3, 0, 0, 0, 0, "3 lines could not be read"},  // a NUL after the last LF
        {"carriage returns", std::string(50, '\r'), 0, 0, 0, 0, 0, 0,
         "The level file holds only empty lines"},
        {"short line", good + "h_Cube(Clone)//0//0.5\n" + good, 2, 1, 0, 0, 0, 0, "1 line could not be read"},
        {"unknown names",
         good + "z_Teapot//0//0.5//0//0//0//0//1//1//1//\nh_Cube//0//0.5//0//0//0//0//1//1//1//z_Foam\n", 2,
         0, 1, 1, 0, 0, "1 line could not be read; 1 material was not found"},
        {"bad number", good + "h_Cube//x//0.5//0//0//0//0//1//1//1//\n" + good + good, 1, 0, 0, 0, 1, 2,
         "3 lines could not be read"},
        // A last line without a line end reads like any other, as far as its fields go.
        {"last line cut in its material", good + "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//b_Sto", 2, 0, 0,
         1, 0, 0, "1 material was not found"},
        {"last line without an end, no material", good + "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//", 2, 0,
         0, 0, 0, 0, ""},
        {"last line without an end", good + "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//b_Stone", 2, 0, 0, 0,
         0, 0, ""},
        {"last line cut before its material", good + "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1", 1, 1, 0, 0,
         0, 0, "1 line could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearPieces();
        engine.log().clear();
        writeDataFile("level", c.content);
        // The result is left unused because it differs between rows: a bad number gives false. The
        // report is filled in either way.
        reader->loadLevel("level");
        const LevelReadReport& r = reader->lastReport();
        EXPECT_EQ(pieces().size(), c.placed);
        EXPECT_EQ(r.placed, c.placed);
        EXPECT_EQ(r.shortLines, c.shortLines);
        EXPECT_EQ(r.unknownPieces, c.unknownPieces);
        EXPECT_EQ(r.unknownMaterials, c.unknownMaterials);
        EXPECT_EQ(r.badNumbers, c.badNumbers);
        EXPECT_EQ(r.notReached, c.notReached);
        EXPECT_EQ(r.notice(), c.notice);
        // A summary in the log whenever the player gets a notice.
        EXPECT_EQ(engine.log().count(LogLevel::Warning), std::string(c.notice).empty() ? 0u : 1u);
    }
}

// However a built-in level's text is cut short, the reader places every whole line and reads the cut last
// line like any other: placed when its 11 fields are there, counted and shown to the player when not.
TEST_F(LevelFile, ATruncatedLevelReadsEveryLineItHolds) {
    // Binary mode keeps the bytes as they are, so that a cut position means the same on each
    // platform.
    std::ifstream in(std::string(RUBBLE_RESOURCE_DIR) + "/levels/Level1.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as the
    // declaration of a function.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that didn't open gives an empty string and stops here. The length also makes each cut
    // below, the last being at 995, a real shortening.
    ASSERT_GT(whole.size(), 1000u);
    // Steps of 7 bytes move the cut through names, separators, numbers and line ends without
    // trying all positions.
    for (std::size_t cut = 1; cut < 1000; cut += 7) {
        const std::string part = whole.substr(0, cut);
        clearPieces();
        writeDataFile("cut", part);
        reader->loadLevel("cut");
        // Equal to the number of pieces only while each line feed in the first 1000 bytes ends a
        // piece's line. A blank line or a comment near the top of Level1.txt would upset the
        // count.
        const std::size_t wholeLines = std::size_t(std::count(part.begin(), part.end(), '\n'));
        const LevelReadReport& r = reader->lastReport();
        if (part.back() == '\n') {
            EXPECT_EQ(r.placed, wholeLines) << cut;
            continue;
        }
        // With no line feed in the part, rfind gives npos, and adding 1 wraps it to 0, so the
        // whole part is taken as the last line.
        const std::string last = part.substr(part.rfind('\n') + 1);
        const bool elevenFields = levelfile::splitFields(last).count == levelfile::kFieldCount;
        EXPECT_EQ(r.placed, wholeLines + (elevenFields ? 1 : 0)) << cut;
        // The material is the last field, so a cut inside a number always leaves a short line and
        // never a bad number. With eleven fields the notice isn't checked, because a half-written
        // material name may or may not be reported as not found.
        if (!elevenFields) {
            EXPECT_EQ(r.notice(), "1 line could not be read") << cut;
        }
    }
}

// The reader has no limit of its own: a file of 700 or 10,000 pieces is read whole and written back byte
// for byte (the editor's limit is for building).
TEST_F(LevelFile, AFileOfAnySizeIsReadWholeAndSavedBackByteForByte) {
    for (int count : {700, 10000}) {
        SCOPED_TRACE(count);
        std::string text;
        // Each line is spelled as the writer spells it. For i = 0 it is
        // "h_Cube(Clone)//-50//1.5//0.5//0//270//0//1//3//1//b_Stone". The positions are whole
        // numbers or halves, which a float holds exactly, and the material is always named, since
        // an empty one would come back as a_Wood and change the bytes. The order of the pieces
        // must survive too.
        for (int i = 0; i < count; ++i)
            text += std::string(i % 2 ? "a_Rectangle" : "h_Cube") + "(Clone)//" +
                    std::to_string(i % 100 - 50) + "//" + (i % 3 ? "0.5" : "1.5") + "//" +
                    std::to_string(i / 100) + ".5//0//" + (i % 4 ? "0" : "270") + "//0//1//" +
                    (i % 5 ? "1" : "3") + "//1//" + (i % 2 ? "a_Wood" : "b_Stone") + "\n";
        clearPieces();
        writeDataFile("big", text);
        ASSERT_TRUE(reader->loadLevel("big"));
        EXPECT_EQ(pieces().size(), std::size_t(count));
        EXPECT_TRUE(reader->lastReport().clean()) << reader->lastReport().summary();
        ASSERT_TRUE(writer->saveLevel("big again"));
        // Compared inside EXPECT_TRUE, because EXPECT_EQ would print both texts on a failure, up
        // to 10,000 lines each.
        EXPECT_TRUE(readDataFile("big again") == text) << "the saved file differs from the one read";
    }
}

// A missing file and a name that leads out of the data folder both fail before the load begins: no
// container, no kLoading line. The last log line names the refused path.
TEST_F(LevelFile, AFileThatCannotBeReadPlacesNothingAndMakesNoContainer) {
    EXPECT_FALSE(reader->loadLevel("missing"));
    EXPECT_FALSE(reader->loadLevel("../escape"));
    EXPECT_EQ(engine.find("Level"), nullptr);
    EXPECT_FALSE(engine.log().contains(kLoading));
    EXPECT_NE(engine.log().lines().back().text.find("escape"), std::string::npos);
}

TEST_F(LevelFile, AnglesAreNormalisedOnceNearAFullTurn) {
    // A negative angle gains 360 unless it is a hair below zero: -0.001 stays, -0.0058 becomes
    // 359.9942. Just under a full turn 360 is taken off, so 359.995 becomes about -0.005. The
    // raised 359.9942 is not lowered again. That expected value is written as a subtraction
    // because floats near 360 are coarse, and a plain -0.005f would be too far off for
    // EXPECT_FLOAT_EQ.
    const std::pair<float, float> cases[] = {{-90, 270},
                                             {-0.001f, -0.001f},
                                             {360, 0},
                                             {-0.0058f, 359.9942f},
                                             {359.995f, 359.995f - 360},
                                             {180, 180},
                                             {0, 0}};
    for (auto [in, out] : cases) EXPECT_FLOAT_EQ(levelfile::normalizeAngle(in), out) << in;
}

TEST_F(LevelFile, TheWorkedExampleReadsAndWritesBackTheSame) {
    // With its line end, and as a hand-written file may hold it, without.
    for (const char* end : {"\n", ""}) {
        SCOPED_TRACE(*end ? "with a final line end" : "without a final line end");
        clearPieces();
        writeDataFile("example",
                      std::string("a_Rectangle(Clone)//3//1.5//-2.25//0//270//0//1//3//1//") + end);
        ASSERT_TRUE(reader->loadLevel("example"));
        ASSERT_EQ(pieces().size(), 1u);
        EXPECT_TRUE(reader->lastReport().clean());
        GameObject& p = *pieces().at(0);
        EXPECT_EQ(p.transform().position(), Vec3(3, 1.5f, -2.25f));
        EXPECT_EQ(p.transform().localScale(), Vec3(1, 3, 1));
        // Compared as rotations, since the 270 in the file and the -90 here are the same turn.
        EXPECT_LT(angleBetween(p.transform().rotation(), fromEuler(0, -90, 0)), 1e-3f);
        ASSERT_TRUE(writer->saveLevel("again"));
        // Written back with the yaw as 270, the material by its name and a line end, whether or
        // not the file read had one.
        EXPECT_EQ(readDataFile("again"), "a_Rectangle(Clone)//3//1.5//-2.25//0//270//0//1//3//1//a_Wood\n");
    }
}

// The cut falls at the first blank followed by a parenthesis: "h_Cube(Clone) (2)" gives
// "h_Cube(Clone)" and "h_Cube (1) (4)" gives "h_Cube". "h_Cube(Clone)(3)" has no blank and stays
// whole.
TEST_F(LevelFile, NamesAreCutBeforeTheirFirstBlankParenthesis) {
    place("h_Cube", {0, 0.5f, 0}).setName("h_Cube(Clone) (2)");
    place("h_Cube", {2, 0.5f, 0}).setName("h_Cube (1) (4)");
    place("h_Cube", {4, 0.5f, 0}).setName("h_Cube(Clone)(3)");
    ASSERT_TRUE(writer->saveLevel("names"));
    const std::string text = readDataFile("names");
    // Both are views into `text`, which must stay alive and unchanged while the lines are read.
    // nextLine takes each line off the front of `rest`.
    std::string_view rest = text, line;
    std::vector<std::string> names;
    while (levelfile::nextLine(rest, line)) names.emplace_back(levelfile::splitFields(line).field[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"h_Cube(Clone)", "h_Cube", "h_Cube(Clone)(3)"}));
}

TEST_F(LevelFile, ACommaLocaleWritesAndReadsDecimalCommas) {
    auto de = NumberFormat::forLocale("de_DE.UTF-8");
    ASSERT_TRUE(de) << "the de_DE.UTF-8 locale is not installed";
    NumberFormat::setCurrent(*de);
    place("a_Rectangle", {3, 1.5f, -2.25f}, fromEuler(0, 30.5f, 0));
    ASSERT_TRUE(writer->saveLevel("komma"));
    EXPECT_EQ(readDataFile("komma"), "a_Rectangle(Clone)//3//1,5//-2,25//0//30,5//0//1//3//1//a_Wood\n");
    clearPieces();
    ASSERT_TRUE(reader->loadLevel("komma"));
    ASSERT_EQ(pieces().size(), 1u);
    EXPECT_EQ(pieces()[0]->transform().position(), Vec3(3, 1.5f, -2.25f));
    // The same file read with a decimal point stops at its first line.
    NumberFormat::setCurrent(NumberFormat());
    EXPECT_FALSE(reader->loadLevel("komma"));
}

// Builds a scene named "LevelEditor" or another one, each with a ground, and loads a file of pieces into it.
class LevelFileScenes : public LevelFile {
  public:
    // A static function, so that it can be registered as a scene's builder. It uses only the
    // engine it is given.
    static void buildWithReader(Engine& e) {
        GameObject& ground = e.createObject("Ground");
        // One unit thick and centred at -0.5, so its top lies at height 0.
        ground.addComponent<BoxCollider>(Vec3(50, 1, 50)).setCenter({0, -0.5f, 0});
        e.createObject("Reader").addComponent<LoadLevelFromTXT>();
    }
    // Uses the reader built with the scene, not the fixture's own. A failed ASSERT here leaves
    // only this helper, and the calling test goes on.
    void loadInto(const char* scene) {
        engine.scenes().registerScene(scene, buildWithReader);
        ASSERT_TRUE(engine.scenes().loadSceneImmediately(scene));
        writeDataFile(
            "floating",
            "h_Cube(Clone)//0//5//0//0//0//0//1//1//1//\ne_Ball(Clone)//3//5//0//0//0//0//1//1//1//\n");
        ASSERT_TRUE(engine.findObjectOfType<LoadLevelFromTXT>()->loadLevel("floating"));
    }
};

TEST_F(LevelFileScenes, InTheEditorPiecesHangStill) {
    loadInto("LevelEditor");
    // Time enough for a free piece to drop well below its starting height of 5.
    seconds(1);
    for (GameObject* p : pieces()) {
        EXPECT_TRUE(p->getComponent<Rigidbody>()->isKinematic());
        EXPECT_FLOAT_EQ(p->transform().position().y, 5);
    }
}

TEST_F(LevelFileScenes, ElsewherePiecesFallAndLandOnTheGround) {
    loadInto("PlayTest");
    seconds(3);
    ASSERT_EQ(pieces().size(), 2u);
    for (GameObject* p : pieces()) {
        EXPECT_FALSE(p->getComponent<Rigidbody>()->isKinematic());
        // The cube is one unit high and the ball one unit across, so both rest with their centres
        // at 0.5. The tolerance leaves room for the contact to settle.
        EXPECT_NEAR(p->transform().position().y, 0.5f, 0.05f);
    }
}

TEST_F(LevelFile, ASixHundredPieceLevelRoundTripsTemplatePoseScaleAndMaterial) {
    // A fixed seed, so a failing piece fails again in the next run.
    std::mt19937 random(7);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    struct Expected {
        std::string name;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        std::string material;
    };
    // Holds the values actually drawn, so the comparison doesn't depend on the order in which a
    // compiler evaluates the random calls.
    std::vector<Expected> expected;
    for (int i = 0; i < 600; ++i) {
        const PieceShape& shape = kPieceShapes[i % std::size(kPieceShapes)];
        Vec3 position{uniform(-35, 35), uniform(0, 100), uniform(-35, 35)};
        // Every seventh piece stands straight up or down, where the Euler decomposition folds roll into yaw.
        Vec3 euler = i % 7 == 0 ? Vec3(i % 2 ? 90 : -90, uniform(-180, 180), uniform(-180, 180))
                                : Vec3(uniform(-180, 180), uniform(-180, 180), uniform(-180, 180));
        GameObject& p = place(shape.name, position, fromEuler(euler));
        Vec3 scale = shape.extent() * uniform(0.5f, 2);
        p.transform().setLocalScale(scale);
        // The shape changes with each piece and the material only after eight, so the same shape
        // meets different materials.
        const char* m = kPieceMaterialNames[(i / 8) % std::size(kPieceMaterialNames)];
        applyPieceMaterial(p, material(m));
        expected.push_back({shape.name, position, fromEuler(euler), scale, m});
    }
    ASSERT_TRUE(writer->saveLevel("big"));
    clearPieces();
    ASSERT_TRUE(reader->loadLevel("big"));
    auto loaded = pieces();
    ASSERT_EQ(loaded.size(), expected.size());
    // Pieces are matched by index, so this also checks that they are saved in the order they were
    // placed and loaded in the order of the lines.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        SCOPED_TRACE(i);
        const Transform& t = loaded[i]->transform();
        EXPECT_EQ(loaded[i]->name(), expected[i].name + "(Clone)");
        for (int k = 0; k < 3; ++k) {
            // The bounds follow the size of the numbers: 1e-4 for positions, which reach 100, and
            // 4e-6 for the much smaller scales.
            EXPECT_NEAR(t.position()[k], expected[i].position[k], 1e-6f * 100);
            EXPECT_NEAR(t.localScale()[k], expected[i].scale[k], 1e-6f * 4);
        }
        // Seven digits give about 1e-4 degree; near a pitch of +-90 the decomposition itself loses up to
        // about 0.02 degree (its pitch comes from an arcsine).
        EXPECT_LT(angleBetween(t.rotation(), expected[i].rotation), 0.05f);
        const float pitch = eulerDegreesOf(expected[i].rotation).x;
        // A pitch of -90 comes out as 270, so both values are tested. More than five degrees from
        // either, the tighter bound of 0.001 applies instead of 0.05.
        if (std::abs(pitch - 90) > 5 && std::abs(pitch - 270) > 5) {
            EXPECT_LT(angleBetween(t.rotation(), expected[i].rotation), 0.001f);
        }
        EXPECT_EQ(materialOf(*loaded[i]), expected[i].material);
    }
}

TEST_F(LevelFile, AFailedSaveKeepsTheOldFileAndSaysSo) {
    const std::string old = "h_Cube(Clone)//0//0.5//0//0//0//0//1//1//1//\n";
    place("a_Rectangle", {0, 1.5f, 0});
    // Fails the save at each step in turn. The old content has to survive them all, even a failure
    // at the last one, the rename.
    for (AtomicWriteStep step : {AtomicWriteStep::Create, AtomicWriteStep::Write, AtomicWriteStep::FileSync,
                                 AtomicWriteStep::Rename}) {
        SCOPED_TRACE(int(step));
        writeDataFile("kept", old);
        engine.log().clear();
        failAtomicWriteStepForTesting(step, 28 /* ENOSPC */);
        // Kept in a variable so that the failure is switched off again before anything else
        // touches a file.
        const bool saved = writer->saveLevel("kept");
        failAtomicWriteStepForTesting(AtomicWriteStep::None);
        EXPECT_FALSE(saved);
        EXPECT_EQ(readDataFile("kept"), old);
        EXPECT_FALSE(engine.log().contains(kExported));
        EXPECT_EQ(engine.log().lines().back().level, LogLevel::Error);
    }
    // Listed after all four failures, so a temporary file left by one of them would show up here.
    EXPECT_EQ(DataFolder(engine.log(), dataPath()).listFiles(),
              std::vector<std::string>{"kept"});  // no leftovers
    // The same call now succeeds and replaces the old text, so it was the failing steps that
    // stopped the saves above.
    EXPECT_TRUE(writer->saveLevel("kept"));
    EXPECT_NE(readDataFile("kept"), old);
}

}  // namespace
}  // namespace rubble
