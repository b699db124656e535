// What a person at the host would see, as UTF-8 lines: menus, prompts,
// rubber lines, dialogs, messages, report-window and debug lines, and the
// echo of every script action. Deterministic: no addresses, no times, and
// the home folder shown as "%HOME%".
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace planhost {

class Transcript {
public:
    // Lines go to the stream as they come (when set) and are kept.
    void SetStream(std::FILE* stream) { m_stream = stream; }
    void SetHome(const std::string& native_home, const std::string& windows_home);

    void Line(const std::string& utf8);
    // An indented line inside a command or a dialog.
    void Event(const std::string& utf8) { Line(std::string(m_indent, ' ') + utf8); }
    void Indent() { m_indent += 2; }
    void Outdent() { m_indent = m_indent >= 2 ? m_indent - 2 : 0; }

    const std::vector<std::string>& Lines() const { return m_lines; }
    std::string Text() const;
    void Clear() { m_lines.clear(); }

    // The home folder replaced by %HOME% in a path or text (UTF-8).
    std::string HidePaths(const std::string& utf8) const;

private:
    std::FILE* m_stream = nullptr;
    std::vector<std::string> m_lines;
    size_t m_indent = 0;
    std::string m_native_home;
    std::string m_windows_home;
};

// Numbers as the transcript shows them: 4 decimals, never "-0.0000".
std::string FormatNumber(double value);
std::string FormatPoint(double x, double y);

}  // namespace planhost
