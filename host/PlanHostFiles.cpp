#include "PlanHost.h"

namespace planhost {

bool PlanHost::SavePlan(const std::string& path, std::string* error) {
    *error = path + ": plan files are not written yet";
    return false;
}
bool PlanHost::LoadPlan(const std::string& path, std::string* error) {
    *error = path + ": plan files are not read yet";
    return false;
}
bool PlanHost::WriteSvg(const std::string& path, std::string* error) {
    *error = path + ": the plan view is not drawn yet";
    return false;
}

}  // namespace planhost
