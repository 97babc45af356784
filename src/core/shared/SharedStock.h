#pragma once
// The shared prize stock: several stations (each a copy of the program with
// its own event folder) draw from one campaign kept on a PostgreSQL server.
// The server holds the campaign's eight prizes, their won counts and a
// journal of every landing, undo and clearing by every station (the tables
// are in schema.sql beside this file, the database roles in roles.sql).
//
// Everything here blocks the calling thread, at most about the timeout given
// to SharedStock (SharedStockLink runs it on a thread of its own). Errors are
// returned, never shown: the UI shows them. A build without libpq has the
// same interface, and every call fails with kSharedStockUnsupported.
#include <QMetaType>
#include <QString>
#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "core/draw/DrawRules.h"

namespace quillaro {

class SettingsFile;

// Whether this build can reach a server (false: built without libpq).
bool SharedStockAvailable();

// Keys "共享库存", "活动名称" and "站点名称" of config.a.
struct SharedStockSettings {
    QString connection;  // the libpq connection string; empty = no shared stock
    QString campaign;    // the campaign's name on the server
    QString station;     // this station's name in the journal
    // A connection string is set: the draw goes through the server.
    bool enabled() const { return !connection.trimmed().isEmpty(); }
};

// The settings as config.a (read once into settings) holds them: the
// connection string trimmed; the campaign's name, or when missing or empty
// the last component of eventFolder; the station's name, or when missing or
// empty the machine's host name.
SharedStockSettings ReadSharedStockSettings(const SettingsFile& settings, const QString& eventFolder);

// Why conninfo cannot be used, or nothing when it can (an empty string is
// fine: it means no shared stock). libpq's parse error comes in
// kSharedConnectionInvalid; a password, by the keyword "password" or in a
// URI's user:password@, gives kSharedPasswordInConnection. Without libpq a
// non-empty string gives kSharedStockUnsupported.
std::optional<QString> ConnectionStringProblem(const QString& conninfo);

struct CampaignPrize {
    QString name;
    qint64 quantity = 0;
    qint64 won = 0;
};

struct Campaign {
    QString name;
    DrawMode mode = DrawMode::ByQuantity;
    std::array<CampaignPrize, 8> prizes;  // slot 1..8 at index 0..7
    // By quantity: the units still in the box (each prize's quantity minus
    // its won count, never below 0, summed). By probability: the box's size
    // (the quantities summed), which a win does not change.
    qint64 unitsLeft() const;
};

// A call's outcome: a value, or the reason there is none (one line of plain
// text, libpq's or the server's own words where they say it best).
template <class T>
struct SharedResult {
    std::optional<T> value;
    QString error;
    explicit operator bool() const { return value.has_value(); }

    static SharedResult ok(T v) { return SharedResult{std::move(v), QString()}; }
    static SharedResult failed(QString reason) { return SharedResult{std::nullopt, std::move(reason)}; }
};

// A landing as the server recorded it.
struct SharedLanding {
    int slot = 0;            // 1..8; 0 = the box was empty, nothing written
    QString prizeName;       // the slot's name on the server at the landing
    qint64 wonAfter = 0;     // the slot's won count after the landing
    qint64 unitsLeft = 0;    // the campaign's units left after it (quantity mode; 0 by probability)
    QString claimId;         // the landing's id in the journal (a UUID)
    std::optional<qint64> prizeLeft;  // its prize's units left after it, from the locked rows (quantity mode)
};

// This station's wins per slot (index 0 = slot 1).
using StationWins = std::array<qint64, 8>;

// One station's link to the server: one connection, made at the first call
// that needs it and made again at the next call after it broke. Used from one
// thread at a time.
//
// Every call ends within about `timeout` (the connection, the queries and the
// waits for locks held by other stations together); when the server does not
// answer in time the connection is dropped and the call fails with
// kSharedNoAnswer. Queries are parameterised; the connection string's
// sslmode decides TLS.
class SharedStock {
public:
    explicit SharedStock(SharedStockSettings settings,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5));
    ~SharedStock();
    SharedStock(const SharedStock&) = delete;
    SharedStock& operator=(const SharedStock&) = delete;

    const SharedStockSettings& settings() const;
    std::chrono::milliseconds timeout() const;

    // A connection is open (as far as the last call knows).
    bool connected() const;
    // kSharedDescription: "活动 <campaign> @ <host or service>", for the
    // console; never the password.
    QString describe() const;

    // Creates the tables when they are missing (schema.sql, race-safe), then
    // creates the campaign from `local` (its mode, prize names and
    // quantities; its won counts are ignored, the server starts at 0) when
    // the server has none of this name, in one transaction (two stations
    // joining at once make one campaign); returns the server's campaign, which
    // is `local` only for the station that made it.
    SharedResult<Campaign> join(const Campaign& local);
    // The campaign as the server holds it now.
    SharedResult<Campaign> campaign();
    // This station's wins per slot since the campaign's last clearing: its
    // landings not taken back.
    SharedResult<StationWins> stationWins();

    // A landing, written once or not at all.
    // By quantity: draws one unit from the box the server holds now
    // (quantity − won of each slot, the prizes locked until the commit) with
    // DrawSlotFromPool started at `seed`, adds 1 to its won count and a
    // journal line, and commits; probabilitySlot is not used. slot 0 = the box
    // is empty (nothing written).
    // By probability: records probabilitySlot (1..8, drawn by the caller)
    // the same way, without a cap; 0 draws it here from the quantities with
    // `seed`.
    // Each landing carries a fresh claim id. When a claim fails after its
    // transaction began (above all when the answer to its COMMIT is lost),
    // the id is kept, and the next claim first looks for it: a landing that
    // was committed after all is returned as this claim's result (the caller
    // lands it now) and nothing is drawn; otherwise it draws afresh.
    SharedResult<SharedLanding> claim(int32_t seed, int probabilitySlot = 0);
    // Takes back this station's last landing since the last clearing that is
    // not yet taken back: its won count − 1 and an undo line naming it.
    // Value: its slot, or 0 when there is none (nothing written).
    SharedResult<int> undoLast();
    // Every won count of the campaign to 0 and one clearing line.
    SharedResult<bool> clear();
    // The prize settings, for every station: names, quantities (0 ..
    // 2,000,000,000) and the draw mode. By quantity a quantity below what its
    // prize has already won is refused (kSharedQuantityBelowWon) and nothing
    // is changed.
    SharedResult<bool> savePrizes(const std::array<QString, 8>& names, const std::array<qint64, 8>& quantities,
                                  DrawMode mode);

    // For tests: the next claim that writes drops its connection right after
    // sending its COMMIT, as a network that loses the answer would (the
    // landing is committed, the claim fails) ...
    void loseNextCommitAnswerForTesting();
    // ... or just before sending it (the server rolls the landing back).
    void dropBeforeNextCommitForTesting();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace quillaro

Q_DECLARE_METATYPE(quillaro::Campaign)
Q_DECLARE_METATYPE(quillaro::SharedResult<quillaro::Campaign>)
Q_DECLARE_METATYPE(quillaro::SharedResult<quillaro::SharedLanding>)
Q_DECLARE_METATYPE(quillaro::SharedResult<quillaro::StationWins>)
Q_DECLARE_METATYPE(quillaro::SharedResult<int>)
Q_DECLARE_METATYPE(quillaro::SharedResult<bool>)
