// What builds with and without libpq share: the settings and the campaign's
// arithmetic.
#include <QDir>
#include <QSysInfo>
#include <algorithm>

#include "core/shared/SharedStock.h"
#include "core/store/SettingKeys.h"
#include "core/store/SettingsStore.h"

namespace quillaro {

// Each value is trimmed. An empty campaign name falls back to the last part of the cleaned event
// folder path, so "/events/spring/" gives "spring". An empty station name falls back to the host
// name. The connection string has no fallback.
SharedStockSettings ReadSharedStockSettings(const SettingsFile& settings, const QString& eventFolder) {
    SharedStockSettings s;
    s.connection = settings.read(keys::kSharedStock).trimmed();
    s.campaign = settings.read(keys::kCampaignName).trimmed();
    if (s.campaign.isEmpty())
        s.campaign = QDir(QDir::cleanPath(eventFolder)).dirName();
    s.station = settings.read(keys::kStationName).trimmed();
    if (s.station.isEmpty())
        s.station = QSysInfo::machineHostName();
    return s;
}

// By quantity, each prize adds what is left, quantity minus won, never below zero, so 5 with 7 won
// adds 0. Any other mode adds the full quantity, with a negative quantity counted as 0.
qint64 Campaign::unitsLeft() const {
    qint64 units = 0;
    for (const CampaignPrize& p : prizes)
        units += mode == DrawMode::ByQuantity ? std::max<qint64>(p.quantity - p.won, 0) : std::max<qint64>(p.quantity, 0);
    return units;
}

}  // namespace quillaro
