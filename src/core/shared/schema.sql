-- Quillaro's shared prize stock: the tables every station draws from.
--
-- Schema version 1. The first station that connects runs this file when the
-- tables are missing (in one transaction, under pg_advisory_xact_lock, so two
-- stations starting at once do not collide); a database administrator may as
-- well run it by hand (psql -f schema.sql) and hand out the roles of
-- roles.sql beside it. Everything is in the connecting user's search_path
-- (normally "public"); on PostgreSQL 15 only the database's owner may create
-- tables there unless granted.
--
-- Stored names:
--   campaigns.mode, prizes.mode, journal.mode:
--     'quantity'    按数量: a won unit leaves the box until the results are
--                   cleared; won never exceeds quantity.
--     'probability' 按概率: a won unit goes back; quantities are weights.
--   journal.kind:
--     'win'   中奖  a landing (slot, prize name, won_after, units_left, claim_id)
--     'undo'  撤销  a landing taken back (undoes = that landing's id)
--     'clear' 清空  every won count set to 0 (slot NULL)

-- The schema's version: one row per version applied; later versions migrate
-- from the highest one present.
CREATE TABLE IF NOT EXISTS quillaro_schema (
    version integer PRIMARY KEY,
    applied timestamptz NOT NULL DEFAULT now()
);

-- One campaign (活动) shared by the stations that name it.
CREATE TABLE IF NOT EXISTS campaigns (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    name text NOT NULL UNIQUE,
    mode text NOT NULL DEFAULT 'quantity' CHECK (mode IN ('quantity', 'probability')),
    created timestamptz NOT NULL DEFAULT now(),
    -- The target of prizes' (campaign, mode) key.
    UNIQUE (id, mode)
);

-- The eight prizes of a campaign. prizes.mode is a copy of its campaign's
-- mode, kept equal by the foreign key (ON UPDATE CASCADE), so that the cap
-- "won never above quantity in quantity mode" is a plain CHECK: a hand-written
-- UPDATE of won or quantity, or a switch of the campaign to quantity mode
-- while a prize has more won than its quantity, is refused by the database.
CREATE TABLE IF NOT EXISTS prizes (
    campaign bigint NOT NULL,
    slot smallint NOT NULL CHECK (slot BETWEEN 1 AND 8),
    name text NOT NULL DEFAULT '',
    quantity bigint NOT NULL DEFAULT 0 CHECK (quantity >= 0),
    won bigint NOT NULL DEFAULT 0 CHECK (won >= 0),
    mode text NOT NULL,
    PRIMARY KEY (campaign, slot),
    FOREIGN KEY (campaign, mode) REFERENCES campaigns (id, mode) ON UPDATE CASCADE ON DELETE CASCADE,
    CONSTRAINT won_within_quantity CHECK (mode <> 'quantity' OR won <= quantity)
);

-- Every landing, undo and clearing, by every station.
CREATE TABLE IF NOT EXISTS journal (
    id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    campaign bigint NOT NULL REFERENCES campaigns (id) ON DELETE CASCADE,
    time timestamptz NOT NULL DEFAULT now(),
    station text NOT NULL,
    kind text NOT NULL CHECK (kind IN ('win', 'undo', 'clear')),
    slot smallint CHECK (slot BETWEEN 1 AND 8),
    prize_name text,
    mode text NOT NULL CHECK (mode IN ('quantity', 'probability')),
    -- The campaign's units left after the event (quantity mode; NULL by probability).
    units_left bigint,
    -- The slot's won count after the event (NULL for a clearing).
    won_after bigint,
    -- The station's own id for a landing: a landing whose commit the station
    -- did not hear about is found again by it, and never written twice.
    claim_id uuid UNIQUE,
    -- For an undo: the landing it takes back (each landing at most once).
    undoes bigint UNIQUE REFERENCES journal (id),
    CHECK ((kind = 'clear') = (slot IS NULL)),
    CHECK ((kind = 'undo') = (undoes IS NOT NULL))
);
CREATE INDEX IF NOT EXISTS journal_by_station ON journal (campaign, station, id);
CREATE INDEX IF NOT EXISTS journal_by_kind ON journal (campaign, kind, id);

INSERT INTO quillaro_schema (version) VALUES (1) ON CONFLICT (version) DO NOTHING;
