/*
 * Collects transcript lines, hides the home folder in each one as it is stored, and echoes it at
 * once when a stream is set. Because the hiding happens in Line, SetHome affects only the lines
 * added after it.
 */
#include "Transcript.h"

namespace planhost {

namespace {

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
    // An empty search text would match at every position and the loop would not end; SetHome
    // leaves both homes empty when nothing is to be hidden.
    if (from.empty()) return;
    size_t at = 0;
    while ((at = text->find(from, at)) != std::string::npos) {
        text->replace(at, from.size(), to);
        // Going on behind the inserted text keeps a replacement from being searched again.
        at += to.size();
    }
}

}  // namespace

void Transcript::SetHome(const std::string& native_home, const std::string& windows_home) {
    // A home at the root would hide every path; it is shown as it is.
    bool hideable = native_home.size() > 1;
    m_native_home = hideable ? native_home : std::string();
    m_windows_home = hideable ? windows_home : std::string();
}

void Transcript::Line(const std::string& utf8) {
    m_lines.push_back(HidePaths(utf8));
    if (m_stream != nullptr) {
        std::fputs(m_lines.back().c_str(), m_stream);
        std::fputc('\n', m_stream);
        std::fflush(m_stream);
    }
}

std::string Transcript::Text() const {
    std::string text;
    for (const std::string& line : m_lines) {
        text += line;
        text += '\n';
    }
    return text;
}

std::string Transcript::HidePaths(const std::string& utf8) const {
    std::string text = utf8;
    // The longer form first, in case one contains the other.
    if (m_windows_home.size() >= m_native_home.size()) {
        ReplaceAll(&text, m_windows_home, "%HOME%");
        ReplaceAll(&text, m_native_home, "%HOME%");
    } else {
        ReplaceAll(&text, m_native_home, "%HOME%");
        ReplaceAll(&text, m_windows_home, "%HOME%");
    }
    return text;
}

std::string FormatNumber(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f", value);
    std::string out = text;
    // A value such as -0.00001 rounds to "-0.0000"; without this it would differ from a plain zero
    // in the transcript.
    if (out == "-0.0000") out = "0.0000";
    return out;
}

std::string FormatPoint(double x, double y) { return "(" + FormatNumber(x) + ", " + FormatNumber(y) + ")"; }

}  // namespace planhost
