-- The current plan's customer holds a comma and quotes: the exported rows
-- must still open as the same columns.
INSERT INTO plans (plan_no, customer, site, is_current) VALUES
    ('P-2026-0147', '山田 太郎', '山田邸 ウッドデッキ', 0),
    ('P-2026-0148', '北村 "匠" 工務店, 札幌', '円山の家', 1);
