/*
 * Carries out one moderation command from the administrator's command line, directly on the
 * database. The whole line is checked first, so a mistyped command ends with the usage before any
 * database is opened. After that the work goes through the storage's LevelModeration, with results
 * on `out` and failures, exceptions among them, on `err`.
 */
#include "server/AdminCommand.h"

#include <charconv>
#include <exception>

#include "server/Storage.h"

namespace rubble::server {

namespace {

constexpr const char* kUsage =
    "Usage: rubble-server admin --db FILE|postgresql://... reports | hide ID | unhide ID | ban USER\n";

// The parse must use up the whole text: "12x" stops at the x and is refused, though `id` then
// already holds 12. "0" and "-3" parse but fail the last test.
bool readId(const std::string& text, std::int64_t& id) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc() && end == text.data() + text.size() && id > 0;
}

}  // namespace

int runAdminCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.size() < 3 || args[0] != "--db") {
        err << kUsage;
        return 2;
    }
    const std::string& command = args[2];
    const bool takesArgument = command == "hide" || command == "unhide" || command == "ban";
    std::int64_t id = 0;
    // The count is tested before `args[3]` is read, so readId runs only when a fourth argument
    // exists.
    if ((command != "reports" && !takesArgument) || args.size() != (takesArgument ? 4u : 3u) ||
        ((command == "hide" || command == "unhide") && !readId(args[3], id))) {
        err << kUsage;
        return 2;
    }
    try {
        Storage storage = openStorage(args[1], 1);  // sets the database up when it is new or older
        LevelModeration& moderation = *storage.moderation;
        if (command == "reports") {
            for (const ReportedLevel& l : moderation.reported())
                out << l.id << '\t' << l.name << '\t' << l.author << '\t' << l.reports << '\t'
                    << (l.hidden ? "hidden" : "shown") << '\n';
            return 0;
        }
        if (command == "ban") {
            if (moderation.ban(args[3])) return out << "banned " << args[3] << '\n', 0;
            err << "rubble-server admin: no account named " << args[3] << '\n';
            return 1;
        }
        if (moderation.setHidden(id, command == "hide")) return out << command << " " << id << '\n', 0;
        err << "rubble-server admin: no level " << id << '\n';
        return 1;
    } catch (const std::exception& e) {
        err << "rubble-server admin: " << e.what() << '\n';
        return 1;
    }
}

}  // namespace rubble::server
