/*
 * Fetches at most one current plan from an SQLite file and returns its columns as text. A failed
 * open, prepare or step goes through Unreadable, so the caller finds the reason in the result. The
 * connection lives within a single call, and nothing is kept between calls.
 */
#include "CustomerPlanDatabase.h"

#include <sqlite3.h>

namespace getmdb {

namespace {

// The manager may be writing the database at the moment we read it.
constexpr int kBusyTimeoutMs = 2000;
constexpr int kCurrentFlag = 1;

constexpr const char* kCurrentPlanQuery =
    "SELECT plan_no, customer, site FROM plans WHERE is_current = ?1 ORDER BY plan_no LIMIT 1";

// Copies SQLite's message, so it has to run before the connection is closed; db is null when
// SQLite could not allocate a handle.
CurrentPlan Unreadable(sqlite3* db, const std::string& what) {
    CurrentPlan result;
    result.outcome = CurrentPlan::Outcome::NoDatabase;
    result.reason = what + (db != nullptr ? std::string(": ") + sqlite3_errmsg(db) : std::string());
    return result;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    // Asked after the text, so the count is that of the UTF-8 form just fetched. A NULL column
    // becomes an empty string and keeps its place in fields.
    int bytes = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(reinterpret_cast<const char*>(text), size_t(bytes)) : std::string();
}

}  // namespace

CurrentPlan ReadCurrentPlan(const std::string& database_path) {
    sqlite3* db = nullptr;
    // Read-only and no URI syntax: a '?' or '#' in the path is part of the name.
    int rc = sqlite3_open_v2(database_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK) {
        CurrentPlan result = Unreadable(db, "cannot open " + database_path);
        // A failed open usually still leaves a handle to release; closing null does nothing.
        sqlite3_close(db);
        return result;
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);

    sqlite3_stmt* statement = nullptr;
    // Opening does not check the content, so a foreign file or a missing plans table first shows
    // here.
    if (sqlite3_prepare_v2(db, kCurrentPlanQuery, -1, &statement, nullptr) != SQLITE_OK) {
        CurrentPlan result = Unreadable(db, database_path + " is not a customer-plan database");
        sqlite3_close(db);
        return result;
    }
    sqlite3_bind_int(statement, 1, kCurrentFlag);

    CurrentPlan result;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        result.outcome = CurrentPlan::Outcome::Found;
        for (int column = 0; column < 3; ++column) result.fields.push_back(ColumnText(statement, column));
    } else if (rc == SQLITE_DONE) {
        result.outcome = CurrentPlan::Outcome::NoPlan;
    } else {
        result = Unreadable(db, "cannot read " + database_path);
    }
    // The statement goes first, because sqlite3_close refuses while one is still unfinalized.
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return result;
}

}  // namespace getmdb
