/*
 * Carries out parsed script actions one after another on the plan host and echoes those it runs
 * itself to the transcript. Append adds actions, RunPending walks them with the cursor m_next, and
 * Execute or Expect does the work of one. While a host call is under way, requests are answered
 * through TakeAnswer and TakeDialogAction, which move the same cursor, so one menu action can use
 * up several lines after it. The first failure sets m_failed, and from then on nothing more is run
 * or handed out until Reset.
 */
#include "ScriptRunner.h"

#include <sys/stat.h>

#include <fstream>
#include <iterator>

#include "Encoding.h"
#include "HostText.h"
#include "PlanHost.h"

namespace planhost {

namespace {

// Cancel fits every request, so whoever receives an answer must look at its kind before reading
// points or numbers from it.
bool Fits(AnswerWanted wanted, ActionKind kind) {
    if (kind == ActionKind::Cancel) return true;
    switch (wanted) {
        case AnswerWanted::Point:
            return kind == ActionKind::Point;
        case AnswerWanted::Line:
            return kind == ActionKind::Line;
        case AnswerWanted::Polyline:
            return kind == ActionKind::Polyline;
        case AnswerWanted::Dialog:
            return kind == ActionKind::Dialog;
        case AnswerWanted::SaveFile:
            return kind == ActionKind::SaveFile;
    }
    return false;
}

// Works because source is trimmed and so begins with the verb. For a one-word line find_first_of
// gives npos, and the whole line is returned.
std::string Verb(const ScriptAction& action) {
    size_t end = action.source.find_first_of(" \t");
    return action.source.substr(0, end);
}

// ExpectItem is left out on purpose: IsDialogAction claims it, and Execute tests that first.
bool IsCheck(ActionKind kind) {
    switch (kind) {
        case ActionKind::ExpectMessage:
        case ActionKind::ExpectNoMessage:
        case ActionKind::ExpectReport:
        case ActionKind::ExpectDebug:
        case ActionKind::ExpectResult:
        case ActionKind::ExpectCount:
        case ActionKind::ExpectMenu:
        case ActionKind::ExpectFile:
            return true;
        default:
            return false;
    }
}

// An empty result means the file could not be opened; an empty file gives an empty string. Binary
// mode keeps line endings as they are, which the "equals" check needs for a comparison byte by
// byte.
std::optional<std::string> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Quote(const std::string& utf8) { return "\"" + EscapeForTranscript(utf8) + "\""; }

}  // namespace

// Adds all of the text's actions or none. A parse error is only returned and does not set
// m_failed, so actions already waiting can still run. After a script failure, appended actions
// wait until Reset clears it.
bool ScriptRunner::Append(const std::string& text, const std::string& origin, std::string* error) {
    std::vector<ScriptAction> parsed;
    ScriptParseError parse_error;
    if (!ParseScript(text, origin, &parsed, &parse_error)) {
        if (error != nullptr)
            *error = parse_error.origin + ":" + std::to_string(parse_error.line) + ": " + parse_error.reason;
        return false;
    }
    m_actions.insert(m_actions.end(), std::make_move_iterator(parsed.begin()),
                     std::make_move_iterator(parsed.end()));
    return true;
}

void ScriptRunner::Reset() {
    m_actions.clear();
    m_next = 0;
    m_failed = false;
    m_error.clear();
}

// Expands $SCRIPT and $HOME only at the start of a path and only as a whole first part. With the
// script directory /a/b, "$SCRIPT/x.txt" becomes /a/b/x.txt, while "$SCRIPTS/x.txt" is returned
// unchanged.
std::string ScriptRunner::ResolvePath(const std::string& path) const {
    auto expand = [&](const std::string& name, const std::string& value) -> std::optional<std::string> {
        if (path == name) return value;
        // The slash is part of the comparison but not of the cut, so it is kept between the
        // directory and the rest.
        if (path.compare(0, name.size() + 1, name + "/") == 0) return value + path.substr(name.size());
        return std::nullopt;
    };
    if (auto p = expand("$SCRIPT", m_script_dir)) return *p;
    if (auto p = expand("$HOME", m_host.System().Home())) return *p;
    return path;
}

// Hands out the next action if it can answer the request. The pointer leads into m_actions, so it
// is good only while that list is left unchanged.
const ScriptAction* ScriptRunner::TakeAnswer(AnswerWanted wanted, const std::string& request) {
    if (m_failed || m_next >= m_actions.size()) return nullptr;
    const ScriptAction& action = m_actions[m_next];
    // Null without moving the cursor: a check or a menu action here means that the script has no
    // answer, and the action still has its turn in RunPending. A dialog action goes on to Fits
    // instead, so a "click" where a point is wanted is a script error and not a silent cancel.
    if (!action.IsAnswer() && !action.IsDialogAction()) return nullptr;
    ++m_next;
    if (!Fits(wanted, action.kind)) {
        Fail(action, "'" + Verb(action) + "' does not answer the " + request);
        return nullptr;
    }
    return &action;
}

// Leaves the cursor alone when the next line is no dialog action, so that line runs later as an
// action of its own.
const ScriptAction* ScriptRunner::TakeDialogAction() {
    if (m_failed || m_next >= m_actions.size()) return nullptr;
    const ScriptAction& action = m_actions[m_next];
    if (!action.IsDialogAction()) return nullptr;
    ++m_next;
    return &action;
}

void ScriptRunner::Fail(const ScriptAction& at, const std::string& reason) {
    // Keeps the first error. One failure often leads to others while the host call unwinds, and
    // those would hide the line that caused it.
    if (m_failed) return;
    m_failed = true;
    m_error = at.Where() + ": " + reason;
    m_host.GetTranscript().Event("script error: " + m_error);
}

// Runs until the list ends or a failure is recorded. With nothing waiting it returns true; after a
// failure each call returns false with the same error until Reset.
bool ScriptRunner::RunPending(std::string* error) {
    while (!m_failed && m_next < m_actions.size()) {
        // The cursor moves on before the action runs, because requests made during Execute take
        // their answers from m_next. Moved afterwards, a menu action would be offered as the
        // answer to its own request.
        const ScriptAction& action = m_actions[m_next++];
        Execute(action);
    }
    if (m_failed) {
        if (error != nullptr) *error = m_error;
        return false;
    }
    return true;
}

// Remembers how long the lists are before an action, so the checks after it see only what that
// action added. With a mark of 2 and four messages, "expect message" looks at entries 2 and 3.
void ScriptRunner::MarkEvents() {
    m_mark_messages = m_host.System().Messages().size();
    m_mark_reports = m_host.Reports().size();
    m_mark_debug = m_host.DebugLines().size();
}

bool ScriptRunner::Execute(const ScriptAction& a) {
    Transcript& t = m_host.GetTranscript();
    // Such a line gets here only when no request took it, for instance a "point" after a command
    // that asked for nothing. That is an error, since the script no longer matches what the add-on
    // does.
    if (a.IsAnswer() || a.IsDialogAction()) {
        t.Line("> " + a.source);
        Fail(a, "'" + Verb(a) + "' answers a request, but none is waiting for it");
        return false;
    }
    // Checks return before MarkEvents, so several in a row all look at the same action's output.
    if (IsCheck(a.kind)) return Expect(a);
    MarkEvents();
    t.Line("> " + a.source);
    t.Indent();
    std::string error;
    bool ok = true;
    // Takes the action by reference because it returns the address of its pen; with a copy the
    // pointer would dangle. Null tells the host that the script gave no pen.
    auto pen = [&](const ScriptAction& s) { return s.has_pen ? &s.pen : nullptr; };
    switch (a.kind) {
        case ActionKind::Menu:
            if (!m_host.PickMenu(a.number, &error) && !m_failed) Fail(a, error);
            break;
        case ActionKind::DrawPolyline: {
            ApiElemHead head{};
            // ParseDraw stores exactly one contour for this kind, and two points for a line, so
            // the fixed indexes here and below are valid.
            const ScriptContour& c = a.contours[0];
            ApiErr err = m_host.DrawPolyline(c.points, c.arc_after, a.closed, pen(a), &head);
            if (err != API_OK) Fail(a, "the polyline tool refused the polyline");
            break;
        }
        case ActionKind::DrawHatch: {
            // The host takes corners and arcs as two lists; entry i of both belongs to the same
            // contour, with the outline at 0.
            std::vector<std::vector<ApiCoord>> corners;
            std::vector<std::vector<double>> arcs;
            for (const ScriptContour& c : a.contours) {
                corners.push_back(c.points);
                arcs.push_back(c.arc_after);
            }
            ApiElemHead head{};
            if (m_host.DrawHatch(corners, arcs, a.has_pens ? a.pens : nullptr, &head) != API_OK)
                Fail(a, "the hatch tool refused the hatch");
            break;
        }
        case ActionKind::DrawLine: {
            ApiElemHead head{};
            if (m_host.DrawLine(a.points[0], a.points[1], pen(a), a.has_ltype ? &a.ltype : nullptr, &head) !=
                API_OK)
                Fail(a, "the line tool refused the line");
            break;
        }
        case ActionKind::DrawText: {
            // Script text is UTF-8 and the host's text is cp932. A character without a cp932 form
            // fails the script here, before the text tool is called.
            auto text = Utf8ToCp932(a.text);
            ApiElemHead head{};
            if (!text) {
                Fail(a, "the text cannot be written in cp932");
            } else if (m_host.DrawText(a.points[0], *text, a.has_size ? &a.size : nullptr, &head) != API_OK) {
                Fail(a, "the text tool refused the text");
            }
            break;
        }
        case ActionKind::Delete: {
            int16_t type = ElementTypeByName(a.word);
            if (type == API_ELEM_NONE) {
                Fail(a, "unknown element kind '" + a.word + "'");
            } else if (ApiErr err = m_host.DeleteByUser(type, a.number); err != API_OK) {
                Fail(a, "there is no " + a.word + " " + std::to_string(a.number) + " to delete");
            }
            break;
        }
        case ActionKind::Undo:
            // An empty undo history is only noted in the transcript and does not stop the script.
            if (!m_host.Undo()) t.Event("nothing to undo");
            break;
        case ActionKind::RefuseUndo:
            m_host.RefuseNextUndo();
            t.Event("the next undoable session will be refused");
            break;
        case ActionKind::SavePlan:
            if (!m_host.SavePlan(ResolvePath(a.text), &error)) Fail(a, error);
            break;
        case ActionKind::LoadPlan:
            if (!m_host.LoadPlan(ResolvePath(a.text), &error)) Fail(a, error);
            break;
        case ActionKind::Svg:
            if (!m_host.WriteSvg(ResolvePath(a.text), &error)) Fail(a, error);
            break;
        case ActionKind::DumpElements:
        case ActionKind::DumpMenu:
            Dump(a);
            break;
        default:
            Fail(a, "this action cannot run here");
            break;
    }
    // Every case has to leave by break to reach this, since a return inside the switch would leave
    // the later transcript lines indented. Dump returns early in places, but only to its call
    // above.
    t.Outdent();
    // m_failed also covers errors recorded during the host call, such as an answer of the wrong
    // kind.
    ok = !m_failed;
    return ok;
}

void ScriptRunner::Dump(const ScriptAction& a) {
    Transcript& t = m_host.GetTranscript();
    if (a.kind == ActionKind::DumpMenu) {
        const MenuModel& menu = m_host.Menu();
        if (!menu.IsRegistered()) {
            t.Event("no menu is registered");
            return;
        }
        for (size_t i = 0; i < menu.Items().size(); ++i)
            t.Event("item " + std::to_string(i + 1) + " " + ShowText(menu.Items()[i].text) +
                    (menu.Items()[i].enabled ? " enabled" : " disabled"));
        return;
    }
    int16_t only = API_ELEM_NONE;
    if (!a.word.empty()) {
        only = ElementTypeByName(a.word);
        if (only == API_ELEM_NONE) {
            Fail(a, "unknown element kind '" + a.word + "'");
            return;
        }
    }
    // 0 means no part filter, and it is also what a failed lookup gives, so an unknown name has to
    // stop here or the dump would list all objects.
    int32_t part_index = 0;
    if (!a.text.empty()) {
        auto name = Utf8ToCp932(a.text);
        part_index = name ? m_host.Library().Find(*name) : 0;
        if (part_index == 0) {
            Fail(a, "the library has no part named " + Quote(a.text));
            return;
        }
    }
    m_host.Plan().ForEachLive([&](const PlanElement& e) {
        // The kind is tested before the part. The parser allows a part name only with "object", so
        // libpart_index is read only from elements that passed this test.
        if (only != API_ELEM_NONE && e.record.head.type != only) return;
        if (part_index != 0 && e.record.object.libpart_index != part_index) return;
        t.Event(ElementLine(m_host.Library(), e));
        // Parameter lines are written only when a part was named; a plain listing stays at one
        // line for each element.
        if (part_index == 0) return;
        t.Indent();
        for (const std::string& line : ChangedParamLines(m_host.Library(), e)) t.Event(line);
        t.Outdent();
    });
}

// Compares one expectation with the host's state and changes nothing in the plan. A check that
// holds leaves just its echoed line in the transcript; one that does not goes through the lambda
// below, which fails the script.
bool ScriptRunner::Expect(const ScriptAction& a) {
    Transcript& t = m_host.GetTranscript();
    t.Line("> " + a.source);
    auto fail = [&](const std::string& reason) {
        t.Indent();
        Fail(a, reason);
        t.Outdent();
        return false;
    };
    switch (a.kind) {
        case ActionKind::ExpectMessage:
        case ActionKind::ExpectNoMessage: {
            const auto& messages = m_host.System().Messages();
            std::string shown;
            for (size_t i = m_mark_messages; i < messages.size(); ++i) {
                // The whole message must match, while reports and debug lines need only contain
                // the text.
                if (a.kind == ActionKind::ExpectMessage && messages[i].text == a.text) return true;
                shown += (shown.empty() ? "" : ", ") + Quote(messages[i].text);
            }
            // shown is empty only if no message came at all, because Quote adds its two quote
            // marks even to an empty message.
            if (a.kind == ActionKind::ExpectNoMessage && shown.empty()) return true;
            return fail(a.kind == ActionKind::ExpectNoMessage
                            ? "expected no message, shown: " + shown
                            : "expected the message " + Quote(a.text) +
                                  ", shown: " + (shown.empty() ? "none" : shown));
        }
        case ActionKind::ExpectReport:
        case ActionKind::ExpectDebug: {
            bool report = a.kind == ActionKind::ExpectReport;
            const auto& lines = report ? m_host.Reports() : m_host.DebugLines();
            for (size_t i = report ? m_mark_reports : m_mark_debug; i < lines.size(); ++i)
                if (lines[i].find(a.text) != std::string::npos) return true;
            return fail(std::string("expected ") + (report ? "a report-window" : "a debug") + " line with " +
                        Quote(a.text));
        }
        case ActionKind::ExpectResult:
            if (m_last_result == a.number) return true;
            return fail("expected the result " + std::to_string(a.number) + ", the command returned " +
                        std::to_string(m_last_result));
        case ActionKind::ExpectCount: {
            int16_t type = ElementTypeByName(a.word);
            if (type == API_ELEM_NONE) return fail("unknown element kind '" + a.word + "'");
            int32_t part_index = 0;
            if (!a.text.empty()) {
                auto name = Utf8ToCp932(a.text);
                part_index = name ? m_host.Library().Find(*name) : 0;
                if (part_index == 0) return fail("the library has no part named " + Quote(a.text));
            }
            int32_t count = 0;
            m_host.Plan().ForEachLive(type, [&](const PlanElement& e) {
                if (part_index != 0 && e.record.object.libpart_index != part_index) return;
                // The pen is compared with the first attribute of the element's record, and only
                // if the script named one.
                if (a.has_pen && e.record.attr[0] != a.pen) return;
                ++count;
            });
            if (count == a.number) return true;
            return fail("expected " + std::to_string(a.number) + " " + a.word +
                        (a.text.empty() ? "" : " " + Quote(a.text)) + ", the plan holds " +
                        std::to_string(count));
        }
        case ActionKind::ExpectMenu: {
            const MenuItem* item = m_host.Menu().Item(a.number);
            if (item == nullptr) return fail("the menu has no item " + std::to_string(a.number));
            // Both sides are yes or no: for "disabled" the right side is false, so the check holds
            // when the item is not enabled.
            if (item->enabled == (a.word == "enabled")) return true;
            return fail("expected menu item " + std::to_string(a.number) + " " + a.word + ", it is " +
                        (item->enabled ? "enabled" : "disabled"));
        }
        case ActionKind::ExpectFile: {
            std::string path = ResolvePath(a.text);
            struct stat info {};
            // stat succeeds for a directory as well, so "exists" accepts one. If stat fails for
            // any reason, the path counts as missing.
            bool exists = ::stat(path.c_str(), &info) == 0;
            if (a.word == "exists") return exists ? true : fail("expected the file " + a.text + " to exist");
            if (a.word == "missing") return !exists ? true : fail("expected no file " + a.text);
            // Only "equals" is left at this point, as the parser lets no other word through. Both
            // files must be readable, and two empty files are equal.
            auto mine = ReadBytes(path);
            auto other = ReadBytes(ResolvePath(a.text2));
            if (!mine) return fail("cannot read " + a.text);
            if (!other) return fail("cannot read " + a.text2);
            if (*mine == *other) return true;
            return fail("the file " + a.text + " differs from " + a.text2);
        }
        default:
            return fail("this check cannot run here");
    }
}

}  // namespace planhost
