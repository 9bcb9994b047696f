// Start-up of the game: from process start to the first presented frame of the play scene with the largest
// built-in level, windowed (SDL's offscreen driver) and headless, against a bare program that opens the same
// SDL window and OpenGL context, compiles the same shaders, draws a small triangle with each and presents
// one frame. Both are started as
// processes of their own, round after round in turn; also the peak resident memory of each. The windowed
// game's first frame is the summary line it logs right after presenting its last (here its only) frame;
// headless, which presents nothing, is timed to the end of its one frame's process.
//   bench_startup          runs the comparison (the game is the `rubble` built beside it)
//   bench_startup --bare   the bare program
#include <SDL.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/render/Gl.h"
#include "app/render/ShaderSource.h"
#include "bench/BenchUtil.h"

using namespace rubble;
using namespace rubble::bench;

namespace {

constexpr int kRounds = 7;
constexpr const char* kLevel = "8";  // the largest built-in level: 589 pieces
constexpr const char* kBareMarker = "bare: presented";
constexpr const char* kGameMarker = " frames, ";  // the game's summary line after its last presented frame

// One small triangle drawn with each program, its matrices the identity, so that the driver builds and
// runs every shader as it does for the game's first frame (a driver may compile a program's code only at
// its first draw).
void drawTriangleWithEach(const std::vector<GLuint>& programs) {
    const float corners[] = {-0.1f, -0.1f, 0, 0.1f, -0.1f, 0, 0, 0.1f, 0};
    GLuint vao = 0, vbo = 0;
    glGenVertexArrays(1, &vao);
    glBindVertexArray(vao);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(0);
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (GLuint program : programs) {
        glUseProgram(program);
        GLint count = 0;
        glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
        for (GLint i = 0; i < count; ++i) {
            char name[128];
            GLint size = 0;
            GLenum type = 0;
            glGetActiveUniform(program, GLuint(i), sizeof name, nullptr, &size, &type, name);
            if (type == GL_FLOAT_MAT4)
                glUniformMatrix4fv(glGetUniformLocation(program, name), 1, GL_FALSE, identity);
        }
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
    glFinish();
    glDeleteBuffers(1, &vbo);
    glDeleteVertexArrays(1, &vao);
}

// The bare program: SDL's window and GL context as the game asks for them, every program the renderer
// builds at start-up compiled and linked, a small triangle drawn with each, one frame presented.
int runBare() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "bare: %s\n", SDL_GetError()), 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window =
        SDL_CreateWindow("Rubble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) return std::fprintf(stderr, "bare: %s\n", SDL_GetError()), 1;
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) return std::fprintf(stderr, "bare: %s\n", SDL_GetError()), 1;
    SDL_GL_MakeCurrent(window, context);
    std::vector<GLuint> programs;
    for (const ShaderSourcePair& s : allShaders(GlslDialect::Desktop330)) {
        const GLuint program = glCreateProgram();
        for (auto [type, text] : {std::pair{GLenum(GL_VERTEX_SHADER), &s.vertex},
                                  std::pair{GLenum(GL_FRAGMENT_SHADER), &s.fragment}}) {
            const GLuint shader = glCreateShader(type);
            const char* source = text->c_str();
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            glAttachShader(program, shader);
            glDeleteShader(shader);
        }
        glLinkProgram(program);
        GLint linked = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (!linked) return std::fprintf(stderr, "bare: %s does not link\n", s.name.c_str()), 1;
        programs.push_back(program);
    }
    glClearColor(0.4f, 0.6f, 0.9f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawTriangleWithEach(programs);
    SDL_GL_SwapWindow(window);
    std::printf("%s %zu programs\n", kBareMarker, programs.size());
    std::fflush(stdout);
    for (GLuint p : programs) glDeleteProgram(p);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

struct Run {
    double firstFrameMs = 0;  // until the marker line (or the exit, without one)
    double rssMb = 0;
};

// Starts `argv` with its output and errors on a pipe; the time until a line holding `marker` appears (until
// the process ends when `marker` is null), and its peak resident memory.
Run timeProcess(const std::vector<std::string>& argv, const char* marker, bool windowed) {
    int out[2];
    if (::pipe(out) != 0) std::abort();
    const auto t0 = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(out[1], 2);
        ::close(out[0]);
        ::close(out[1]);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::setenv("SDL_VIDEODRIVER", windowed ? "offscreen" : "dummy", 1);
        std::vector<char*> args;
        for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        _exit(127);
    }
    ::close(out[1]);
    Run run;
    std::string seen;
    bool found = false;
    char buffer[4096];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) {
        if (found || !marker) continue;
        seen.append(buffer, std::size_t(n));
        if (seen.find(marker) != std::string::npos) {
            run.firstFrameMs = elapsedMs(t0);
            found = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    if (!marker) run.firstFrameMs = elapsedMs(t0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || (marker && !found)) {
        std::fprintf(stderr, "startup: %s failed:\n%s\n", argv[0].c_str(), seen.c_str());
        std::exit(1);
    }
    run.rssMb = double(usage.ru_maxrss) / 1024.0;
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--bare") == 0) return runBare();

    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string game = RUBBLE_GAME_BINARY;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rubble-bench-startup-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const std::vector<std::string> ours = {game,
                                           "--level",
                                           kLevel,
                                           "--frames",
                                           "1",
                                           "--data-dir",
                                           (folder / "data").string(),
                                           "--prefs",
                                           (folder / "prefs.json").string()};
    std::vector<std::string> headless = ours;
    headless.push_back("--headless");

    std::vector<double> oursMs, bareMs, headlessMs, oursRss, bareRss, headlessRss;
    for (int round = 0; round < kRounds; ++round) {
        const Run b = timeProcess({self, "--bare"}, kBareMarker, true);
        const Run o = timeProcess(ours, kGameMarker, true);
        const Run h = timeProcess(headless, nullptr, false);
        bareMs.push_back(b.firstFrameMs);
        bareRss.push_back(b.rssMb);
        oursMs.push_back(o.firstFrameMs);
        oursRss.push_back(o.rssMb);
        headlessMs.push_back(h.firstFrameMs);
        headlessRss.push_back(h.rssMb);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);

    std::printf(
        "level=%s rounds=%d headless_ms=%.1f headless_rss_mb=%.1f first_frame_p90_ms=%.1f "
        "bare_first_frame_p90_ms=%.1f\n",
        kLevel, kRounds, median(headlessMs), median(headlessRss), percentile(oursMs, 0.9),
        percentile(bareMs, 0.9));
    const double first = median(oursMs), bareFirst = median(bareMs);
    const double rss = median(oursRss), bareRssMb = median(bareRss);
    std::printf(
        "first_frame_ms=%.1f bare_first_frame_ms=%.1f startup_ratio=%.3f rss_mb=%.1f bare_rss_mb=%.1f "
        "rss_ratio=%.3f\n",
        first, bareFirst, first / bareFirst, rss, bareRssMb, rss / bareRssMb);
    return 0;
}
