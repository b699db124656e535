// Runs scripts: the user's actions one after the other, and the answers
// the add-on's requests take while a command runs. A script error stops
// the run; inside a command it cancels what is open and lets the command
// come back first.
#pragma once

#include <string>
#include <vector>

#include "ScriptAnswers.h"
#include "ScriptParser.h"

namespace planhost {

class PlanHost;

class ScriptRunner : public AnswerSource {
public:
    explicit ScriptRunner(PlanHost& host) : m_host(host) {}

    // Parses and appends; false (nothing appended) on a parse error.
    bool Append(const std::string& text, const std::string& origin, std::string* error);
    // Runs the pending top-level actions; false at the first script error.
    bool RunPending(std::string* error);
    // Folder that "$SCRIPT/" stands for (the current script's folder).
    void SetScriptDir(const std::string& dir) { m_script_dir = dir; }
    std::string ResolvePath(const std::string& path) const;

    // AnswerSource
    const ScriptAction* TakeAnswer(AnswerWanted wanted, const std::string& request) override;
    const ScriptAction* TakeDialogAction() override;
    void Fail(const ScriptAction& at, const std::string& reason) override;
    bool Failed() const override { return m_failed; }
    const std::string& Error() const { return m_error; }
    // Drops the failure and what was left of the failed script.
    void Reset();

    size_t Pending() const { return m_actions.size() - m_next; }
    int32_t LastResult() const { return m_last_result; }
    void SetLastResult(int32_t result) { m_last_result = result; }

private:
    bool Execute(const ScriptAction& action);
    bool Expect(const ScriptAction& action);
    void Dump(const ScriptAction& action);
    void MarkEvents();

    PlanHost& m_host;
    std::vector<ScriptAction> m_actions;
    size_t m_next = 0;
    bool m_failed = false;
    std::string m_error;
    std::string m_script_dir = ".";
    int32_t m_last_result = 0;
    // Where the events of the latest action begin (for the checks).
    size_t m_mark_messages = 0;
    size_t m_mark_reports = 0;
    size_t m_mark_debug = 0;
};

}  // namespace planhost
