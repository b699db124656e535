-- The example customers' plans. scripts/make_plan_database.sh loads this
-- over the schema into CustomerPlan.mdb beside it (the database file itself
-- is never committed).
INSERT INTO plans (plan_no, customer, site, is_current) VALUES
    ('P-2026-0146', '佐藤 花子', '佐藤邸 テラス', 0),
    ('P-2026-0147', '山田 太郎', '山田邸 ウッドデッキ', 1),
    ('P-2026-0148', '北村工務店, 札幌', '円山の家', 0);
