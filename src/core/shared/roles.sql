-- The least-privilege roles of Quillaro's shared prize stock, for a database
-- administrator: run it once in the campaign database, after schema.sql
-- (psql -d quillaro -f schema.sql -f roles.sql), as the tables' owner.
-- Running it again changes nothing.
--
--   quillaro_station    what a station at a ceremony needs: read the
--                       campaigns and prizes, change only prizes.won (a win,
--                       an undo, a clearing) and add journal lines.
--   quillaro_organiser  a station that also creates campaigns and edits the
--                       prizes' names and quantities and the draw mode (the
--                       prize settings window).
--
-- Neither may log in: give each station and organiser a login of its own in
-- one of them, its password in the station's ~/.pgpass, e.g.
--   CREATE ROLE hall_a LOGIN IN ROLE quillaro_station;
--   CREATE ROLE office LOGIN IN ROLE quillaro_organiser;
--   \password hall_a

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'quillaro_station') THEN
        CREATE ROLE quillaro_station NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'quillaro_organiser') THEN
        CREATE ROLE quillaro_organiser NOLOGIN;
    END IF;
END
$$;

-- A station: read everything, change the won counts, add journal lines.
GRANT USAGE ON SCHEMA public TO quillaro_station;
GRANT SELECT ON quillaro_schema, campaigns, prizes, journal TO quillaro_station;
-- (SELECT ... FOR UPDATE on prizes needs an UPDATE right; this is the only one.)
GRANT UPDATE (won) ON prizes TO quillaro_station;
GRANT INSERT ON journal TO quillaro_station;
GRANT USAGE ON SEQUENCE journal_id_seq TO quillaro_station;

-- An organiser: everything a station may, and the campaigns and prizes.
GRANT quillaro_station TO quillaro_organiser;
GRANT INSERT ON campaigns, prizes TO quillaro_organiser;
GRANT USAGE ON SEQUENCE campaigns_id_seq TO quillaro_organiser;
GRANT UPDATE (mode) ON campaigns TO quillaro_organiser;
GRANT UPDATE (name, quantity) ON prizes TO quillaro_organiser;
