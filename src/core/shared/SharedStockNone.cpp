// The shared stock in a build without libpq: the same interface, and every
// call fails with kSharedStockUnsupported.
#include "core/shared/SharedStock.h"
#include "core/text/Messages.h"

namespace quillaro {

// Always false here, matching the calls below that never reach a server.
bool SharedStockAvailable() { return false; }

// A blank string still passes because it means no shared stock. Any other string is refused
// because this build has no way to use it.
std::optional<QString> ConnectionStringProblem(const QString& conninfo) {
    if (conninfo.trimmed().isEmpty())
        return std::nullopt;
    return kSharedStockUnsupported;
}

// Holds only what the accessors return; no session and no state carries between calls.
struct SharedStock::Impl {
    SharedStockSettings settings;
    std::chrono::milliseconds timeout;
};

SharedStock::SharedStock(SharedStockSettings settings, std::chrono::milliseconds timeout)
    : d_(std::make_unique<Impl>(Impl{std::move(settings), timeout})) {}
SharedStock::~SharedStock() = default;

const SharedStockSettings& SharedStock::settings() const { return d_->settings; }
std::chrono::milliseconds SharedStock::timeout() const { return d_->timeout; }
// Always false, so in this build noteConnection never finds a change and connectionChanged is
// never emitted.
bool SharedStock::connected() const { return false; }
// Uses the local-server label, since no connection string is parsed in this build.
QString SharedStock::describe() const { return kSharedDescription.arg(d_->settings.campaign, kSharedLocalServer); }

SharedResult<Campaign> SharedStock::join(const Campaign&) { return SharedResult<Campaign>::failed(kSharedStockUnsupported); }
SharedResult<Campaign> SharedStock::campaign() { return SharedResult<Campaign>::failed(kSharedStockUnsupported); }
SharedResult<StationWins> SharedStock::stationWins() { return SharedResult<StationWins>::failed(kSharedStockUnsupported); }
SharedResult<SharedLanding> SharedStock::claim(int32_t, int) {
    return SharedResult<SharedLanding>::failed(kSharedStockUnsupported);
}
SharedResult<int> SharedStock::undoLast() { return SharedResult<int>::failed(kSharedStockUnsupported); }
SharedResult<bool> SharedStock::clear() { return SharedResult<bool>::failed(kSharedStockUnsupported); }
SharedResult<bool> SharedStock::savePrizes(const std::array<QString, 8>&, const std::array<qint64, 8>&, DrawMode) {
    return SharedResult<bool>::failed(kSharedStockUnsupported);
}
void SharedStock::loseNextCommitAnswerForTesting() {}
void SharedStock::dropBeforeNextCommitForTesting() {}

}  // namespace quillaro
