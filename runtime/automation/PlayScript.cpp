/*
 * Turns the text of a play script into a Script, a list of PlayCommand values, or into the first
 * error met. parsePlayScript reads the file and hands its text to parsePlayScriptText, which
 * splits a line into tokens and gives them to a fresh LineReader. parseCommand takes the first
 * word and passes the reader, with the command being filled, to the branch for that word. The
 * helpers share the reader's position, so they must take words in the order of the grammar. A bad
 * word throws LineError, which parsePlayScriptText catches and returns as a ParseError with file
 * and line.
 */
#include "runtime/automation/PlayScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "runtime/filesystem/FileSystem.h"

namespace tt {
namespace {

constexpr float kDefaultLimit = 60;
constexpr float kLongestSeconds = 3600;
// The error text in parseGesture spells this limit out, so the two have to change together.
constexpr float kMostTurns = 100;
constexpr float kDefaultHold = 0.1f;
constexpr float kDefaultDrag = 0.5f;
constexpr float kDefaultRub = 3;
constexpr float kSecondsPerTurn = 2;
constexpr float kDefaultVisiblePercent = 60;
constexpr float kDefaultSparkleRadius = 1.5f;
constexpr int kMostFingers = 10;

// Thrown inside one line's parse; becomes the ParseError of that line.
struct LineError {
    std::string message;
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// Splits on blanks; double quotes group (and are dropped); '#' at the start of a token ends the line.
std::vector<std::string> tokenize(const std::string& line) {
    std::vector<std::string> tokens;
    std::size_t i = 0, n = line.size();
    while (i < n) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // Checked only where a token begins: a#b stays one token, and a quoted "#1" is kept
        // because it begins with the quote.
        if (line[i] == '#') break;
        std::string token;
        bool inQuote = false;
        // A quote may open in the middle of a token: tag:"big ball" becomes the single token
        // tag:big ball. A pair of quotes with nothing between them gives an empty token, so the
        // readers below must cope with empty strings.
        for (; i < n && (inQuote || !std::isspace(static_cast<unsigned char>(line[i]))); ++i) {
            if (line[i] == '"')
                inQuote = !inQuote;
            else
                token += line[i];
        }
        if (inQuote) throw LineError{"expected a closing quote, got end of line"};
        tokens.push_back(token);
    }
    return tokens;
}

// Accepts a token only when the whole of it is one finite number, so "2s", "inf" and "nan" give
// nullopt.
std::optional<float> toNumber(const std::string& s) {
    // strtof skips leading blanks, which a quoted token can hold, and for an empty string it stops
    // at the terminator, which the check on *end would take for a clean 0.
    if (s.empty() || std::isspace(static_cast<unsigned char>(s[0]))) return std::nullopt;
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    float v = std::strtof(s.c_str(), &end);
    if (*end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Splits at the first comma, so "1,2,3" fails on its second half "2,3". An unquoted blank after
// the comma makes two tokens, and "1," alone fails on the empty half.
std::optional<Vec2> toPair(const std::string& s) {
    std::size_t comma = s.find(',');
    if (comma == std::string::npos) return std::nullopt;
    auto x = toNumber(s.substr(0, comma));
    auto y = toNumber(s.substr(comma + 1));
    if (!x || !y) return std::nullopt;
    return Vec2{*x, *y};
}

// Walks one line's tokens; every read names what it wanted when the line falls short.
class LineReader {
public:
    LineReader(std::vector<std::string> tokens) : tokens_(std::move(tokens)) {}

    // Neither this nor peek checks for the end of the line. Call more() first, or use need(),
    // which does. parseCommand may start with word() because lines without tokens never get a
    // reader.
    std::string word() { return tokens_[next_++]; }
    bool more() const { return next_ < tokens_.size(); }
    const std::string& peek() const { return tokens_[next_]; }
    // The phrase collects the accepted words for the message in need(): after "drag ball" a
    // missing word reads: expected "to" after "drag ball", got end of line.
    void addToPhrase(const std::string& w) { phrase_ += (phrase_.empty() ? "" : " ") + w; }

    std::string need(const std::string& what) {
        if (!more()) throw LineError{"expected " + what + " after " + inQuotes(phrase_) + ", got end of line"};
        return word();
    }
    float number(const std::string& what) {
        std::string t = need(what);
        auto v = toNumber(t);
        if (!v) throw LineError{"expected a number for " + what + ", got " + inQuotes(t)};
        return *v;
    }
    // A number of at least `min` (above it when !minAllowed); `kind` says what was wanted.
    float bounded(const std::string& what, float min, bool minAllowed, const std::string& kind) {
        std::string t = need(what);
        auto v = toNumber(t);
        if (!v || *v < min || (!minAllowed && *v == min))
            throw LineError{"expected " + kind + " for " + what + ", got " + inQuotes(t)};
        return *v;
    }
    // With plus set, the first character is dropped unseen, so the caller must already have found
    // a '+' there: "+3" is read as 3.
    int count(const std::string& what, bool plus = false) {
        std::string t = need(what);
        if (plus) t.erase(0, 1);
        char* end = nullptr;
        long n = std::strtol(t.c_str(), &end, 10);
        // A lone "+" is empty by now and strtol would give 0 for it, hence the test for empty. A
        // number too big for long comes back as LONG_MAX and fails the upper bound, which also
        // keeps the cast to int in range.
        if (t.empty() || *end != '\0' || n < 0 || n > 1000000)
            throw LineError{"expected a whole number (0 or more) for " + what + ", got " + inQuotes(t)};
        return static_cast<int>(n);
    }
    // Up to an hour: longer waits are typing mistakes, and frame counts must stay in range.
    float duration(const std::string& what) {
        // Copied before bounded() consumes the token, so that the message below can still quote
        // it. At the end of the line it stays empty and bounded() throws first.
        std::string t = more() ? peek() : "";
        float v = bounded(what, 0, true, "a number of seconds (0 or more)");
        if (v > kLongestSeconds)
            throw LineError{"expected at most " + std::to_string(static_cast<int>(kLongestSeconds)) + " seconds for " +
                            what + ", got " + inQuotes(t)};
        return v;
    }
    float optionalDuration(const std::string& what, float fallback) { return more() ? duration(what) : fallback; }
    Vec2 pair(const std::string& what) {
        std::string t = need(what);
        auto v = toPair(t);
        if (!v) throw LineError{"expected " + what + " as X,Y, got " + inQuotes(t)};
        return *v;
    }
    ObjectRef object() {
        std::string t = need("OBJ");
        addToPhrase(t);
        return toObject(t);
    }
    // Tries the forms in a fixed order: slot words, then OBJ@X,Y, then X,Y, then a plain object.
    // So "3,4" is a place in the world, and an object of that name has to be written "3,4@0,0".
    // Without slotAllowed, "slot" is an ordinary object name.
    PlayPoint point(bool slotAllowed) {
        std::string t = need("POINT");
        PlayPoint p;
        if (slotAllowed && (t == "slot" || t == "slot_")) {
            p.kind = t == "slot" ? PlayPoint::Kind::Slot : PlayPoint::Kind::SlotUnderscore;
            return p;
        }
        // The last '@' separates the offset, so "a@b@1,2" is the object a@b with offset 1,2. A
        // name containing '@' therefore needs an offset; "a@b" alone is an error.
        if (std::size_t at = t.rfind('@'); at != std::string::npos) {
            auto off = toPair(t.substr(at + 1));
            if (!off) throw LineError{"expected an offset X,Y after \"@\", got " + inQuotes(t.substr(at + 1))};
            p.kind = PlayPoint::Kind::Object;
            p.object = toObject(t.substr(0, at));
            p.offset = *off;
            return p;
        }
        // Only world is filled in here; kind keeps the default PlayPoint gives it.
        if (auto w = toPair(t)) {
            p.world = *w;
            return p;
        }
        p.kind = PlayPoint::Kind::Object;
        p.object = toObject(t);
        return p;
    }
    void keyword(const std::string& expected) {
        std::string t = need(inQuotes(expected));
        if (t != expected) throw LineError{"expected " + inQuotes(expected) + ", got " + inQuotes(t)};
        // Added only after it matched, so the phrase holds accepted words and not the one being
        // complained about.
        addToPhrase(t);
    }
    // parseCommand calls this after every command, which makes leftover words an error instead of
    // dropping them silently.
    void end() {
        if (more()) throw LineError{"expected end of line, got " + inQuotes(peek())};
    }

private:
    static ObjectRef toObject(const std::string& t) {
        if (t.rfind("tag:", 0) == 0) {
            if (t.size() == 4) throw LineError{"expected a tag after \"tag:\", got nothing"};
            return {t.substr(4), true};
        }
        if (t.empty()) throw LineError{"expected an object name, got \"\""};
        return {t, false};
    }

    std::vector<std::string> tokens_;
    std::size_t next_ = 0;
    std::string phrase_;
};

// Reads what follows the word "until", both for the command of that name and for the tail of
// chase. LIMIT comes last, so in a chase it also ends the line.
void parseUntil(LineReader& r, PlayCommand& c) {
    std::string what = r.need("log, active, scene, pressable or children");
    r.addToPhrase(what);
    if (what == "log") {
        c.op = PlayOp::UntilLog;
        c.text = r.need("TEXT");
    } else if (what == "active" || what == "pressable") {
        c.op = what == "active" ? PlayOp::UntilActive : PlayOp::UntilPressable;
        c.object = r.object();
    } else if (what == "scene") {
        c.op = PlayOp::UntilScene;
        c.text = r.need("NAME");
    } else if (what == "children") {
        c.op = PlayOp::UntilChildren;
        c.object = r.object();
        // "+N": N or more, for holders that may take two items in one frame.
        c.comparison = r.more() && r.peek().rfind('+', 0) == 0 ? Comparison::GreaterOrEqual : Comparison::Equal;
        // The comparison has to be settled first, as it tells count() whether to strip a '+': "+2"
        // becomes GreaterOrEqual with 2, while "2" becomes Equal with 2.
        c.count = r.count("N", c.comparison == Comparison::GreaterOrEqual);
    } else {
        throw LineError{"expected log, active, scene, pressable or children after \"until\", got " + inQuotes(what)};
    }
    c.seconds = r.optionalDuration("LIMIT", kDefaultLimit);
}

Comparison toComparison(const std::string& t) {
    if (t == "<") return Comparison::Less;
    if (t == "<=") return Comparison::LessOrEqual;
    if (t == ">") return Comparison::Greater;
    if (t == ">=") return Comparison::GreaterOrEqual;
    if (t == "=") return Comparison::Equal;
    throw LineError{"expected one of < <= > >= = for OP, got " + inQuotes(t)};
}

// Used both when the word after "expect" is missing and when it is unknown. A new branch in
// parseExpect needs its word here too.
constexpr const char* kExpectForms =
    "scene, active, inactive, children, alpha, pos, log, error, timescale, text, image, playing, silent, visible or "
    "sparkle";

void parseExpect(LineReader& r, PlayCommand& c) {
    std::string what = r.need(kExpectForms);
    r.addToPhrase(what);
    if (what == "scene") {
        c.op = PlayOp::ExpectScene;
        c.text = r.need("NAME");
    } else if (what == "active" || what == "inactive") {
        c.op = what == "active" ? PlayOp::ExpectActive : PlayOp::ExpectInactive;
        c.object = r.object();
    } else if (what == "children") {
        c.op = PlayOp::ExpectChildren;
        c.object = r.object();
        c.count = r.count("N");
    } else if (what == "alpha") {
        c.op = PlayOp::ExpectAlpha;
        c.object = r.object();
        c.comparison = toComparison(r.need("OP"));
        c.value = r.number("VALUE");
    } else if (what == "pos") {
        c.op = PlayOp::ExpectPos;
        c.object = r.object();
        c.position = r.pair("the position");
        // Without TOL the tolerance stays at the default of PlayCommand.
        if (r.more()) c.tolerance = r.bounded("TOL", 0, true, "a number (0 or more)");
    } else if (what == "log") {
        c.op = PlayOp::ExpectLog;
        c.text = r.need("TEXT");
    } else if (what == "error") {
        c.op = PlayOp::ExpectError;
        c.text = r.need("TEXT");
    } else if (what == "timescale") {
        c.op = PlayOp::ExpectTimescale;
        c.value = r.number("VALUE");
    } else if (what == "text") {
        c.op = PlayOp::ExpectText;
        c.object = r.object();
        c.text = r.need("TEXT");
    } else if (what == "image") {
        c.op = PlayOp::ExpectImage;
        c.object = r.object();
        c.text = r.need("ID");
    } else if (what == "playing" || what == "silent") {
        c.op = what == "playing" ? PlayOp::ExpectPlaying : PlayOp::ExpectSilent;
        c.object = r.object();
    } else if (what == "visible") {
        c.op = PlayOp::ExpectVisible;
        c.object = r.object();
        c.value = kDefaultVisiblePercent;
        if (r.more()) {
            std::string t = r.peek();
            c.value = r.bounded("PERCENT", 0, false, "a percentage above 0");
            // bounded() has only a lower limit, so the upper one is tested here: 0 and 101 are
            // refused, 100 is accepted.
            if (c.value > 100) throw LineError{"expected at most 100 for PERCENT, got " + inQuotes(t)};
        }
    } else if (what == "sparkle") {
        c.op = PlayOp::ExpectSparkle;
        r.keyword("near");
        c.object = r.object();
        c.value = r.more() ? r.bounded("RADIUS", 0, false, "a distance above 0") : kDefaultSparkleRadius;
    } else {
        throw LineError{std::string("expected ") + kExpectForms + " after \"expect\", got " + inQuotes(what)};
    }
}

// The last branch takes any other word as circle, so a new gesture needs its own branch here as
// well as its name in parseCommand.
void parseGesture(const std::string& cmd, LineReader& r, PlayCommand& c) {
    if (cmd == "drag") {
        c.op = PlayOp::Drag;
        c.object = r.object();
        r.keyword("to");
        c.point = r.point(true);
        c.seconds = kDefaultDrag;
        // "hold" may directly follow the point, and reading it as SECONDS would fail as not a
        // number. "drag ball to slot hold" thus keeps the 0.5 s default and sets keepHolding,
        // while "drag ball to slot 2 hold" takes 2 s.
        if (r.more() && r.peek() != "hold") c.seconds = r.duration("SECONDS");
        if (r.more() && r.peek() == "hold") {
            r.word();
            c.keepHolding = true;
        }
    } else if (cmd == "rub") {
        c.op = PlayOp::Rub;
        c.object = r.object();
        r.keyword("over");
        c.point = r.point(false);
        c.seconds = r.optionalDuration("SECONDS", kDefaultRub);
    } else if (cmd == "chase") {
        c.op = PlayOp::Chase;
        c.object = r.object();
        r.keyword("with");
        c.part = r.object();
        if (c.part.byTag) throw LineError{"expected a part of the tool by name, got a tag"};
        r.keyword("to");
        // point() does not add its token to the phrase, so it is added here; a missing "until" is
        // then reported after the full "chase A with B to C".
        if (r.more()) r.addToPhrase(r.peek());
        c.point = r.point(false);
        r.keyword("until");
        PlayCommand until;
        parseUntil(r, until);
        if (until.object.byTag) throw LineError{"expected the object of the chase's until by name, got a tag"};
        // The chase takes over the time limit of its condition: 60 s when none is written.
        c.seconds = until.seconds;
        c.condition.push_back(std::move(until));
    } else {
        c.op = PlayOp::Circle;
        c.object = r.object();
        std::string dir = r.need("cw or ccw");
        if (dir != "cw" && dir != "ccw") throw LineError{"expected cw or ccw, got " + inQuotes(dir)};
        c.clockwise = dir == "cw";
        r.addToPhrase(dir);
        std::string turns = r.more() ? r.peek() : "";
        c.value = r.bounded("TURNS", 0, false, "a number above 0");
        if (c.value > kMostTurns) throw LineError{"expected at most 100 TURNS, got " + inQuotes(turns)};
        // The default time grows with the turns: 3 turns take 6 s, half a turn takes 1 s, and the
        // most allowed, 100, take 200 s.
        c.seconds = r.optionalDuration("SECONDS", kSecondsPerTurn * c.value);
    }
}

// press POINT | move POINT [SECONDS] | release, for the single finger and the numbered ones alike.
void parseFingerStep(const std::string& what, LineReader& r, PlayCommand& c) {
    c.point = what == "release" ? PlayPoint{} : r.point(false);
    c.op = what == "press" ? PlayOp::Press : what == "move" ? PlayOp::Move : PlayOp::Release;
    if (c.op == PlayOp::Move) c.seconds = r.optionalDuration("SECONDS", 0);
}

// finger N press POINT | finger N move POINT [SECONDS] | finger N release
void parseFinger(LineReader& r, PlayCommand& c) {
    std::string n = r.more() ? r.peek() : "";
    c.finger = r.count("N");
    // count() has already refused negatives, so the fingers run from 0 to 9.
    if (c.finger >= kMostFingers)
        throw LineError{"expected a finger number below " + std::to_string(kMostFingers) + ", got " + inQuotes(n)};
    r.addToPhrase(n);
    std::string what = r.need("press, move or release");
    r.addToPhrase(what);
    if (what != "press" && what != "move" && what != "release")
        throw LineError{"expected press, move or release after " + inQuotes("finger " + n) + ", got " + inQuotes(what)};
    parseFingerStep(what, r, c);
}

// One non-empty line into one command.
PlayCommand parseCommand(LineReader& r) {
    PlayCommand c;
    std::string cmd = r.word();
    r.addToPhrase(cmd);
    if (cmd == "scene") {
        c.op = PlayOp::Scene;
        c.text = r.need("NAME");
    } else if (cmd == "wait") {
        c.op = PlayOp::Wait;
        c.seconds = r.duration("SECONDS");
    } else if (cmd == "until") {
        parseUntil(r, c);
    } else if (cmd == "tap") {
        c.op = PlayOp::Tap;
        c.point = r.point(false);
        c.seconds = r.optionalDuration("HOLD", kDefaultHold);
    } else if (cmd == "press" || cmd == "move" || cmd == "release") {
        parseFingerStep(cmd, r, c);
    } else if (cmd == "drag" || cmd == "rub" || cmd == "circle" || cmd == "chase") {
        parseGesture(cmd, r, c);
    } else if (cmd == "finger") {
        parseFinger(r, c);
    } else if (cmd == "key") {
        std::string k = r.need("back");
        if (k != "back") throw LineError{"expected the key \"back\", got " + inQuotes(k)};
        c.op = PlayOp::KeyBack;
    } else if (cmd == "expect") {
        parseExpect(r, c);
    } else if (cmd == "shot") {
        c.op = PlayOp::Shot;
        c.text = r.need("FILE");
        // A quoted empty string is a real token and passes need(), so it has to be refused here.
        if (c.text.empty()) throw LineError{"expected a file name for the screenshot, got \"\""};
    } else {
        throw LineError{"unknown command " + inQuotes(cmd)};
    }
    r.end();
    return c;
}

}  // namespace

std::string ParseError::describe() const {
    return file + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message;
}

ParseResult parsePlayScriptText(const std::string& text, const std::string& file) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string line;
    // The number goes up on blank and comment lines too, because continue still runs the
    // increment; it stays equal to the line seen in an editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        try {
            std::vector<std::string> tokens = tokenize(line);
            if (tokens.empty()) continue;
            LineReader reader(std::move(tokens));
            PlayCommand c = parseCommand(reader);
            // Set on the outer command only; the until nested in a chase keeps its default line.
            c.line = number;
            script.commands.push_back(std::move(c));
        } catch (const LineError& e) {
            // The first bad line ends the parse and the commands gathered so far are dropped, so a
            // caller never gets half a script. Exceptions other than LineError pass through.
            return ParseError{file, number, e.message};
        }
    }
    return script;
}

ParseResult parsePlayScript(const std::string& path) {
    std::string error;
    std::optional<std::string> text = files::read(path, &error);
    if (!text) return ParseError{path, 0, "cannot read the script (" + error + ")"};
    return parsePlayScriptText(*text, path);
}

// The reverse of toComparison; keep the two in step. There is no default case, so compilers can
// warn when a new enumerator is not handled. The returned strings are literals and need no
// freeing.
const char* comparisonSymbol(Comparison c) {
    switch (c) {
        case Comparison::Less: return "<";
        case Comparison::LessOrEqual: return "<=";
        case Comparison::Greater: return ">";
        case Comparison::GreaterOrEqual: return ">=";
        case Comparison::Equal: return "=";
    }
    return "?";
}

}  // namespace tt
