// The current plan of the customer-plan database (schema:
// customer_plan_schema.sql). The database is opened read-only and asked
// with bound parameters only.
#pragma once

#include <string>
#include <vector>

namespace getmdb {

struct CurrentPlan {
    enum class Outcome {
        Found,       // fields holds plan_no, customer, site (UTF-8)
        NoPlan,      // the database has no current plan
        NoDatabase,  // no such file, or not a customer-plan database; reason says why
    };
    Outcome outcome = Outcome::NoDatabase;
    std::vector<std::string> fields;
    std::string reason;
};

// database_path: a path of this file system (UTF-8).
CurrentPlan ReadCurrentPlan(const std::string& database_path);

}  // namespace getmdb
