// Cost of reading and writing a 600-piece level file, against the bare work of the same load and save,
// interleaved round by round. A load is the level reader placing every piece (clones with bodies, colliders
// and materials) and the frame that follows (the pieces start, their Bullet bodies are made, one fixed step);
// the bare load reads the same lines with std::from_chars into plain structs, makes the same bodies (same
// shapes, masses, friction) in a Bullet world with our solver settings and takes the same step. A save is the
// level writer; the bare save writes the same numbers with std::to_chars into one buffer and makes the same
// durable write (temporary file, fsync, rename, folder fsync).
#include <btBulletDynamicsCommon.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchUtil.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SolverSettings.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Services.h"
#include "game/Game.h"
#include "game/Scripts/LevelEditor/LevelFileFormat.h"
#include "game/Scripts/LevelEditor/LoadLevelFromTXT.h"
#include "game/Scripts/LevelEditor/PieceMaterial.h"
#include "game/Scripts/LevelEditor/SaveLevelToTXT.h"
#include "game/templates/PieceCatalogue.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kPieces = 600;
constexpr int kRounds = 60;

void removePieces(Engine& engine) {
    for (GameObject* p : engine.findGameObjectsWithTag("element")) engine.destroyImmediate(*p);
}

// The parts of a load and a save on their own: reading the lines, making the text, the durable write.
struct Phases {
    std::vector<double> parseMs, textMs, diskMs;
};

void timePhases(const std::string& text, const std::filesystem::path& file, Phases& out) {
    const NumberFormat& format = NumberFormat::current();
    auto readAll = [&](std::vector<LevelLine>* keep) {
        std::string_view rest = text, lineText;
        LevelLine line;
        std::size_t pieces = 0;
        while (levelfile::nextLine(rest, lineText))
            if (levelfile::parseLine(lineText, format, line) == levelfile::ParseResult::Piece) {
                ++pieces;
                if (keep) keep->push_back(line);
            }
        return pieces;
    };
    auto t0 = Clock::now();
    const std::size_t pieces = readAll(nullptr);
    out.parseMs.push_back(elapsedMs(t0));
    std::vector<LevelLine> lines;
    readAll(&lines);
    if (pieces != lines.size()) std::abort();

    t0 = Clock::now();
    std::string written;
    written.reserve(text.size());
    for (const LevelLine& l : lines) levelfile::appendLine(written, l, format);
    out.textMs.push_back(elapsedMs(t0));

    t0 = Clock::now();
    writeFileAtomically(file, written);
    out.diskMs.push_back(elapsedMs(t0));
}

// ---- the bare work --------------------------------------------------------------------------------------

// A level line as plain values: names in fixed buffers, the nine numbers in a row.
struct BareLine {
    char name[32];
    char material[16];
    float number[9];
};

// The body a piece gets, as read off our loaded pieces: a box (full size) or a ball (size.x = diameter).
struct BareShape {
    Vec3 size;
    bool ball;
    float mass, friction, bounciness;
};

void copyName(char (&to)[32], std::string_view from) {
    const std::size_t n = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}
void copyName(char (&to)[16], std::string_view from) {
    const std::size_t n = std::min(from.size(), sizeof to - 1);
    std::memcpy(to, from.data(), n);
    to[n] = 0;
}

// Splits every line at "//" and reads fields 1 to 9 with std::from_chars.
std::size_t bareParse(std::string_view text, std::vector<BareLine>& out) {
    out.clear();
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        BareLine l;
        std::size_t field = 0;
        bool ok = true;
        while (ok && field < 11) {
            const std::size_t sep = line.find("//");
            const std::string_view f = line.substr(0, sep);
            if (field == 0)
                copyName(l.name, f);
            else if (field == 10)
                copyName(l.material, f);
            else
                ok = std::from_chars(f.data(), f.data() + f.size(), l.number[field - 1]).ec == std::errc();
            ++field;
            if (sep == std::string_view::npos) break;
            line.remove_prefix(sep + 2);
        }
        if (ok && field == 11) out.push_back(l);
    }
    return out.size();
}

// A Bullet world alone with our solver settings, holding the level's bodies.
class BareLevel {
  public:
    BareLevel() {
        world_.setGravity(btVector3(0, -9.81f, 0));
        broadphase_.m_deferedcollide = true;  // as our world sets it
        solver_settings::apply(world_);
    }
    ~BareLevel() {
        for (auto& b : bodies_) world_.removeRigidBody(b.get());
    }
    void add(const BareLine& l, const BareShape& s) {
        btCollisionShape* shape = s.ball
                                      ? static_cast<btCollisionShape*>(new btSphereShape(s.size.x / 2))
                                      : new btBoxShape(btVector3(s.size.x / 2, s.size.y / 2, s.size.z / 2));
        shapes_.emplace_back(shape);
        btVector3 inertia(0, 0, 0);
        if (s.mass > 0) shape->calculateLocalInertia(s.mass, inertia);
        const Quat q = fromEuler(l.number[3], l.number[4], l.number[5]);
        btRigidBody::btRigidBodyConstructionInfo info(s.mass, nullptr, shape, inertia);
        info.m_startWorldTransform =
            btTransform(btQuaternion(q.x, q.y, q.z, q.w), btVector3(l.number[0], l.number[1], l.number[2]));
        info.m_friction = s.friction;
        info.m_restitution = s.bounciness;
        bodies_.push_back(std::make_unique<btRigidBody>(info));
        world_.addRigidBody(bodies_.back().get());
        joined_ = true;
    }
    void step() {
        solver_settings::step(world_, solver_, Time::kFixedDeltaTime, joined_);
        joined_ = false;
    }
    std::size_t bodies() const { return bodies_.size(); }

  private:
    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    IslandSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    bool joined_ = false;
    std::vector<std::unique_ptr<btCollisionShape>> shapes_;
    std::vector<std::unique_ptr<btRigidBody>> bodies_;
};

// The same numbers and names into one buffer with std::to_chars, then the durable write by hand.
bool bareSave(const std::vector<BareLine>& lines, const std::filesystem::path& file, std::string& buffer) {
    buffer.clear();
    buffer.reserve(lines.size() * 96);
    char number[32];
    for (const BareLine& l : lines) {
        buffer += l.name;
        for (float v : l.number) {
            buffer += "//";
            buffer.append(number, std::to_chars(number, number + sizeof number, v).ptr);
        }
        buffer += "//";
        buffer += l.material;
        buffer += '\n';
    }
    const std::string temp = file.string() + ".bare-tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    bool ok = ::write(fd, buffer.data(), buffer.size()) == ssize_t(buffer.size()) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && dir >= 0 && ::fsync(dir) == 0;
    if (dir >= 0) ::close(dir);
    return ok;
}

// The bodies of our loaded pieces, in the order of the level's lines (the reader places them in order).
std::vector<BareShape> shapesOf(Engine& engine) {
    std::vector<BareShape> out;
    for (GameObject* p : engine.findGameObjectsWithTag("element")) {
        BareShape s{{1, 1, 1}, false, 1, 0.6f, 0};
        const Vec3 scale = glm::abs(p->transform().lossyScale());
        if (auto* sphere = p->getComponent<SphereCollider>()) {
            s.ball = true;
            s.size = Vec3(2 * sphere->radius() * scale.x);
            s.friction = sphere->friction();
            s.bounciness = sphere->bounciness();
        } else if (auto* box = p->getComponent<BoxCollider>()) {
            s.size = box->size() * scale;
            s.friction = box->friction();
            s.bounciness = box->bounciness();
        }
        if (auto* body = p->getComponent<Rigidbody>()) s.mass = body->mass();
        out.push_back(s);
    }
    return out;
}

}  // namespace

int main() {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-bench-levelfile-" + std::to_string(::getpid()));
    {
        Engine engine;
        installGame(engine, folder / "prefs.json", folder / "data");
        GameObject& io = engine.createObject("LevelIO");
        auto& writer = io.addComponent<SaveLevelToTXT>();
        auto& reader = io.addComponent<LoadLevelFromTXT>();

        // A level as the editor builds it: every kind of piece and material, turned every way.
        std::mt19937 random(3);
        auto uniform = [&](float lo, float hi) {
            return std::uniform_real_distribution<float>(lo, hi)(random);
        };
        for (int i = 0; i < kPieces; ++i) {
            const PieceShape& shape = kPieceShapes[i % std::size(kPieceShapes)];
            GameObject& p = engine.instantiate(
                *engine.resources().loadTemplate(std::string("CubesPrefabs/") + shape.name),
                {uniform(-35, 35), uniform(0, 60), uniform(-35, 35)},
                fromEuler(uniform(0, 360), uniform(0, 360), uniform(0, 360)));
            applyPieceMaterial(p, engine.resources().load<Material>(std::string("CubesMaterials/") +
                                                                    kPieceMaterialNames[i % 8]));
        }
        if (!writer.saveLevel("bench")) return 1;
        removePieces(engine);

        const std::string text = *Services::of(engine).data().readText("bench");
        // The bodies the bare world makes: those of our pieces once loaded, line for line.
        if (!reader.loadLevel("bench")) return 1;
        const std::vector<BareShape> shapes = shapesOf(engine);
        removePieces(engine);
        engine.frame(Time::kFixedDeltaTime);

        Phases phases;
        std::vector<double> readMs, firstFrameMs, loadMs, saveMs;
        std::vector<double> bareParseMs, bareBodiesMs, bareStepMs, bareLoadMs, bareSaveMs;
        std::vector<BareLine> bareLines, savedLines;
        bareParse(text, savedLines);  // what the bare save writes
        std::string bareBuffer;
        const std::filesystem::path bareFile = folder / "data" / "bare";
        for (int round = 0; round < kRounds; ++round) {
            // Ours: the reader, then the frame after a load as in a scene: the pieces start, their Bullet
            // bodies are made, and the world takes its first fixed step with them.
            engine.log().clear();
            auto t0 = Clock::now();
            bool loaded = reader.loadLevel("bench");
            readMs.push_back(elapsedMs(t0));
            auto t1 = Clock::now();
            engine.frame(Time::kFixedDeltaTime);
            firstFrameMs.push_back(elapsedMs(t1));
            loadMs.push_back(elapsedMs(t0));
            // The two saves side by side, in turns which goes first: a durable write's time swings with
            // what the rest of the machine does to the disk.
            bool saved = false, bareSaved = false;
            for (int turn = 0; turn < 2; ++turn) {
                t0 = Clock::now();
                if ((turn == 0) == (round % 2 == 0)) {
                    saved = writer.saveLevel("bench");
                    saveMs.push_back(elapsedMs(t0));
                } else {
                    bareSaved = bareSave(savedLines, bareFile, bareBuffer);
                    bareSaveMs.push_back(elapsedMs(t0));
                }
            }
            if (!bareSaved) {
                std::fprintf(stderr, "the bare save failed\n");
                return 1;
            }
            if (!loaded || !saved || engine.countWithTag("element") != std::size_t(kPieces)) {
                std::fprintf(stderr, "round %d went wrong\n", round);
                return 1;
            }
            removePieces(engine);
            engine.frame(Time::kFixedDeltaTime);  // the removed pieces leave the world outside the timing

            // Bare, right after: the same lines, the same bodies, the same step.
            {
                BareLevel bare;  // made outside the timing, as our world is there before a load
                t0 = Clock::now();
                if (bareParse(text, bareLines) != shapes.size()) {
                    std::fprintf(stderr, "the bare reader read %zu lines\n", bareLines.size());
                    return 1;
                }
                bareParseMs.push_back(elapsedMs(t0));
                if (round == 0)  // line for line the same pieces as ours
                    for (std::size_t i = 0; i < shapes.size(); ++i)
                        if (shapes[i].ball != (std::strstr(bareLines[i].name, "Ball") != nullptr))
                            std::abort();
                t1 = Clock::now();
                for (std::size_t i = 0; i < bareLines.size(); ++i) bare.add(bareLines[i], shapes[i]);
                bareBodiesMs.push_back(elapsedMs(t1));
                t1 = Clock::now();
                bare.step();
                bareStepMs.push_back(elapsedMs(t1));
                bareLoadMs.push_back(elapsedMs(t0));
            }
            timePhases(text, folder / "data" / "phases", phases);
        }
        std::printf(
            "pieces=%d rounds=%d read_ms=%.3f first_frame_ms=%.3f parse_ms=%.3f text_ms=%.3f disk_ms=%.3f "
            "bare_parse_ms=%.3f bare_bodies_ms=%.3f bare_step_ms=%.3f load_p90_ms=%.3f bare_load_p90_ms=%.3f "
            "save_p90_ms=%.3f bare_save_p90_ms=%.3f\n",
            kPieces, kRounds, median(readMs), median(firstFrameMs), median(phases.parseMs),
            median(phases.textMs), median(phases.diskMs), median(bareParseMs), median(bareBodiesMs),
            median(bareStepMs), percentile(loadMs, 0.9), percentile(bareLoadMs, 0.9), percentile(saveMs, 0.9),
            percentile(bareSaveMs, 0.9));
        // A ratio is the median of the rounds' own ratios: each round's two sides ran moments apart.
        auto pairedRatio = [](const std::vector<double>& ours, const std::vector<double>& bare) {
            std::vector<double> r;
            for (std::size_t i = 0; i < ours.size(); ++i) r.push_back(ours[i] / bare[i]);
            return median(r);
        };
        std::printf(
            "load_ms=%.3f bare_load_ms=%.3f load_ratio=%.3f save_ms=%.3f bare_save_ms=%.3f "
            "save_ratio=%.3f\n",
            median(loadMs), median(bareLoadMs), pairedRatio(loadMs, bareLoadMs), median(saveMs),
            median(bareSaveMs), pairedRatio(saveMs, bareSaveMs));
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return 0;
}
