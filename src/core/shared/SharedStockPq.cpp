// The shared stock over libpq. Every change of a campaign is one transaction
// that first locks the campaign's eight prize rows (SELECT … FOR UPDATE), so
// the stations' landings, undos, clearings and prize settings follow one
// another; the database's own checks (schema.sql) refuse the rest.
#include <libpq-fe.h>

#include <QUuid>
#include <algorithm>

#include "core/draw/DrawEngine.h"
#include "core/shared/PgSession.h"
#include "core/shared/SharedSchema.h"
#include "core/shared/SharedStock.h"
#include "core/store/PrizeNames.h"
#include "core/text/Messages.h"

namespace quillaro {

namespace {

// pg_advisory_xact_lock's key while the tables are made ("Quillaro" in ASCII).
constexpr qint64 kSchemaLockKey = 0x5175696C6C61726FLL;
// The largest quantity the prize settings take.
constexpr qint64 kMaxQuantity = 2000000000;

// Any name other than "probability" reads as quantity mode, so the server's mode text always maps
// to a mode.
QString ModeName(DrawMode mode) {
    return mode == DrawMode::ByQuantity ? QStringLiteral("quantity") : QStringLiteral("probability");
}
DrawMode ModeFromName(const QString& name) {
    return name == QLatin1String("probability") ? DrawMode::ByProbability : DrawMode::ByQuantity;
}

// A parsed connection string; nullptr when it does not parse (then *error
// holds libpq's reason).
using Options = std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)>;
// PQconninfoParse gives its reason in a string freed with PQfreemem. A null result with no message
// is reported as out of memory. error may be null when the reason is not wanted.
Options ParseConnection(const QString& conninfo, QString* error) {
    char* message = nullptr;
    Options options(PQconninfoParse(conninfo.toUtf8().constData(), &message), &PQconninfoFree);
    if (!options && error)
        *error = OneLine(message ? message : "out of memory");
    if (message)
        PQfreemem(message);
    return options;
}
// Walks the option array to its end entry, whose keyword is null. An unknown keyword and a known
// one left unset both give an empty string.
QString OptionValue(const Options& options, const char* keyword) {
    for (const PQconninfoOption* o = options.get(); o && o->keyword; ++o) {
        if (qstrcmp(o->keyword, keyword) == 0)
            return QString::fromUtf8(o->val ? o->val : "");
    }
    return {};
}

// The columns the locked prizes are read with, slot 1 first.
constexpr char kLockPrizes[] =
    "SELECT p.campaign, p.slot, p.name, p.quantity, p.won, p.mode FROM prizes p "
    "JOIN campaigns c ON c.id = p.campaign WHERE c.name = $1 ORDER BY p.slot FOR UPDATE OF p";
// The same layout as kLockPrizes, with the campaign id first, but the mode comes from campaigns
// and no row is locked. CampaignFrom reads both.
constexpr char kReadCampaign[] =
    "SELECT c.id, p.slot, p.name, p.quantity, p.won, c.mode FROM campaigns c "
    "JOIN prizes p ON p.campaign = c.id WHERE c.name = $1 ORDER BY p.slot";
// A station's landings ($1 campaign id, $2 station) since the campaign's
// last clearing that are not taken back; the caller adds what it needs.
#define QUILLARO_STANDING_LANDINGS                                                                 \
    " FROM journal j WHERE j.campaign = $1 AND j.station = $2 AND j.kind = 'win'"                  \
    " AND j.id > coalesce((SELECT max(k.id) FROM journal k WHERE k.campaign = $1 AND k.kind = 'clear'), 0)" \
    " AND NOT EXISTS (SELECT 1 FROM journal u WHERE u.undoes = j.id)"
// One row of slot and count per slot with standing landings; slots with none are absent.
constexpr char kStationWins[] = "SELECT j.slot, count(*)" QUILLARO_STANDING_LANDINGS " GROUP BY j.slot";
// The newest standing landing by journal id, which is the one undoLast takes back.
constexpr char kLastLanding[] = "SELECT j.id, j.slot, j.prize_name" QUILLARO_STANDING_LANDINGS " ORDER BY j.id DESC LIMIT 1";
#undef QUILLARO_STANDING_LANDINGS
// Ten parameters in column order, filled by journal().
constexpr char kJournalLine[] =
    "INSERT INTO journal (campaign, station, kind, slot, prize_name, mode, units_left, won_after, claim_id, undoes) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10)";

// "($1, 1, $3, $4::bigint, …), ($1, 2, $5, $6::bigint, …) …": eight prize
// rows, each with a name (NAME) and a quantity (QTY) from the parameters
// that follow the `leading` ones.
QByteArray EightPrizeRows(const char* rowPattern, int leading) {
    // With leading 2, slot 1 gets NAME=$3 and QTY=$4, and slot 8 gets $17 and $18. With leading 1,
    // slot 1 gets $2 and $3, and slot 8 gets $16 and $17.
    QByteArray rows;
    for (int slot = 1; slot <= 8; ++slot) {
        if (slot > 1)
            rows += ", ";
        rows += QByteArray(rowPattern)
                    .replace("SLOT", QByteArray::number(slot))
                    .replace("NAME", "$" + QByteArray::number(leading + 2 * slot - 1))
                    .replace("QTY", "$" + QByteArray::number(leading + 2 * slot));
    }
    return rows;
}
// 18 parameters: the campaign id, the mode name, then each slot's name and quantity. Won counts
// start at 0.
const QByteArray kInsertPrizes = "INSERT INTO prizes (campaign, slot, name, quantity, won, mode) VALUES " +
                                 EightPrizeRows("($1, SLOT, NAME, QTY::bigint, 0, $2)", 2);
// 17 parameters: the campaign id, then each slot's name and quantity, matched to the rows by slot.
const QByteArray kUpdatePrizes = "UPDATE prizes p SET name = v.name, quantity = v.quantity FROM (VALUES " +
                                 EightPrizeRows("(SLOT, NAME, QTY::bigint)", 1) +
                                 ") AS v(slot, name, quantity) WHERE p.campaign = $1 AND p.slot = v.slot";

// The parameters of EightPrizeRows: the leading ones, then each slot's name and quantity.
std::vector<PgParam> EightPrizeParams(std::vector<PgParam> params, const std::array<QString, 8>& names,
                                      const std::array<qint64, 8>& quantities) {
    // The order must match EightPrizeRows: name then quantity, slot 1 first.
    for (size_t i = 0; i < 8; ++i) {
        params.emplace_back(names[i]);
        params.emplace_back(quantities[i]);
    }
    return params;
}

// The campaign's rows as read by kLockPrizes or kReadCampaign.
struct CampaignRows {
    qint64 id = 0;
    Campaign campaign;
};
// No rows means the campaign does not exist. A row count other than eight, or slots not numbered 1
// to 8 in order, is reported as damaged data. The id and mode are read from the first row.
SharedResult<CampaignRows> CampaignFrom(const PgRows& rows, const QString& name) {
    if (!rows.ok)
        return SharedResult<CampaignRows>::failed(rows.error);
    if (rows.size() == 0)
        return SharedResult<CampaignRows>::failed(kSharedNoCampaign.arg(name));
    if (rows.size() != 8)
        return SharedResult<CampaignRows>::failed(kSharedDataDamaged);
    CampaignRows c;
    c.id = rows.number(0, 0);
    c.campaign.name = name;
    c.campaign.mode = ModeFromName(rows.text(0, 5));
    for (size_t i = 0; i < 8; ++i) {
        if (rows.number(i, 1) != static_cast<qint64>(i) + 1)
            return SharedResult<CampaignRows>::failed(kSharedDataDamaged);
        c.campaign.prizes[i] = {rows.text(i, 2), rows.number(i, 3), rows.number(i, 4)};
    }
    return SharedResult<CampaignRows>::ok(std::move(c));
}

template <class T>
SharedResult<T> Failed(const QString& reason) {
    return SharedResult<T>::failed(reason);
}

}  // namespace

// Always true in this build; the calls below reach a server through PgSession.
bool SharedStockAvailable() { return true; }

// libpq's own parser decides, so a string accepted here also parses in open(). Only the password
// option is checked for a password.
std::optional<QString> ConnectionStringProblem(const QString& conninfo) {
    if (conninfo.trimmed().isEmpty())
        return std::nullopt;
    QString reason;
    const Options options = ParseConnection(conninfo, &reason);
    if (!options)
        return kSharedConnectionInvalid.arg(reason);
    if (!OptionValue(options, "password").isEmpty())
        return kSharedPasswordInConnection;
    return std::nullopt;
}

// problem is worked out once from the settings. While it is set, every public call fails with it
// before any connection is tried.
struct SharedStock::Impl {
    Impl(SharedStockSettings s, std::chrono::milliseconds t)
        : settings(std::move(s)), timeout(t), problem(ConnectionStringProblem(settings.connection)),
          session(settings.connection.toUtf8(), t) {}

    SharedStockSettings settings;
    std::chrono::milliseconds timeout;
    std::optional<QString> problem;
    PgSession session;
    // The claim id of a landing that may have been committed unheard.
    std::optional<QString> pendingClaim;
    // What the next claim's commit does, for tests.
    enum class Fault { None, LoseCommitAnswer, DropBeforeCommit } fault = Fault::None;

    // Starts a public call: the deadline, and a connection. Empty when open.
    QString start() {
        // A bad connection string stops the call here, before the deadline is set or the network
        // is used.
        if (problem)
            return *problem;
        // Each public call gets a fresh deadline, so join's schema check, campaign read and
        // transaction share one timeout.
        session.beginCall();
        return session.open();
    }

    // A call's first statement. A connection that broke since the last call
    // (the server restarted) is only found out now; nothing was sent that
    // counts, so it is sent once more on a new connection.
    PgRows first(const char* sql, const std::vector<PgParam>& params = {}) {
        // The statement is resent only when its failure closed the connection, was not the timeout
        // (the deadline is spent by then), and a new connection opens at once. It is resent at
        // most once.
        PgRows r = session.exec(sql, params);
        if (!r.ok && !session.connected() && r.error != session.noAnswer() && session.open().isEmpty())
            r = session.exec(sql, params);
        return r;
    }

    // A public call that is one transaction: start() and inTransaction().
    template <class T, class Body>
    SharedResult<T> transaction(Body body, const Fault& commitFault = Fault::None) {
        if (const QString reason = start(); !reason.isEmpty())
            return Failed<T>(reason);
        return inTransaction<T>(body, commitFault);
    }
    // body runs between BEGIN and COMMIT; a failed body is rolled back
    // (when the connection still stands).
    template <class T, class Body>
    SharedResult<T> inTransaction(Body body, const Fault& commitFault = Fault::None) {
        // BEGIN goes through first(), so a connection that broke since the last call is replaced
        // before anything counts.
        if (const PgRows begin = first("BEGIN"); !begin.ok)
            return Failed<T>(begin.error);
        SharedResult<T> result = body();
        // The body's error is returned whether or not the rollback succeeds.
        if (!result) {
            rollback();
            return result;
        }
        if (commitFault == Fault::LoseCommitAnswer) {
            // Sends COMMIT and closes without reading: the server commits, and this side reports a
            // timeout.
            session.sendAndDrop("COMMIT");
            return Failed<T>(session.noAnswer());
        }
        if (commitFault == Fault::DropBeforeCommit) {
            // Closing before COMMIT makes the server roll the transaction back, while this side
            // reports a timeout.
            session.drop();
            return Failed<T>(session.noAnswer());
        }
        // A lost answer to COMMIT leaves the outcome unknown here; claim() handles that case with
        // its pending id.
        const PgRows commit = session.exec("COMMIT");
        if (!commit.ok)
            return Failed<T>(commit.error);
        return result;
    }
    // True when the transaction is known to be over without a commit.
    bool rollback() {
        // Nothing is sent without a connection; the server rolls back an open transaction when its
        // session closes.
        if (!session.connected())
            return false;
        return session.exec("ROLLBACK").ok;
    }

    // FOR UPDATE holds all eight prize rows until COMMIT or ROLLBACK. Another station's lockPrizes
    // waits here, within its own deadline.
    SharedResult<CampaignRows> lockPrizes() {
        return CampaignFrom(session.exec(kLockPrizes, {settings.campaign}), settings.campaign);
    }
    // A public call that changes the campaign: one transaction in which
    // body(the campaign's rows) runs with the prizes locked.
    template <class T, class Body>
    SharedResult<T> onLockedCampaign(Body body, const Fault& commitFault = Fault::None) {
        // body sees the rows as read under the lock. A missing campaign fails the transaction with
        // kSharedNoCampaign, and nothing is written.
        return transaction<T>(
            [&]() -> SharedResult<T> {
                const SharedResult<CampaignRows> locked = lockPrizes();
                if (!locked)
                    return Failed<T>(locked.error);
                return body(*locked.value);
            },
            commitFault);
    }

    // Returns an empty string on success, else the error. The prize name is sent only with a slot,
    // so clearing lines get NULL. Units left are sent only in quantity mode, and an empty claim id
    // becomes NULL.
    QString journal(qint64 campaign, const char* kind, std::optional<qint64> slot, const QString& prizeName,
                    DrawMode mode, std::optional<qint64> unitsLeft, std::optional<qint64> wonAfter,
                    const QString& claimId = QString(), std::optional<qint64> undoes = std::nullopt) {
        const PgRows r = session.exec(
            kJournalLine,
            {campaign, settings.station, kind, slot, slot ? PgParam(prizeName) : PgParam(nullptr), ModeName(mode),
             mode == DrawMode::ByQuantity ? unitsLeft : std::nullopt, wonAfter,
             claimId.isEmpty() ? PgParam(nullptr) : PgParam(claimId), undoes});
        return r.ok ? QString() : r.error;
    }

    // The tables, made when missing; empty when they are there.
    QString ensureSchema() {
        // to_regclass gives NULL for a missing table, so the answer is "t" when the marker table
        // quillaro_schema exists and "f" otherwise.
        const PgRows exists = first("SELECT to_regclass('quillaro_schema') IS NOT NULL");
        if (!exists.ok)
            return exists.error;
        if (exists.text(0, 0) != QLatin1String("t")) {
            // The transaction-scoped advisory lock lets only one station run the script at a time.
            // The lock is released at COMMIT or ROLLBACK.
            const SharedResult<bool> made = inTransaction<bool>([&] {
                const PgRows lock = session.exec("SELECT pg_advisory_xact_lock($1)", {kSchemaLockKey});
                if (!lock.ok)
                    return Failed<bool>(lock.error);
                const PgRows made = session.script(kSharedSchemaSql);
                return made.ok ? SharedResult<bool>::ok(true) : Failed<bool>(made.error);
            });
            if (!made)
                return made.error;
        }
        const PgRows version = session.exec("SELECT max(version) FROM quillaro_schema");
        if (!version.ok)
            return version.error;
        // Only a schema newer than this build is refused. For example, server version 3 against
        // kSharedSchemaVersion 2 gives kSharedSchemaTooNew with 3 and 2.
        if (version.number(0, 0) > kSharedSchemaVersion)
            return kSharedSchemaTooNew.arg(version.number(0, 0)).arg(kSharedSchemaVersion);
        return {};
    }

    // The landing a lost claim wrote, if it was committed.
    SharedResult<std::optional<SharedLanding>> findClaim(const QString& claimId) {
        // Only the first matching line is read. prizeLeft is left empty for the caller to fill
        // from the locked rows.
        const PgRows r = session.exec(
            "SELECT slot, prize_name, won_after, units_left FROM journal WHERE claim_id = $1::uuid", {claimId});
        if (!r.ok)
            return Failed<std::optional<SharedLanding>>(r.error);
        if (r.size() == 0)
            return SharedResult<std::optional<SharedLanding>>::ok(std::nullopt);
        return SharedResult<std::optional<SharedLanding>>::ok(
            SharedLanding{static_cast<int>(r.number(0, 0)), r.text(0, 1), r.number(0, 2), r.number(0, 3), claimId, std::nullopt});
    }

    SharedResult<SharedLanding> claim(int32_t seed, int probabilitySlot) {
        // wrote and commitFault are set inside the body. commitFault reaches inTransaction by
        // reference, so the value set here is the one used at COMMIT.
        bool wrote = false;
        Fault commitFault = Fault::None;
        SharedResult<SharedLanding> result = onLockedCampaign<SharedLanding>(
            [&](const CampaignRows& locked) -> SharedResult<SharedLanding> {
                // The prizes are locked: a transaction of the lost claim is
                // over, committed or not, and its line is there or never will be.
                if (pendingClaim) {
                    const auto earlier = findClaim(*pendingClaim);
                    if (!earlier)
                        return Failed<SharedLanding>(earlier.error);
                    // The earlier landing was committed, so it becomes this claim's result.
                    // Nothing is drawn, and the transaction commits with no writes.
                    if (*earlier.value) {
                        SharedLanding found = **earlier.value;
                        // prizeLeft comes from the quantity as locked now, which differs from the
                        // one at the earlier landing if the prizes were saved in between.
                        if (locked.campaign.mode == DrawMode::ByQuantity && found.slot >= 1 && found.slot <= 8)
                            found.prizeLeft =
                                std::max<qint64>(locked.campaign.prizes[found.slot - 1].quantity - found.wonAfter, 0);
                        return SharedResult<SharedLanding>::ok(found);
                    }
                    // Not found while the prizes are locked means the earlier transaction was
                    // rolled back, so the id is dropped and a fresh draw follows.
                    pendingClaim.reset();
                }
                const Campaign& c = locked.campaign;
                PrizePool pool;
                for (size_t i = 0; i < 8; ++i) {
                    const CampaignPrize& p = c.prizes[i];
                    // By quantity each slot holds quantity minus won units; by probability it
                    // holds its whole quantity. Negative values become 0. For example, quantities
                    // 3 and 1 with won 2 and 1 give 1 and 0 by quantity, or 3 and 1 by
                    // probability.
                    pool.units[i] = std::max<qint64>(c.mode == DrawMode::ByQuantity ? p.quantity - p.won : p.quantity, 0);
                }
                // By probability, a non-zero probabilitySlot is used as given. Otherwise
                // DrawSlotFromPool picks a slot using a copy of seed.
                int slot = c.mode == DrawMode::ByProbability ? probabilitySlot : 0;
                if (slot == 0) {
                    int32_t state = seed;
                    slot = DrawSlotFromPool(pool, state);
                }
                // An empty landing is still a success. Nothing is written, and the transaction
                // commits.
                if (slot == 0)
                    return SharedResult<SharedLanding>::ok(SharedLanding{});
                // Bounds the caller's probabilitySlot, which nothing earlier checks.
                if (slot < 1 || slot > 8)
                    return Failed<SharedLanding>(reasons::kNoSuchSlot);
                const qint64 id = locked.id;
                SharedLanding landing;
                landing.slot = slot;
                landing.prizeName = c.prizes[slot - 1].name;
                // Takes pool.length() less the unit drawn now. In probability mode, 0 is recorded.
                landing.unitsLeft = c.mode == DrawMode::ByQuantity ? pool.length() - 1 : 0;
                landing.claimId = QUuid::createUuid().toString(QUuid::WithoutBraces);
                // From here a failure may leave an outcome that matters, so the id is recorded
                // before the first write, and only a claim that writes uses up the test fault.
                wrote = true;
                commitFault = std::exchange(fault, Fault::None);
                pendingClaim = landing.claimId;
                // The server adds 1 to the locked row, and RETURNING gives the count after it.
                const PgRows won = session.exec(
                    "UPDATE prizes SET won = won + 1 WHERE campaign = $1 AND slot = $2 RETURNING won", {id, slot});
                if (!won.ok)
                    return Failed<SharedLanding>(won.error);
                landing.wonAfter = won.number(0, 0);
                if (c.mode == DrawMode::ByQuantity)
                    landing.prizeLeft = std::max<qint64>(c.prizes[slot - 1].quantity - landing.wonAfter, 0);
                if (const QString e = journal(id, "win", slot, landing.prizeName, c.mode, landing.unitsLeft,
                                              landing.wonAfter, landing.claimId);
                    !e.isEmpty())
                    return Failed<SharedLanding>(e);
                return SharedResult<SharedLanding>::ok(landing);
            },
            commitFault);
        // Committed (this landing, or the lost one returned now), or rolled
        // back with the server's answer: nothing is left to look for. A
        // connection lost after the writes began keeps the id.
        if (result || (wrote && session.connected()))
            pendingClaim.reset();
        return result;
    }
};

SharedStock::SharedStock(SharedStockSettings settings, std::chrono::milliseconds timeout)
    : d_(std::make_unique<Impl>(std::move(settings), timeout)) {}
SharedStock::~SharedStock() = default;

const SharedStockSettings& SharedStock::settings() const { return d_->settings; }
std::chrono::milliseconds SharedStock::timeout() const { return d_->timeout; }
bool SharedStock::connected() const { return d_->session.connected(); }

// The first non-empty value of service, host and hostaddr names the server. An unparsable string,
// or one with none of them, falls back to kSharedLocalServer. Only these keywords are read.
QString SharedStock::describe() const {
    QString server = kSharedLocalServer;
    if (const Options options = ParseConnection(d_->settings.connection, nullptr)) {
        for (const char* keyword : {"service", "host", "hostaddr"}) {
            if (const QString value = OptionValue(options, keyword); !value.isEmpty()) {
                server = value;
                break;
            }
        }
    }
    return kSharedDescription.arg(d_->settings.campaign, server);
}

SharedResult<Campaign> SharedStock::join(const Campaign& local) {
    if (const QString reason = d_->start(); !reason.isEmpty())
        return Failed<Campaign>(reason);
    // The tables are checked before the transaction, under the same deadline. The BEGIN that
    // follows still goes through first().
    if (const QString reason = d_->ensureSchema(); !reason.isEmpty())
        return Failed<Campaign>(reason);
    PgSession& s = d_->session;
    const QString& name = d_->settings.campaign;
    return d_->inTransaction<Campaign>([&]() -> SharedResult<Campaign> {
        SharedResult<CampaignRows> c = CampaignFrom(s.exec(kReadCampaign, {name}), name);
        // Only a campaign that is missing, on a live connection, is created. A damaged or
        // unreadable one fails as read.
        if (!c && s.connected() && c.error == kSharedNoCampaign.arg(name)) {
            const PgRows made = s.exec(
                "INSERT INTO campaigns (name, mode) VALUES ($1, $2) ON CONFLICT (name) DO NOTHING RETURNING id",
                {name, ModeName(local.mode)});
            if (!made.ok)
                return Failed<Campaign>(made.error);
            // Another station made it at the same moment: ON CONFLICT waited
            // for its commit, and its prizes are there to be read.
            if (made.size() == 1) {
                std::array<QString, 8> names;
                std::array<qint64, 8> quantities{};
                for (size_t i = 0; i < 8; ++i) {
                    names[i] = local.prizes[i].name;
                    // Clamped to 0..kMaxQuantity, so −3 becomes 0. The won counts in local are not
                    // sent.
                    quantities[i] = std::clamp<qint64>(local.prizes[i].quantity, 0, kMaxQuantity);
                }
                const PgRows prizes = s.exec(
                    kInsertPrizes.constData(),
                    EightPrizeParams({made.number(0, 0), ModeName(local.mode)}, names, quantities));
                if (!prizes.ok)
                    return Failed<Campaign>(prizes.error);
            }
            // Read again, so the station that made the campaign also returns the server's rows.
            c = CampaignFrom(s.exec(kReadCampaign, {name}), name);
        }
        if (!c)
            return Failed<Campaign>(c.error);
        return SharedResult<Campaign>::ok(c.value->campaign);
    });
}

SharedResult<Campaign> SharedStock::campaign() {
    if (const QString reason = d_->start(); !reason.isEmpty())
        return Failed<Campaign>(reason);
    // No transaction: one read through first(), so a connection that broke since the last call is
    // retried once.
    const SharedResult<CampaignRows> c =
        CampaignFrom(d_->first(kReadCampaign, {d_->settings.campaign}), d_->settings.campaign);
    return c ? SharedResult<Campaign>::ok(c.value->campaign) : Failed<Campaign>(c.error);
}

SharedResult<StationWins> SharedStock::stationWins() {
    if (const QString reason = d_->start(); !reason.isEmpty())
        return Failed<StationWins>(reason);
    // kStationWins takes the campaign's id, so the name is looked up first.
    const PgRows id = d_->first("SELECT id FROM campaigns WHERE name = $1", {d_->settings.campaign});
    if (!id.ok)
        return Failed<StationWins>(id.error);
    if (id.size() == 0)
        return Failed<StationWins>(kSharedNoCampaign.arg(d_->settings.campaign));
    const PgRows r = d_->session.exec(kStationWins, {id.number(0, 0), d_->settings.station});
    if (!r.ok)
        return Failed<StationWins>(r.error);
    StationWins wins{};
    // Slots outside 1..8 are skipped, and slots without a row stay 0.
    for (qsizetype i = 0; i < r.size(); ++i) {
        const qint64 slot = r.number(i, 0);
        if (slot >= 1 && slot <= 8)
            wins[slot - 1] = r.number(i, 1);
    }
    return SharedResult<StationWins>::ok(wins);
}

SharedResult<SharedLanding> SharedStock::claim(int32_t seed, int probabilitySlot) {
    return d_->claim(seed, probabilitySlot);
}

SharedResult<int> SharedStock::undoLast() {
    PgSession& s = d_->session;
    return d_->onLockedCampaign<int>([&](const CampaignRows& locked) -> SharedResult<int> {
        const qint64 id = locked.id;
        // With the prizes locked, no other station changes won counts while this landing is taken
        // back.
        const PgRows last = s.exec(kLastLanding, {id, d_->settings.station});
        if (!last.ok)
            return Failed<int>(last.error);
        if (last.size() == 0)
            return SharedResult<int>::ok(0);
        const int slot = static_cast<int>(last.number(0, 1));
        const PgRows won =
            s.exec("UPDATE prizes SET won = won - 1 WHERE campaign = $1 AND slot = $2 RETURNING won", {id, slot});
        if (!won.ok)
            return Failed<int>(won.error);
        // The undo line's units left are worked out from the locked rows with this slot's new
        // count.
        Campaign after = locked.campaign;
        after.prizes[slot - 1].won = won.number(0, 0);
        if (const QString e = d_->journal(id, "undo", slot, last.text(0, 2), after.mode, after.unitsLeft(),
                                          won.number(0, 0), QString(), last.number(0, 0));
            !e.isEmpty())
            return Failed<int>(e);
        return SharedResult<int>::ok(slot);
    });
}

SharedResult<bool> SharedStock::clear() {
    PgSession& s = d_->session;
    return d_->onLockedCampaign<bool>([&](const CampaignRows& locked) -> SharedResult<bool> {
        const qint64 id = locked.id;
        // Every slot's count goes to 0 in one statement. The journal line carries no slot, prize
        // name or won count.
        if (const PgRows r = s.exec("UPDATE prizes SET won = 0 WHERE campaign = $1", {id}); !r.ok)
            return Failed<bool>(r.error);
        Campaign after = locked.campaign;
        for (CampaignPrize& p : after.prizes)
            p.won = 0;
        if (const QString e = d_->journal(id, "clear", std::nullopt, QString(), after.mode, after.unitsLeft(),
                                          std::nullopt);
            !e.isEmpty())
            return Failed<bool>(e);
        return SharedResult<bool>::ok(true);
    });
}

SharedResult<bool> SharedStock::savePrizes(const std::array<QString, 8>& names,
                                           const std::array<qint64, 8>& quantities, DrawMode mode) {
    // Checked before any connection is made, so a value out of range costs no round trip and
    // writes nothing.
    for (qint64 q : quantities) {
        if (q < 0 || q > kMaxQuantity)
            return Failed<bool>(kUnitCountInvalidMessage);
    }
    PgSession& s = d_->session;
    return d_->onLockedCampaign<bool>([&](const CampaignRows& locked) -> SharedResult<bool> {
        const qint64 id = locked.id;
        // Only quantity mode checks the cap; in probability mode, quantities below won are
        // accepted.
        if (mode == DrawMode::ByQuantity) {
            for (int i = 0; i < 8; ++i) {
                const qint64 won = locked.campaign.prizes[i].won;
                if (quantities[i] < won)
                    return Failed<bool>(
                        kSharedQuantityBelowWon.arg(PrizeLabel(i + 1, names[i])).arg(quantities[i]).arg(won));
            }
        }
        // The cap holds at every statement: by quantity the new quantities
        // come before the mode, by probability the mode before them.
        const auto setMode = [&] {
            // mode <> $2 leaves the row untouched when the mode is already the one asked for.
            return s.exec("UPDATE campaigns SET mode = $2 WHERE id = $1 AND mode <> $2", {id, ModeName(mode)});
        };
        const auto setPrizes = [&] {
            return s.exec(kUpdatePrizes.constData(), EightPrizeParams({id}, names, quantities));
        };
        const PgRows first = mode == DrawMode::ByQuantity ? setPrizes() : setMode();
        if (!first.ok)
            return Failed<bool>(first.error);
        const PgRows second = mode == DrawMode::ByQuantity ? setMode() : setPrizes();
        if (!second.ok)
            return Failed<bool>(second.error);
        return SharedResult<bool>::ok(true);
    });
}

// Takes effect at the next claim that reaches its writes, which also clears it.
void SharedStock::loseNextCommitAnswerForTesting() { d_->fault = Impl::Fault::LoseCommitAnswer; }
void SharedStock::dropBeforeNextCommitForTesting() { d_->fault = Impl::Fault::DropBeforeCommit; }

}  // namespace quillaro
