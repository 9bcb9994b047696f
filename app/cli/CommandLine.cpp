/*
 * Turns the argument list into a ParseResult in one pass from left to right, stopping at the first
 * argument it cannot accept. An option either sets a flag or takes the next argument as its value.
 * A failure comes back as a message in `error`; what was read before it stays in the options, so
 * callers look at `error` first. When an option is repeated, the last value wins.
 */
#include "app/cli/CommandLine.h"

#include <charconv>
#include <locale>
#include <sstream>

namespace rubble {

namespace {

// from_chars skips no spaces and takes no plus sign, and `ptr == end` refuses leftovers, so "12"
// passes while "", " 12" and "12x" fail. A minus sign is refused for unsigned types, and a number
// too large for T fails instead of wrapping.
template <class T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A decimal number with a point whatever the locale, and nothing after it.
bool parseDecimal(const std::string& text, float& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    // fail() has to be asked before peek(): a number that runs to the end of the text leaves the
    // stream at eof, where peek() returns eof but may set the fail bit as well.
    return !text.empty() && !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" leaves "720x2", which
// parseNumber refuses. w and h are written as they are parsed, so after a false return they may
// hold refused values.
bool parseSize(const std::string& text, int& w, int& h) {
    auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), w) && parseNumber(text.substr(x + 1), h) && w > 0 && h > 0 &&
           w <= 16384 && h <= 16384;
}

}  // namespace

// Kept in step by hand with the branches of parseCommandLine: an option added there needs its line
// here.
const char* usageText() {
    return "Usage: rubble [options]\n"
           "  --scene NAME        open scene NAME after start-up (PlayScene, ...)\n"
           "  --level N           the built-in level the play scene opens\n"
           "  --data-dir DIR      folder of the player's level files (default: XDG data folder/rubble)\n"
           "  --pictures-dir DIR  photo mode saves into DIR/rubble (default: XDG pictures folder)\n"
           "  --prefs FILE        preference file (default: XDG config folder/rubble/preferences.json)\n"
           "  --seed N            seed of the game's random numbers\n"
           "  --size WxH          window or headless screen size in pixels (default 1280x720)\n"
           "  --ui-scale S        screen pixels per dp (default: the display's dpi / 160; 1 headless)\n"
           "  --physics-threads N threads the physics steps on, 1 to 64 (default: up to 4, where they pay)\n"
           "  --headless          run without window, GPU or sound card\n"
           "  --script FILE       play a scenario script (with --headless: the scenario runner)\n"
           "  --record FILE       write what the player does as a scenario script\n"
           "  --screenshot FILE   write a PNG after --frames N frames and exit\n"
           "  --frames N          run N frames and exit\n"
           "  --server URL        the game server's base address (https://HOST[:PORT])\n"
           "  --server-ca FILE    trust the authorities in this PEM file for the game server\n"
           "  --ads MODE          house adverts: fill (default), none (never fill) or fail (fail to show)\n"
           "  --help              show this text\n"
           "  --version           show the version\n";
}

ParseResult parseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    CommandLine& o = r.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves `i` onto the value, so the loop's own step then goes past it. The next argument is
        // taken whatever it looks like: "--scene --headless" sets the scene to "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            o.scene = v;
        } else if (a == "--level") {
            int n;
            if (!value(v)) return r;
            // The comma operator stores the message first and then returns r. n has no value until
            // parseNumber succeeds.
            if (!parseNumber(v, n)) return r.error = "--level needs a whole number, not '" + v + "'", r;
            o.level = n;
        } else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--pictures-dir") {
            if (!value(v)) return r;
            o.picturesDir = v;
        } else if (a == "--prefs") {
            if (!value(v)) return r;
            o.prefsFile = v;
        } else if (a == "--seed") {
            unsigned n;
            if (!value(v)) return r;
            if (!parseNumber(v, n)) return r.error = "--seed needs a whole number, not '" + v + "'", r;
            o.seed = n;
        } else if (a == "--physics-threads") {
            int n;
            if (!value(v)) return r;
            if (!parseNumber(v, n) || n < 1 || n > 64)
                return r.error = "--physics-threads needs a whole number from 1 to 64, not '" + v + "'", r;
            o.physicsThreads = n;
        } else if (a == "--size") {
            if (!value(v)) return r;
            if (!parseSize(v, o.width, o.height)) return r.error = "--size needs WxH, such as 1280x720", r;
        } else if (a == "--ui-scale") {
            if (!value(v)) return r;
            float s = 0;
            // Stated as a range that must hold, so NaN, which fails both comparisons, is refused
            // too.
            if (!parseDecimal(v, s) || !(s >= 0.25f && s <= 8))
                return r.error = "--ui-scale needs a number from 0.25 to 8, such as 2.625, not '" + v + "'",
                       r;
            o.uiScale = s;
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = v;
        } else if (a == "--record") {
            if (!value(v)) return r;
            o.record = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return r;
            // 0 is a valid count; a negative one is refused because runHeadless takes it to mean
            // frames without end.
            if (!parseNumber(v, n) || n < 0)
                return r.error = "--frames needs a whole number, not '" + v + "'", r;
            o.frames = n;
        } else if (a == "--server") {
            if (!value(v)) return r;
            // rfind from position 0 can match only at the start, so this is a prefix test. The
            // prefix has 8 characters, so a size of 8 means nothing follows it.
            if (v.rfind("https://", 0) != 0 || v.size() == 8)
                return r.error = "--server needs an https:// address, not '" + v + "'", r;
            o.server = v;
        } else if (a == "--server-ca") {
            if (!value(v)) return r;
            o.serverCa = v;
        } else if (a == "--ads") {
            if (!value(v)) return r;
            if (v != "fill" && v != "none" && v != "fail")
                return r.error = "--ads needs fill, none or fail, not '" + v + "'", r;
            o.ads = v;
        } else {
            r.error = "unknown option '" + a + "'";
            return r;
        }
    }
    return r;
}

}  // namespace rubble
