// The script language: one action a line, '#' starts a comment outside
// quotes, words separated by blanks, texts in double quotes (\" \\ \n \t;
// any other backslash stands for itself).
// Every line is parsed before anything runs, so a malformed script changes
// nothing.
#pragma once

#include <string>
#include <vector>

#include "HostApi.h"

namespace planhost {

enum class ActionKind {
    // the user's own actions
    Menu,
    DrawPolyline,
    DrawHatch,
    DrawLine,
    DrawText,
    Delete,
    Undo,
    RefuseUndo,
    SavePlan,
    LoadPlan,
    Svg,
    DumpElements,
    DumpMenu,
    // checks
    ExpectMessage,
    ExpectNoMessage,
    ExpectReport,
    ExpectDebug,
    ExpectResult,
    ExpectCount,
    ExpectMenu,
    ExpectFile,
    // answers to the add-on's requests
    Point,
    Line,
    Polyline,
    Cancel,
    Dialog,
    SaveFile,
    // actions inside a dialog
    Set,
    Click,
    Dump,
    Ok,
    ExpectItem,
};

// A contour of the polyline and hatch tools: its corners and the signed
// central angle of the edge from corner i to the next (0 = straight).
struct ScriptContour {
    std::vector<ApiCoord> points;
    std::vector<double> arc_after;  // parallel to points
    // Polyline answers: the angle of the edge that ends at corner i (the
    // edge before the first listed corner starts at the given start).
    std::vector<double> arc_before;
};

struct ScriptAction {
    ActionKind kind = ActionKind::Menu;
    std::string origin;  // script file or chunk name
    int line = 0;
    std::string source;  // the line as written, without comment and outer blanks

    int32_t number = 0;  // menu item, dialog id, item, result, count, index
    int32_t value = 0;   // set value
    bool has_pen = false;
    int16_t pen = 0;
    bool has_ltype = false;
    int16_t ltype = 0;
    bool has_pens = false;
    int16_t pens[3] = {0, 0, 0};
    bool closed = false;
    double size = 0.0;
    bool has_size = false;
    std::vector<ScriptContour> contours;  // polyline tool: one; hatch: outline then holes
    std::vector<ApiCoord> points;         // point / line answer, line tool ends, text place
    std::string text;                     // quoted text (UTF-8), part name, path, sub-command word
    std::string word;                     // expect forms: "enabled", "exists", element kind ...
    std::string text2;                    // second path or text

    bool IsAnswer() const;        // answers a request of the add-on
    bool IsDialogAction() const;  // acts inside an open dialog
    std::string Where() const { return origin + ":" + std::to_string(line); }
};

struct ScriptParseError {
    std::string origin;
    int line = 0;
    std::string reason;
};

// Parses the whole text; false with the first error.
bool ParseScript(const std::string& text, const std::string& origin, std::vector<ScriptAction>* out,
                 ScriptParseError* error);

// Splits a line into words; false on an unclosed quote. Quoted words keep a
// leading '"' marker so that `"close"` is not the word close.
bool SplitScriptWords(const std::string& line, std::vector<std::string>* words, std::string* reason);

}  // namespace planhost
