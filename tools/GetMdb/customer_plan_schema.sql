-- The customer-plan database CustomerPlan.mdb of the host product, as an
-- SQLite database. Texts are UTF-8 (SQLite's own); GetMdb writes them in
-- cp932 for the add-on.
--
-- plans: one row per plan of a customer.
--   plan_no     the plan number as the manager shows it ("P-2026-0147")
--   customer    the customer's name
--   site        the site or plan name
--   is_current  1 for the plan open in the manager, else 0; at most one
--               plan is current (the index below refuses a second)
CREATE TABLE plans (
    plan_no    TEXT    NOT NULL PRIMARY KEY,
    customer   TEXT    NOT NULL DEFAULT '',
    site       TEXT    NOT NULL DEFAULT '',
    is_current INTEGER NOT NULL DEFAULT 0 CHECK (is_current IN (0, 1))
);
CREATE UNIQUE INDEX plans_one_current ON plans (is_current) WHERE is_current = 1;
