// rubble-server as its own program: command line, configuration file, SIGTERM, and a restart that keeps
// users.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <random>
#include <regex>
#include <thread>

#include "server/ServerOptions.h"
#include "tests/server/ServerFixture.h"

// Launches the real server binary as a child process and judges it by its first output line, its
// HTTPS replies and its exit status. Construction waits for that first line, from which a test
// takes the port the fixture's request helpers then use. Configuration files are written before
// the launch, or rewritten before a SIGHUP. The kill test adds a writer thread that records
// acknowledged writes, which are compared with the database after the last kill. The command line
// and configuration parsers are also tested directly, with no process started.
extern char** environ;

namespace rubble::testing_support {
namespace {

// A running rubble-server whose first line has been read.
class ServerProcess {
  public:
    // Returns once the child has printed a line or closed its output. A server that exits silently
    // leaves firstLine_ empty, which port() turns into 0.
    explicit ServerProcess(std::vector<std::string> args) {
        args.insert(args.begin(), RUBBLE_SERVER_BINARY);
        int out[2];
        if (pipe(out) != 0) throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child's standard output becomes the pipe's write end, and its copy of the read end
        // is closed. Standard error is discarded, so messages sent there do not reach firstLine_.
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<char*> argv;
        // The pointers refer to the strings in args, which must not change until the spawn is
        // done. The null after them ends the list, as posix_spawn requires.
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        // While the parent held this end open, the read below would never see end of file, and a
        // child that exits without output would block it forever.
        close(out[1]);
        out_ = fdopen(out[0], "r");
        char line[256] = {};
        if (out_ && std::fgets(line, sizeof line, out_)) firstLine_ = line;
    }
    ~ServerProcess() {
        // A process already waited for has pid_ -1 and must be left alone: kill with -1 addresses
        // every process the user may signal.
        if (pid_ > 0) stop();
        if (out_) std::fclose(out_);
    }
    const std::string& firstLine() const { return firstLine_; }
    int port() const {
        std::smatch m;
        static const std::regex listening("listening on 127\\.0\\.0\\.1:(\\d+)\n");
        // The whole line must match, line feed included. Any other first line gives 0, so tests
        // assert a nonzero port before sending requests.
        return std::regex_match(firstLine_, m, listening) ? std::stoi(m[1]) : 0;
    }
    void signal(int s) { kill(pid_, s); }
    // SIGTERM, then the exit status (-1 when it did not exit normally).
    int stop() {
        kill(pid_, SIGTERM);
        return wait();
    }
    int wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        // Marks the child as collected, so the destructor neither signals nor waits for it again.
        pid_ = -1;
        // Death by a signal gives -1, which keeps it apart from any exit status the server itself
        // returns.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

  private:
    pid_t pid_ = -1;
    FILE* out_ = nullptr;
    std::string firstLine_;
};

// Uses the fixture for its folder, database and request helpers, but never calls startServer. Each
// test sets port_ from its own process, and again after every restart, since the port changes.
class ServerProgram : public ServerFixture {
  protected:
    std::vector<std::string> args(std::vector<std::string> extra = {}) {
        // Port 0 lets the system choose a free port, which the server then reports in its first
        // line.
        std::vector<std::string> a = {"--listen", "127.0.0.1:0",
                                      "--cert",   TestCerts::main().cert().string(),
                                      "--key",    TestCerts::main().key().string(),
                                      "--db",     database()};
        a.insert(a.end(), extra.begin(), extra.end());
        return a;
    }
};

TEST_F(ServerProgram, ARestartKeepsEveryUser) {
    std::vector<std::pair<std::string, std::string>> users;  // id, name
    const auto config = folder / "server.conf";
    // On PostgreSQL the address's request allowance outlives the restart (it is in the database): off here.
    std::ofstream(config) << "registrations_per_hour = 0\nrequests_per_minute = 0\n";
    {
        ServerProcess p(args({"--config", config.string()}));
        port_ = p.port();
        ASSERT_NE(port_, 0) << p.firstLine();
        for (int i = 0; i < 20; ++i) {
            const std::string name = "player_" + std::to_string(i);
            const std::string reply = body("/create_user.php?username=" + name);
            ASSERT_EQ(reply.rfind("success:", 0), 0u) << reply;
            // "success:" takes 8 characters and the id the next 32.
            users.emplace_back(reply.substr(8, 32), name);
        }
        // SIGTERM must lead to an orderly exit with status 0. The first server is gone before the
        // second opens the database.
        EXPECT_EQ(p.stop(), 0);
    }
    ServerProcess p(args({"--config", config.string()}));
    port_ = p.port();
    ASSERT_NE(port_, 0) << p.firstLine();
    for (auto& [id, name] : users)
        EXPECT_EQ(body("/get_user.php?uid=" + id),
                  "success:USERNAME=" + name + "\nNB_UPLOADS=0\nLAST_UPLOAD=none");
    // The rule that names are unique also holds against users registered before the restart.
    EXPECT_EQ(body("/create_user.php?username=player_3"), "failed:username_already_exists");
    EXPECT_EQ(p.stop(), 0);
}

// Killed while it acknowledges writes: a client registers players and uploads a level for each as fast as
// it can, the server gets SIGKILL at a random moment, and after a restart every registration and upload that
// was answered with success is there. On PostgreSQL a second server runs on the same database throughout,
// and it is the survivor that shows every acknowledged write. RUBBLE_KILL_ROUNDS sets the number of kills (3
// by default; scripts/kill-test runs more).
TEST_F(ServerProgram, AKillDuringAcknowledgedWritesLosesNoneOfThem) {
    const char* roundsText = std::getenv("RUBBLE_KILL_ROUNDS");
    // Text that is not a positive number gives 3, and larger values stop at 50: "abc" runs 3
    // rounds and "200" runs 50.
    const int rounds = roundsText && std::atoi(roundsText) > 0 ? std::min(std::atoi(roundsText), 50) : 3;
    const auto config = folder / "server.conf";
    std::ofstream(config) << "registrations_per_hour = 0\nuploads_per_hour = 0\nrequests_per_minute = 0\n"
                             "daily_quota = 1000000\n";
    // A request on a connection that the kill closed must fail, not end the test with SIGPIPE.
    struct IgnoreSigpipe {
        IgnoreSigpipe() { old = std::signal(SIGPIPE, SIG_IGN); }
        // Restores the old handler on every way out, including the early return of a failed
        // ASSERT.
        ~IgnoreSigpipe() { std::signal(SIGPIPE, old); }
        void (*old)(int);
    } ignoreSigpipe;
    // A fixed seed repeats the same delays on each run, though which request the kill interrupts
    // still depends on timing.
    std::mt19937 random(47);
    // Only the writer thread touches this while it runs; the test reads it after the join, so no
    // lock is needed.
    std::vector<std::pair<std::string, bool>> acknowledged;  // user id, upload acknowledged
    std::optional<ServerProcess> survivor;
    if (TestDatabase::onPostgres()) {
        // Started before the first round and never killed, so it shares the database with each
        // server that is.
        survivor.emplace(args({"--config", config.string()}));
        ASSERT_NE(survivor->port(), 0) << survivor->firstLine();
    }
    for (int round = 0; round < rounds; ++round) {
        ServerProcess p(args({"--config", config.string()}));
        port_ = p.port();
        ASSERT_NE(port_, 0) << p.firstLine();
        std::atomic<bool> running{true};
        std::atomic<int> answered{0};  // registrations acknowledged in this round
        std::thread writer([&] {
            httplib::SSLClient client("127.0.0.1", port_);
            client.set_ca_cert_path(TestCerts::main().ca().c_str());
            client.enable_server_certificate_verification(true);
            // Ends at the first request that fails or is refused, normally the one the kill cuts
            // off. The flag ends it if no request fails.
            for (int i = 0; running; ++i) {
                // The round is part of the name because users from earlier rounds are still in the
                // database.
                const std::string name = "r" + std::to_string(round) + "_player_" + std::to_string(i);
                auto reg = client.Get(("/create_user.php?username=" + name).c_str());
                if (!reg || reg->body.rfind("success:", 0) != 0) break;
                // Recorded only after the answer has arrived, with the upload still false. If the
                // kill cuts off the upload, the registration is checked but nothing is claimed
                // about the upload, which may or may not have been stored.
                acknowledged.emplace_back(reg->body.substr(8, 32), false);
                ++answered;
                httplib::Headers headers{{"X-Rubble-User", acknowledged.back().first}};
                auto up = client.Post("/upload_level.php?name=Tower", headers,
                                      "Cube(Clone)//0//0.5//2//0//0//0//1//1//1//Wood\n", "text/plain");
                if (!up || up->body.rfind("success:", 0) != 0) break;
                acknowledged.back().second = true;
            }
        });
        // The kill comes a random while after the first acknowledged write, however slow the machine is (a
        // loaded sanitizer build may not finish a TLS handshake within a fixed wait).
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // The deadline keeps a server that never acknowledges anything from hanging the test; the
        // count after the rounds then fails if too little was recorded.
        while (answered == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::this_thread::sleep_for(
            std::chrono::milliseconds(std::uniform_int_distribution<int>(50, 250)(random)));
        p.signal(SIGKILL);
        // The process must have died from the signal. An exit status here would mean it had ended
        // by itself before the kill.
        EXPECT_EQ(p.wait(), -1);
        running = false;
        // The thread refers to this round's locals, so it must finish before they go out of scope.
        writer.join();
    }
    std::optional<ServerProcess> restarted;
    // Without a survivor, as on SQLite, a new process opens the database the last kill left
    // behind.
    if (!survivor) restarted.emplace(args({"--config", config.string()}));
    ServerProcess& p = survivor ? *survivor : *restarted;
    port_ = p.port();
    ASSERT_NE(port_, 0) << p.firstLine();
    // More registrations than rounds are needed, so 3 kills call for at least 4.
    ASSERT_GT(acknowledged.size(), std::size_t(rounds))
        << "too few writes were acknowledged to prove anything";
    std::printf("%zu registrations acknowledged over %d kills\n", acknowledged.size(), rounds);
    for (const auto& [id, uploaded] : acknowledged) {
        const std::string profile = body("/get_user.php?uid=" + id);
        EXPECT_EQ(profile.rfind("success:", 0), 0u) << "registration of " << id << " lost: " << profile;
        // Each account uploads once, so an acknowledged upload must show as exactly one.
        if (uploaded)
            EXPECT_NE(profile.find("NB_UPLOADS=1"), std::string::npos) << "upload lost: " << profile;
    }
    EXPECT_EQ(p.stop(), 0);
}

TEST_F(ServerProgram, MaintenanceFromTheCommandLineAndTheConfigurationFile) {
    {
        ServerProcess p(args({"--maintenance"}));
        port_ = p.port();
        ASSERT_NE(port_, 0) << p.firstLine();
        EXPECT_EQ(body("/"), "status: maintenance");
    }
    const auto config = folder / "server.conf";
    std::ofstream(config) << "# test settings\nmaintenance = off\ndaily_quota = 10\n";
    ServerProcess p(args({"--config", config.string()}));
    port_ = p.port();
    ASSERT_NE(port_, 0) << p.firstLine();
    EXPECT_EQ(body("/"), "status: open");
    // SIGHUP reads the file again.
    std::ofstream(config) << "maintenance = on\n";
    p.signal(SIGHUP);
    std::string status;
    // The signal is handled in the server's own time, so the status is polled, for at least two
    // seconds before giving up.
    for (int i = 0; i < 200 && status != "status: maintenance"; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        status = body("/");
    }
    EXPECT_EQ(status, "status: maintenance");
}

TEST(ServerCommandLine, RefusesIncompleteOrUnknownOptions) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // An empty error means the command line is accepted. The second case is used again by index
    // below, so it must keep its place. In the '--port' case the unknown option is reported
    // although --listen is missing too, so options are read before completeness is checked.
    const Case cases[] = {
        {{"--listen", "127.0.0.1:0", "--cert", "c", "--key", "k", "--db", "d"}, ""},
        {{"--listen", "[::1]:8443", "--cert", "c", "--key", "k", "--db", "d", "--maintenance"}, ""},
        {{"--cert", "c", "--key", "k", "--db", "d"}, "--listen is needed"},
        {{"--listen", "127.0.0.1:0", "--key", "k", "--db", "d"}, "--cert is needed"},
        {{"--listen", "127.0.0.1", "--cert", "c", "--key", "k", "--db", "d"},
         "--listen needs ADDR:PORT, not '127.0.0.1'"},
        {{"--listen", "127.0.0.1:70000", "--cert", "c", "--key", "k", "--db", "d"},
         "--listen needs ADDR:PORT, not '127.0.0.1:70000'"},
        {{"--listen", "127.0.0.1:0", "--cert", "c", "--key", "k", "--db"}, "--db needs a value"},
        {{"--port", "1"}, "unknown option '--port'"},
        {{"--listen", "127.0.0.1:0", "--cert", "c", "--key", "k", "--db", "d", "--allow-origin",
          "example.org"},
         "--allow-origin needs scheme://host[:port] or *, not 'example.org'"},
    };
    for (const Case& c : cases) EXPECT_EQ(server::parseServerCommandLine(c.args).error, c.error);
    auto v6 = server::parseServerCommandLine(cases[1].args).options;
    // The brackets only separate an IPv6 address from the port and are not part of the host.
    EXPECT_EQ(v6.host, "::1");
    EXPECT_EQ(v6.port, 8443);
    EXPECT_TRUE(v6.maintenance);
    auto pages =
        server::parseServerCommandLine({"--listen", "127.0.0.1:0", "--cert", "c", "--key", "k", "--db", "d",
                                        "--allow-origin", "http://127.0.0.1:8080", "--allow-origin", "*"});
    EXPECT_EQ(pages.error, "");
    // A repeated --allow-origin adds to the list, in the order given, and does not replace the
    // earlier value.
    EXPECT_EQ(pages.options.allowedOrigins, (std::vector<std::string>{"http://127.0.0.1:8080", "*"}));
}

TEST(ServerConfig, NamesTheLineOfABadSettingAndKeepsTheOldValues) {
    TempFolder folder;
    const auto file = (folder / "server.conf").string();
    server::ServerSettings s;
    // Spaces around '=' are optional, and text from '#' on is ignored after a value.
    std::ofstream(file) << "daily_quota = 3\nrequests_per_minute=0 # off\n";
    EXPECT_EQ(server::loadServerConfig(file, s), "");
    EXPECT_EQ(s.dailyQuota, 3);
    EXPECT_EQ(s.requestsPerMinute, 0);
    // The first line is valid and only the second is bad, yet the quota must stay at 3 and not
    // become 7: a file with an error changes nothing.
    std::ofstream(file) << "daily_quota = 7\nmaintenance = yes\n";
    EXPECT_EQ(server::loadServerConfig(file, s), file + ":2: bad value 'yes' for maintenance");
    EXPECT_EQ(s.dailyQuota, 3);
    std::ofstream(file) << "quota = 7\n";
    EXPECT_EQ(server::loadServerConfig(file, s), file + ":1: unknown key 'quota'");
    // A missing file is an error as well; only the presence of a message is checked, not its
    // wording.
    EXPECT_NE(server::loadServerConfig((folder / "missing").string(), s), "");
}

TEST_F(ServerProgram, BadCommandLineOrUnreadableCertificateExitsWithAMessage) {
    ServerProcess help({"--help"});
    EXPECT_EQ(help.firstLine().rfind("Usage: rubble-server --listen ADDR:PORT", 0), 0u) << help.firstLine();
    EXPECT_EQ(help.wait(), 0);
    ServerProcess bad({"--listen", "127.0.0.1:0"});
    // Incomplete options end with status 2, while a complete command line with unusable files ends
    // with 1 below. These processes exit by themselves, so the test waits without sending a
    // signal.
    EXPECT_EQ(bad.wait(), 2);
    ServerProcess noCert({"--listen", "127.0.0.1:0", "--cert", (folder / "none.pem").string(), "--key",
                          (folder / "none.key").string(), "--db", (folder / "users.db").string()});
    EXPECT_EQ(noCert.wait(), 1);

    // A file that is no database is refused and left as it was.
    const std::string garbage = "not a database, but someone's file\n";
    std::ofstream(folder / "users.db") << garbage;
    ServerProcess corrupt(args());
    EXPECT_EQ(corrupt.wait(), 1);
    // Read only after the process has ended, so anything it wrote to the file would show in the
    // comparison.
    std::ifstream in(folder / "users.db");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage);
}

}  // namespace
}  // namespace rubble::testing_support
