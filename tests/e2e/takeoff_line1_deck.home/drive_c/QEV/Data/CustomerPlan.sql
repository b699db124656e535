INSERT INTO plans (plan_no, customer, site, is_current) VALUES
    ('P-2026-0201', '佐藤 一郎', '佐藤邸 デッキ', 1);
