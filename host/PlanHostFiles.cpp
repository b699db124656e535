// Plan files and the plan view of the host.
#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "PlanFile.h"
#include "PlanHost.h"
#include "SvgWriter.h"

namespace planhost {

namespace {

bool WriteFile(const std::string& path, const std::string& bytes, std::string* error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << bytes;
    // Small files stay in the stream's buffer until it is flushed and closed:
    // a full disk shows only there.
    if (out) out.flush();
    if (out.is_open()) out.close();
    if (!out) {
        *error = path + ": cannot write the file";
        return false;
    }
    return true;
}

// A path that names something other than a plain file (a device, a pipe, a
// link) is written through, never replaced by a renamed file.
bool IsOtherThanPlainFile(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

bool PlanHost::SavePlan(const std::string& path, std::string* error) {
    // Written as it is made, into a file beside the plan that takes the
    // plan's name once it is whole: a plan that cannot be written leaves the
    // file that was there as it was.
    const bool in_place = IsOtherThanPlainFile(path);
    const std::string partial = in_place ? path : path + ".saving";
    std::string why;
    bool written = false;
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        if (!out) {
            *error = path + ": cannot write the file";
            return false;
        }
        written = WritePlanJson(m_plan, m_library, out, &why);
        out.close();
        if (written && !out) why.clear();
        written = written && bool(out);
    }
    if (!written || (!in_place && std::rename(partial.c_str(), path.c_str()) != 0)) {
        if (!in_place) std::remove(partial.c_str());
        *error = why.empty() ? path + ": cannot write the file" : path + ": " + why;
        return false;
    }
    m_transcript.Event("plan saved");
    return true;
}

bool PlanHost::LoadPlan(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        *error = path + ": cannot read the plan";
        return false;
    }
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ElementDatabase loaded;
    std::string why;
    // Everything is read and checked before the plan changes.
    if (!ReadPlanJson(text, m_library, m_elements, &loaded, &why)) {
        *error = path + ": " + why;
        return false;
    }
    // The loaded database is moved away here, so the counts below are taken from m_plan.
    m_plan.ReplaceElements(std::move(loaded));
    std::string counts;
    for (int16_t type : KnownElementTypes())
        if (int32_t n = m_plan.LiveCount(type))
            counts += " " + std::to_string(n) + " " + ElementTypeName(type);
    m_transcript.Event("plan loaded:" + (counts.empty() ? std::string(" empty") : counts));
    return true;
}

bool PlanHost::WriteSvg(const std::string& path, std::string* error) {
    if (!WriteFile(path, WritePlanSvg(m_plan, m_library), error)) return false;
    m_transcript.Event("plan view written");
    return true;
}

}  // namespace planhost
