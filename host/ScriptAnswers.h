// Where the add-on's requests find the user's answers: the script's next
// lines. The host asks for an answer when a request comes; the script
// either has one, has none (the request is cancelled as Esc would), or has
// an answer of the wrong kind (a script error at that line).
#pragma once

#include <string>

#include "ScriptParser.h"

namespace planhost {

enum class AnswerWanted { Point, Line, Polyline, Dialog, SaveFile };

class AnswerSource {
public:
    virtual ~AnswerSource() = default;
    // The next action when it answers the request; null when there is no
    // answer for it. `request` names the request for an error line.
    virtual const ScriptAction* TakeAnswer(AnswerWanted wanted, const std::string& request) = 0;
    // Inside an open dialog: the next action when it acts on a dialog.
    virtual const ScriptAction* TakeDialogAction() = 0;
    virtual void Fail(const ScriptAction& at, const std::string& reason) = 0;
    virtual bool Failed() const = 0;
};

}  // namespace planhost
