/*
 * Turns script text into ScriptAction records, one for each line that holds an action. ParseScript
 * cuts the text into lines, SplitScriptWords cuts a line into words, and ParseAction chooses a
 * branch by the first word and reads the rest through a WordReader, which only moves forward. A
 * syntax error met while reading is thrown as Fail, and ParseScript turns it into a
 * ScriptParseError with the line number. Quoted words carry a leading quote mark from the splitter
 * to the reader, and both sides depend on it. Form and number ranges are checked here, while
 * element kinds stay plain words until ScriptRunner looks them up.
 */
#include "ScriptParser.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace planhost {

namespace {

// Thrown by WordReader and the parse functions below, and caught in ParseScript for the line being
// read. It holds no position, because the readers know only words; ParseScript adds origin and
// line.
struct Fail {
    std::string reason;
};

// The mark cannot be confused with a bare word, since SplitScriptWords starts a quoted text at any
// word that begins with a quote. An empty text "" arrives as the single character '"' and unquotes
// to an empty string.
bool IsQuoted(const std::string& word) { return !word.empty() && word[0] == '"'; }
std::string Unquote(const std::string& word) { return IsQuoted(word) ? word.substr(1) : word; }

// Hands out the words of one line from left to right. A reader method either consumes what it
// returns or throws Fail, so a parse function can call them in sequence without testing results.
class WordReader {
public:
    explicit WordReader(std::vector<std::string> words) : m_words(std::move(words)) {}

    bool AtEnd() const { return m_at >= m_words.size(); }
    // Needs a word to be left: callers test AtEnd first, since the index is not checked here.
    const std::string& Peek() const { return m_words[m_at]; }
    // True only for a bare word, so a keyword in quotes is taken as text. It consumes nothing; the
    // caller follows it with Word to step over the keyword.
    bool PeekIs(const char* word) const { return !AtEnd() && !IsQuoted(Peek()) && Peek() == word; }
    bool PeekIsNumber() const {
        double v;
        return !AtEnd() && !IsQuoted(Peek()) && ParseNumber(Peek(), &v);
    }

    // `what` completes the error sentence "expected ...", so callers pass a noun phrase and not a
    // field name.
    std::string Word(const char* what) {
        if (AtEnd() || IsQuoted(Peek())) throw Fail{std::string("expected ") + what};
        return m_words[m_at++];
    }
    std::string Text(const char* what) {
        if (AtEnd() || !IsQuoted(Peek())) throw Fail{std::string("expected ") + what + " in double quotes"};
        return Unquote(m_words[m_at++]);
    }
    // A path: quoted or a bare word.
    std::string Path(const char* what) {
        if (AtEnd()) throw Fail{std::string("expected ") + what};
        std::string path = Unquote(m_words[m_at++]);
        if (path.empty()) throw Fail{std::string("empty ") + what};
        return path;
    }
    double Number(const char* what) {
        double v = 0;
        if (AtEnd() || IsQuoted(Peek()) || !ParseNumber(Peek(), &v))
            throw Fail{std::string("expected a number for ") + what};
        ++m_at;
        return v;
    }
    // Reads a decimal whole number between low and high, both included. The value is parsed as
    // long long first, so 3000000000 is reported as out of range instead of wrapping, and text
    // such as "12x" or "1.5" fails because strtoll stops before the end of the word.
    int32_t Integer(const char* what, int64_t low, int64_t high) {
        if (AtEnd() || IsQuoted(Peek())) throw Fail{std::string("expected a whole number for ") + what};
        const std::string& word = m_words[m_at];
        // strtoll sets errno on overflow but does not clear it on success, so an older error would
        // otherwise be taken for this one's.
        errno = 0;
        char* end = nullptr;
        long long v = std::strtoll(word.c_str(), &end, 10);
        if (errno != 0 || end == word.c_str() || *end != '\0')
            throw Fail{std::string("expected a whole number for ") + what + ", not '" + word + "'"};
        if (v < low || v > high)
            throw Fail{std::string(what) + " " + word + " is out of range " + std::to_string(low) + " to " +
                       std::to_string(high)};
        ++m_at;
        // Loses nothing as long as the limits passed in lie within 32 bits, as those of the
        // callers here do. The callers' casts to int16_t rest in the same way on kShortMin and
        // kShortMax.
        return int32_t(v);
    }
    ApiCoord Coord(const char* what) {
        double x = Number(what);
        double y = Number(what);
        return ApiCoord{x, y};
    }
    // Refuses leftover words. A branch that reads a fixed number of words has to end with this, or
    // extra words on the line would be ignored without an error.
    void End() {
        if (!AtEnd()) throw Fail{"unexpected '" + Unquote(Peek()) + "'"};
    }

    // Accepts a word only when strtod uses all of it. "1e999" fails through errno, and "inf" and
    // "nan", which strtod does read, fail the isfinite test, so later code gets finite
    // coordinates, sizes and angles.
    static bool ParseNumber(const std::string& word, double* out) {
        errno = 0;
        char* end = nullptr;
        double v = std::strtod(word.c_str(), &end);
        if (errno != 0 || end == word.c_str() || *end != '\0' || !std::isfinite(v)) return false;
        *out = v;
        return true;
    }

private:
    std::vector<std::string> m_words;
    size_t m_at = 0;
};

constexpr int64_t kShortMax = std::numeric_limits<int16_t>::max();
constexpr int64_t kShortMin = std::numeric_limits<int16_t>::min();
constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();

// Corners with "arc A" between them; `stops` are words that end the list.
ScriptContour ReadContour(WordReader& r, std::initializer_list<const char*> stops) {
    ScriptContour contour;
    // The stop word is left unread, so the caller can see which one ended the list, or that the
    // line simply ran out.
    auto stopped = [&] {
        for (const char* stop : stops)
            if (r.PeekIs(stop)) return true;
        return false;
    };
    while (!r.AtEnd() && !stopped()) {
        if (r.PeekIs("arc")) {
            r.Word("arc");
            // The angle is stored with the corner before it, so there must be one already. For "0
            // 0 arc 90 10 0" the points are (0,0) and (10,0), and arc_after is 90, 0.
            if (contour.points.empty()) throw Fail{"'arc' must follow a corner"};
            if (contour.arc_after.back() != 0.0) throw Fail{"two arcs on one edge"};
            double angle = r.Number("the arc angle");
            // Zero stands for a straight edge in arc_after, and the test for a second arc relies
            // on that. An explicit zero would let another arc on the same edge slip past it.
            if (angle == 0.0) throw Fail{"an arc needs a non-zero angle"};
            contour.arc_after.back() = angle;
            continue;
        }
        contour.points.push_back(r.Coord("a corner"));
        // Pushed together with each corner, which keeps arc_after as long as points.
        contour.arc_after.push_back(0.0);
    }
    return contour;
}

// Reads the rest of a "draw" line. Options come before the coordinates, and each sets a has_ flag
// so that the runner can tell a value given in the script from the field's default.
void ParseDraw(WordReader& r, ScriptAction& a) {
    std::string what = r.Word("what to draw: polyline, hatch, line or text");
    if (what == "polyline") {
        a.kind = ActionKind::DrawPolyline;
        if (r.PeekIs("pen")) {
            r.Word("pen");
            a.has_pen = true;
            a.pen = int16_t(r.Integer("the pen", kShortMin, kShortMax));
        }
        ScriptContour contour = ReadContour(r, {"close"});
        if (r.PeekIs("close")) {
            r.Word("close");
            a.closed = true;
        }
        r.End();
        // Counted after End, so a misspelled word is reported before a missing corner.
        size_t corners = contour.points.size();
        if (corners < 2 || (a.closed && corners < 3))
            throw Fail{a.closed ? "a closed polyline needs three corners" : "a polyline needs two corners"};
        // The arc of the last corner belongs to the edge back to the first one, which exists only
        // in a closed polyline. back() is valid here because at least two corners were found.
        if (!a.closed && contour.arc_after.back() != 0.0)
            throw Fail{"an arc after the last corner needs 'close'"};
        a.contours.push_back(contour);
    } else if (what == "hatch") {
        a.kind = ActionKind::DrawHatch;
        if (r.PeekIs("pens")) {
            r.Word("pens");
            a.has_pens = true;
            // All three pens are required once "pens" is written. They stand directly before the
            // corners, so with one pen left out the first coordinate would be read in its place.
            for (int16_t& pen : a.pens) pen = int16_t(r.Integer("a pen", kShortMin, kShortMax));
        }
        // The first contour is the outline and every later one a hole; the runner passes them on
        // in this order. An arc after a contour's last corner is accepted without a "close" word.
        a.contours.push_back(ReadContour(r, {"hole"}));
        while (r.PeekIs("hole")) {
            r.Word("hole");
            a.contours.push_back(ReadContour(r, {"hole"}));
        }
        r.End();
        // Also catches a "hole" with nothing after it, which ReadContour returns as an empty
        // contour.
        for (const ScriptContour& contour : a.contours)
            if (contour.points.size() < 3) throw Fail{"every hatch contour needs three corners"};
    } else if (what == "line") {
        a.kind = ActionKind::DrawLine;
        // The two options may come in either order. If one is repeated, the last value stays.
        while (r.PeekIs("pen") || r.PeekIs("ltype")) {
            if (r.Word("pen or ltype") == "pen") {
                a.has_pen = true;
                a.pen = int16_t(r.Integer("the pen", kShortMin, kShortMax));
            } else {
                a.has_ltype = true;
                a.ltype = int16_t(r.Integer("the line type", kShortMin, kShortMax));
            }
        }
        a.points.push_back(r.Coord("the line's start"));
        a.points.push_back(r.Coord("the line's end"));
        r.End();
    } else if (what == "text") {
        a.kind = ActionKind::DrawText;
        if (r.PeekIs("size")) {
            r.Word("size");
            a.has_size = true;
            a.size = r.Number("the text size");
            if (a.size <= 0) throw Fail{"the text size must be above 0"};
        }
        a.points.push_back(r.Coord("the text's place"));
        a.text = r.Text("the text");
        r.End();
    } else {
        throw Fail{"cannot draw '" + what + "': polyline, hatch, line or text"};
    }
}

// Fills in one check; nothing is compared until ScriptRunner reaches the action. The End call at
// the bottom serves every branch, so a new form must read all of its words before it gets there.
void ParseExpect(WordReader& r, ScriptAction& a) {
    std::string what = r.Word("what to expect");
    if (what == "message") {
        a.kind = ActionKind::ExpectMessage;
        a.text = r.Text("the message text");
    } else if (what == "no-message") {
        a.kind = ActionKind::ExpectNoMessage;
    } else if (what == "report") {
        a.kind = ActionKind::ExpectReport;
        a.text = r.Text("the report text");
    } else if (what == "debug") {
        a.kind = ActionKind::ExpectDebug;
        a.text = r.Text("the debug text");
    } else if (what == "result") {
        a.kind = ActionKind::ExpectResult;
        a.number = r.Integer("the result", kIntMin, kIntMax);
    } else if (what == "count") {
        a.kind = ActionKind::ExpectCount;
        a.word = r.Word("an element kind");
        // The optional filter comes before the count and is either a part name or a pen, not both.
        // In `expect count object "Desk" 3` the text is Desk and the number 3; in `expect count
        // line pen 5 2` the pen is 5 and the number 2.
        if (!r.AtEnd() && IsQuoted(r.Peek())) {
            if (a.word != "object") throw Fail{"only objects are counted by part name"};
            a.text = r.Text("the part name");
        } else if (r.PeekIs("pen")) {
            r.Word("pen");
            a.has_pen = true;
            a.pen = int16_t(r.Integer("the pen", kShortMin, kShortMax));
        }
        a.number = r.Integer("the count", 0, kIntMax);
    } else if (what == "menu") {
        a.kind = ActionKind::ExpectMenu;
        a.number = r.Integer("the menu item", 1, 1000);
        a.word = r.Word("enabled or disabled");
        if (a.word != "enabled" && a.word != "disabled") throw Fail{"expected enabled or disabled"};
    } else if (what == "file") {
        a.kind = ActionKind::ExpectFile;
        a.text = r.Path("the file");
        a.word = r.Word("exists, missing or equals");
        if (a.word == "equals") {
            a.text2 = r.Path("the file to compare with");
        } else if (a.word != "exists" && a.word != "missing") {
            throw Fail{"expected exists, missing or equals"};
        }
    } else if (what == "item") {
        a.kind = ActionKind::ExpectItem;
        // number holds the item and value the expected content, so `expect item 4 value 12` gives
        // 4 and 12. The form stays in word, because "enabled" and "disabled" need no further
        // field.
        a.number = r.Integer("the dialog item", 1, kShortMax);
        a.word = r.Word("value, text, enabled or disabled");
        if (a.word == "value") {
            a.value = r.Integer("the value", kIntMin, kIntMax);
        } else if (a.word == "text") {
            a.text = r.Text("the selected entry's text");
        } else if (a.word != "enabled" && a.word != "disabled") {
            throw Fail{"expected value, text, enabled or disabled"};
        }
    } else {
        throw Fail{"cannot expect '" + what + "'"};
    }
    r.End();
}

// Sets the kind and only the fields which that kind uses; the others keep their defaults.
void ParseAction(WordReader& r, ScriptAction& a) {
    std::string verb = r.Word("an action");
    if (verb == "menu") {
        a.kind = ActionKind::Menu;
        a.number = r.Integer("the menu item", 1, 1000);
        r.End();
    } else if (verb == "draw") {
        ParseDraw(r, a);
    } else if (verb == "delete") {
        a.kind = ActionKind::Delete;
        a.word = r.Word("an element kind");
        a.number = r.Integer("the element index", 1, kIntMax);
        r.End();
    } else if (verb == "undo" || verb == "refuse-undo" || verb == "ok" || verb == "cancel") {
        a.kind = verb == "undo"          ? ActionKind::Undo
                 : verb == "refuse-undo" ? ActionKind::RefuseUndo
                 : verb == "ok"          ? ActionKind::Ok
                                         : ActionKind::Cancel;
        r.End();
    } else if (verb == "save" || verb == "load") {
        std::string what = r.Word("'plan'");
        if (what != "plan") throw Fail{"expected '" + verb + " plan FILE'"};
        a.kind = verb == "save" ? ActionKind::SavePlan : ActionKind::LoadPlan;
        a.text = r.Path("the plan file");
        r.End();
    } else if (verb == "svg") {
        a.kind = ActionKind::Svg;
        a.text = r.Path("the SVG file");
        r.End();
    } else if (verb == "dump") {
        // A bare "dump" is an action for an open dialog, while "dump elements" and "dump menu" are
        // actions the runner carries out itself. The kinds differ, so IsDialogAction can tell them
        // apart.
        if (r.AtEnd()) {
            a.kind = ActionKind::Dump;
        } else {
            std::string what = r.Word("elements or menu");
            if (what == "elements") {
                a.kind = ActionKind::DumpElements;
                if (!r.AtEnd()) a.word = r.Word("an element kind");
                if (!r.AtEnd() && IsQuoted(r.Peek())) {
                    if (a.word != "object") throw Fail{"only objects are listed by part name"};
                    a.text = r.Text("the part name");
                }
            } else if (what == "menu") {
                a.kind = ActionKind::DumpMenu;
            } else {
                throw Fail{"expected 'dump', 'dump elements [KIND]', 'dump elements object \"PART\"' or 'dump menu'"};
            }
            r.End();
        }
    } else if (verb == "expect") {
        ParseExpect(r, a);
    } else if (verb == "point" || verb == "line") {
        a.kind = verb == "point" ? ActionKind::Point : ActionKind::Line;
        a.points.push_back(r.Coord(verb == "point" ? "the point" : "the line's end"));
        r.End();
    } else if (verb == "polyline") {
        a.kind = ActionKind::Polyline;
        ScriptContour nodes;
        // An answer's arc comes before the node it leads to, unlike in "draw polyline", so the
        // angle waits here until that node is read. "polyline arc 90 5 0 8 0" gives arc_before 90,
        // 0. arc_after stays empty for answers, and arc_before for drawn contours.
        double pending_arc = 0.0;
        while (!r.AtEnd()) {
            if (r.PeekIs("arc")) {
                r.Word("arc");
                if (pending_arc != 0.0) throw Fail{"two arcs on one edge"};
                pending_arc = r.Number("the arc angle");
                if (pending_arc == 0.0) throw Fail{"an arc needs a non-zero angle"};
                continue;
            }
            nodes.points.push_back(r.Coord("a node"));
            nodes.arc_before.push_back(pending_arc);
            pending_arc = 0.0;
        }
        if (nodes.points.empty()) throw Fail{"a polyline answer needs a node"};
        // Without this an angle at the end of the line would be dropped silently.
        if (pending_arc != 0.0) throw Fail{"an arc needs a node after it"};
        a.contours.push_back(nodes);
    } else if (verb == "dialog") {
        a.kind = ActionKind::Dialog;
        a.number = r.Integer("the dialog id", kShortMin, kShortMax);
        r.End();
    } else if (verb == "set") {
        a.kind = ActionKind::Set;
        a.number = r.Integer("the dialog item", 1, kShortMax);
        a.value = r.Integer("the value", kIntMin, kIntMax);
        r.End();
    } else if (verb == "click") {
        a.kind = ActionKind::Click;
        a.number = r.Integer("the dialog item", 1, kShortMax);
        r.End();
    } else if (verb == "save-file") {
        a.kind = ActionKind::SaveFile;
        // Only the bare word means that the user cancels; a file of that name can be given in
        // quotes. The kind remains SaveFile, so whoever takes the answer has to look at word as
        // well.
        if (r.PeekIs("cancel")) {
            r.Word("cancel");
            a.word = "cancel";
        } else {
            a.text = r.Path("the file to save");
        }
        r.End();
    } else {
        throw Fail{"unknown action '" + verb + "'"};
    }
}

// Checks lead bytes and the number of continuation bytes that follow them. 0xE3, for example, asks
// for two more bytes, each with the top bits 10.
bool IsUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // 99 marks a byte that cannot start a character, such as a stray continuation byte 0x81.
        size_t extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : 99;
        // Lead bytes 0xC0 and 0xC1 could only encode ASCII in two bytes, so they are refused. The
        // last test stops a sequence cut off at the end of the line before the loop below reads
        // past it.
        if (extra == 99 || (extra > 0 && c < 0xC2) || i + extra >= text.size()) return false;
        for (size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) return false;
        i += extra + 1;
    }
    return true;
}

std::string Trim(const std::string& text) {
    size_t begin = text.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return std::string();
    size_t end = text.find_last_not_of(" \t\r");
    return text.substr(begin, end - begin + 1);
}

}  // namespace

// Cancel is listed here and in IsDialogAction, because it can turn down a request as well as leave
// an open dialog.
bool ScriptAction::IsAnswer() const {
    switch (kind) {
        case ActionKind::Point:
        case ActionKind::Line:
        case ActionKind::Polyline:
        case ActionKind::Cancel:
        case ActionKind::Dialog:
        case ActionKind::SaveFile:
            return true;
        default:
            return false;
    }
}

// ExpectItem belongs here although it is a check: it looks at a dialog item, so it makes sense
// only while a dialog is open.
bool ScriptAction::IsDialogAction() const {
    switch (kind) {
        case ActionKind::Set:
        case ActionKind::Click:
        case ActionKind::Dump:
        case ActionKind::Ok:
        case ActionKind::Cancel:
        case ActionKind::ExpectItem:
            return true;
        default:
            return false;
    }
}

bool SplitScriptWords(const std::string& line, std::vector<std::string>* words, std::string* reason) {
    words->clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // '\r' counts as a blank, so lines that end in CR LF give the same words as lines that end
        // in LF.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        if (c == '#') break;
        if (c == '"') {
            std::string word = "\"";
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                // \" \\ \n \t are escapes; any other backslash is itself
                // (Windows paths read as they are written).
                if (d == '\\' && i < line.size() &&
                    (line[i] == '"' || line[i] == '\\' || line[i] == 'n' || line[i] == 't')) {
                    char e = line[i++];
                    word += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                    continue;
                }
                word += d;
            }
            if (!closed) {
                *reason = "a text in double quotes is not closed";
                return false;
            }
            // Pushed even when the text is empty, since the mark alone still makes a word. No
            // blank is needed after the closing quote: `"a"b` gives a quoted a and a bare b.
            words->push_back(word);
            continue;
        }
        // Backslashes have no special meaning in a bare word, and a quote in the middle is an
        // ordinary character. A '#' ends the word and starts the comment, so a path that contains
        // one must be quoted.
        std::string word;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#')
            word += line[i++];
        words->push_back(word);
    }
    return true;
}

bool ParseScript(const std::string& text, const std::string& origin, std::vector<ScriptAction>* out,
                 ScriptParseError* error) {
    // Collected apart from *out, which is assigned only after the last line has parsed. On an
    // error the caller's list is untouched.
    std::vector<ScriptAction> actions;
    // A byte-order mark some editors write is not part of the first line.
    size_t start = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    int line_no = 0;
    // For "a\nb" the lines start at 0 and 2, and after the second one start is 4, past the size of
    // 3. The equal case lets the empty piece after a final newline, or an empty text, pass through
    // once.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        // Counts blank and comment lines too, so the number matches what an editor shows.
        ++line_no;
        start = end + 1;
        std::vector<std::string> words;
        std::string reason;
        if (!IsUtf8(line)) {
            *error = ScriptParseError{origin, line_no, "the line is not UTF-8"};
            return false;
        }
        if (!SplitScriptWords(line, &words, &reason)) {
            *error = ScriptParseError{origin, line_no, reason};
            return false;
        }
        if (words.empty()) {
            if (end == text.size()) break;
            continue;
        }
        ScriptAction action;
        action.origin = origin;
        action.line = line_no;
        size_t hash = std::string::npos;
        bool quoted = false;
        // Looks for the comment in the raw line, because the split words no longer show how it was
        // written. The character after a backslash in quotes is skipped, so \" does not end the
        // text and a later '#' inside it is kept. With no comment, hash stays npos and substr
        // takes the whole line.
        for (size_t i = 0; i < line.size() && hash == std::string::npos; ++i) {
            if (line[i] == '\\' && quoted) {
                ++i;
                continue;
            }
            if (line[i] == '"') quoted = !quoted;
            if (line[i] == '#' && !quoted) hash = i;
        }
        action.source = Trim(line.substr(0, hash));
        try {
            WordReader reader(words);
            ParseAction(reader, action);
        } catch (const Fail& fail) {
            *error = ScriptParseError{origin, line_no, fail.reason};
            return false;
        }
        actions.push_back(std::move(action));
        if (end == text.size()) break;
    }
    *out = std::move(actions);
    return true;
}

}  // namespace planhost
