#pragma once
// This station's view of the shared prize stock: whether the event draws
// from a campaign on a server ("共享库存" in config.a), the campaign as last
// heard, the connection's state, and the requests the stage and the
// operator's windows make. Without a connection string it is switched off
// and the event keeps its own box in its own files.
//
// The campaign's prize names, quantities and draw mode are the event's own
// while it takes part: joining writes them into config.a when they differ,
// so that the wheel, the windows and the console show what every station
// draws from.
#include <QObject>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/shared/SharedStock.h"
#include "core/store/ProgramFiles.h"
#include "core/store/WriteResult.h"

namespace quillaro {

class SharedStockLink;

class StationStock : public QObject {
    Q_OBJECT
public:
    // Reads config.a; a set connection string starts the link's thread (the
    // server is first asked by join()).
    explicit StationStock(const ProgramFiles& files, std::chrono::milliseconds timeout = std::chrono::seconds(5),
                          QObject* parent = nullptr);
    ~StationStock() override;

    // The event draws from a shared campaign (even when its connection
    // string was refused: then every draw says why, and nothing is drawn
    // here instead).
    bool enabled() const { return settings_.enabled(); }
    const SharedStockSettings& settings() const { return settings_; }
    // Why the connection string cannot be used (a password in it, a string
    // libpq cannot read), or empty.
    const QString& refusal() const { return refusal_; }

    bool connected() const { return connected_; }
    // "活动 … @ …" when connected, else the last reason it is not.
    const QString& status() const { return status_; }
    // The campaign as last read, joined or drawn from.
    const std::optional<Campaign>& campaign() const { return campaign_; }
    const std::optional<StationWins>& stationWins() const { return stationWins_; }

    // Joins the campaign with the event's prizes (config.a) and takes over
    // the campaign's when it exists: says joined().
    void join();
    // One landing drawn by the server (by quantity) or recorded there (by
    // probability, slot drawn here): says claimed().
    void claim(int32_t seed, int probabilitySlot);
    // Reads the campaign and this station's wins again: says campaignChanged().
    // Also done every few seconds once joined (never while a reading is
    // still on its way), so that what other stations drew shows here.
    void refresh();

    // For the operator's windows, which wait for the answer (at most about
    // the timeout). Each gives an error text, empty when it was done.
    QString undoLastNow(int* slot = nullptr);
    QString clearNow();
    QString savePrizesNow(const std::array<QString, 8>& names, const std::array<qint64, 8>& quantities, DrawMode mode);

    // The campaign's prizes written into config.a where they differ.
    WriteResult adoptCampaign(const Campaign& campaign) const;
    // The event's prizes as config.a holds them, as a campaign of this name.
    Campaign localCampaign() const;

signals:
    void claimed(const quillaro::SharedResult<quillaro::SharedLanding>& result);
    // join() ended: error empty when the campaign is known (and adopted).
    void joined(const QString& error);
    // The campaign or this station's wins were read anew.
    void campaignChanged();
    void statusChanged();

private:
    void setStatus(bool connected, const QString& text);

    ProgramFiles files_;
    SharedStockSettings settings_;
    QString refusal_;
    std::unique_ptr<SharedStockLink> link_;
    bool connected_ = false;
    QString status_;
    std::optional<Campaign> campaign_;
    std::optional<StationWins> stationWins_;
    bool refreshing_ = false;
    bool rejoining_ = false;
    QTimer refreshTimer_;
};

}  // namespace quillaro
