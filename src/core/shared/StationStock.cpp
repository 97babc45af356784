/*
 * Keeps this station's copy of a shared campaign and turns the operator's requests into calls on a
 * SharedStockLink. The constructor reads the settings once. Only when sharing is enabled and the
 * connection string passes the check does it create the link and wire its signals to lambdas.
 * Those lambdas update the cached campaign, station wins and status, and then emit this object's
 * signals. join, claim and refresh return at once, and their answers arrive through those lambdas.
 * The "Now" methods wait for their answer and then call refresh. Without a link, every request
 * answers with refusal_.
 */
#include "core/shared/StationStock.h"

#include <algorithm>
#include <utility>

#include "core/shared/SharedStockLink.h"
#include "core/store/PrizeNames.h"
#include "core/store/SettingKeys.h"
#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "core/text/TextNumber.h"

namespace quillaro {

namespace {
// How often the campaign is read again while nothing else asks.
constexpr std::chrono::milliseconds kRefreshEvery{5000};
}  // namespace

// settings_ is fixed here, so later edits to the settings file do not reach it. If the return
// below is taken, link_ stays null and the timer is never started.
StationStock::StationStock(const ProgramFiles& files, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), files_(files),
      settings_(ReadSharedStockSettings(SettingsFile(files.settingsFile()), files.dir())) {
    if (!settings_.enabled())
        return;
    // A refused string also becomes the status text, while connected_ stays false.
    if (const std::optional<QString> problem = ConnectionStringProblem(settings_.connection)) {
        refusal_ = *problem;
        status_ = refusal_;
        return;
    }
    link_ = std::make_unique<SharedStockLink>(settings_, timeout);
    connect(link_.get(), &SharedStockLink::connectionChanged, this,
            [this](bool connected, const QString& text) { setStatus(connected, text); });
    connect(link_.get(), &SharedStockLink::joined, this, [this](const SharedResult<Campaign>& result) {
        // A join retried before a press fails quietly: the press says why.
        const bool retried = std::exchange(rejoining_, false);
        if (!result) {
            if (!retried)
                emit joined(result.error);
            return;
        }
        // The campaign stays cached even when writing it into the settings file fails. That
        // failure is reported through joined, and refreshing still starts.
        campaign_ = result.value;
        const WriteResult adopted = adoptCampaign(*campaign_);
        emit joined(adopted ? QString() : adopted.reason);
        refresh();
        // Periodic readings start only after the first successful join.
        refreshTimer_.start();
    });
    connect(link_.get(), &SharedStockLink::claimed, this, [this](const SharedResult<SharedLanding>& result) {
        // Slot is 1-based. The local copy changes only when the landing succeeded, has a slot of
        // at least 1, and a campaign is already cached.
        if (result && result.value->slot >= 1 && campaign_) {
            // What the landing changed, until the next reading.
            CampaignPrize& prize = campaign_->prizes[result.value->slot - 1];
            prize.won = result.value->wonAfter;
            // Wins are counted here only once they have been read at least once.
            if (stationWins_)
                ++(*stationWins_)[result.value->slot - 1];
            emit campaignChanged();
        }
        // Failed claims are passed on too, and the refresh that follows replaces the local guess
        // with the server's values.
        emit claimed(result);
        refresh();
    });
    connect(link_.get(), &SharedStockLink::refreshed, this,
            [this](const SharedResult<Campaign>& campaign, const SharedResult<StationWins>& wins) {
                // The flag is cleared first, so a failed reading does not block the next one. Each
                // half is applied on its own, and a failed half keeps the old value.
                refreshing_ = false;
                if (campaign)
                    campaign_ = campaign.value;
                if (wins)
                    stationWins_ = wins.value;
                if (campaign || wins)
                    emit campaignChanged();
            });
    // The status stays "connecting" until the link's connectionChanged replaces it.
    status_ = kSharedConnecting;
    refreshTimer_.setInterval(kRefreshEvery);
    connect(&refreshTimer_, &QTimer::timeout, this, &StationStock::refresh);
}

StationStock::~StationStock() = default;

void StationStock::setStatus(bool connected, const QString& text) {
    connected_ = connected;
    status_ = text;
    emit statusChanged();
}

// The settings file is read anew on each call, but the campaign name comes from settings_. Counts
// are parsed as numbers, and negatives become 0.
Campaign StationStock::localCampaign() const {
    const SettingsFile settings(files_.settingsFile());
    Campaign local;
    local.name = settings_.campaign;
    local.mode = DrawModeOf(settings);
    for (int slot = 1; slot <= 8; ++slot) {
        CampaignPrize& prize = local.prizes[slot - 1];
        prize.name = PrizeName(settings, slot);
        prize.quantity = std::max<qint64>(TruncateToInt(TextToNumber(settings.read(keys::kUnitCounts[slot - 1]))), 0);
    }
    return local;
}

WriteResult StationStock::adoptCampaign(const Campaign& campaign) const {
    SettingsFile settings(files_.settingsFile());
    // If the file could not be read properly, the call fails before anything is set.
    if (!settings.problem().isEmpty())
        return WriteResult::failure(settings.problem());
    // Only what differs is set: an event that already holds the campaign's
    // prizes keeps its file as it is.
    const auto setIfDifferent = [&settings](const SettingKey& key, const QString& value, bool same) {
        if (!same)
            settings.set(key, value);
    };
    setIfDifferent(keys::kDrawMode, DrawModeText(campaign.mode), DrawModeOf(settings) == campaign.mode);
    for (int slot = 1; slot <= 8; ++slot) {
        const CampaignPrize& prize = campaign.prizes[slot - 1];
        setIfDifferent(keys::kPrizeNames[slot - 1], prize.name, PrizeName(settings, slot) == prize.name);
        // Counts are compared as numbers, so text that reads as the same quantity is left as
        // written.
        const QString count = settings.read(keys::kUnitCounts[slot - 1]);
        setIfDifferent(keys::kUnitCounts[slot - 1], QString::number(prize.quantity),
                       TextToNumber(count) == static_cast<double>(prize.quantity));
    }
    // The file is saved even when no key was set.
    return settings.save();
}

void StationStock::join() {
    if (!link_) {
        emit joined(refusal_);
        return;
    }
    // The local prizes go with the request, and the answer comes back through the joined lambda.
    link_->requestJoin(localCampaign());
}

void StationStock::claim(int32_t seed, int probabilitySlot) {
    if (!link_) {
        emit claimed(SharedResult<SharedLanding>::failed(refusal_));
        return;
    }
    // Not joined yet (the server was away at the start): joined first, so
    // that the wheel shows the campaign's prizes from this landing on.
    if (!campaign_ && !rejoining_) {
        // The flag keeps at most one implicit join pending, and it makes that join's failure
        // silent. The claim below is sent either way.
        rejoining_ = true;
        link_->requestJoin(localCampaign());
    }
    link_->requestClaim(seed, probabilitySlot);
}

void StationStock::refresh() {
    // One reading at a time: with a server away each waits for its timeout,
    // and a stop press must not queue behind a row of them.
    if (!link_ || refreshing_)
        return;
    // The refreshed lambda clears this flag.
    refreshing_ = true;
    link_->requestRefresh();
}

QString StationStock::undoLastNow(int* slot) {
    if (!link_)
        return refusal_;
    // The call waits for the answer. On failure, *slot is set to 0, and refresh is called in
    // either case.
    const SharedResult<int> undone = link_->runNow([](SharedStock& stock) { return stock.undoLast(); });
    if (slot)
        *slot = undone ? *undone.value : 0;
    refresh();
    return undone ? QString() : undone.error;
}

QString StationStock::clearNow() {
    if (!link_)
        return refusal_;
    // A refresh follows whether the clear succeeded or not.
    const SharedResult<bool> cleared = link_->runNow([](SharedStock& stock) { return stock.clear(); });
    refresh();
    return cleared ? QString() : cleared.error;
}

QString StationStock::savePrizesNow(const std::array<QString, 8>& names, const std::array<qint64, 8>& quantities,
                                    DrawMode mode) {
    if (!link_)
        return refusal_;
    // The names and quantities are captured by reference for the call made by runNow.
    const SharedResult<bool> saved = link_->runNow(
        [&names, &quantities, mode](SharedStock& stock) { return stock.savePrizes(names, quantities, mode); });
    refresh();
    return saved ? QString() : saved.error;
}

}  // namespace quillaro
