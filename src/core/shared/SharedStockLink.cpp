/*
 * Runs a SharedStock on a thread of its own. Each request wraps its SharedStock call in a lambda
 * that post() queues to the worker. That lambda hands the result back to the link's thread through
 * deliver(), where the matching signal is emitted. After each call, noteConnection compares the
 * stock's connection state with the state last announced and emits connectionChanged only on a
 * change. The destructor sets stopping_ so that lambdas still queued do no work, and the worker is
 * deleted when its thread finishes.
 */
#include "core/shared/SharedStockLink.h"

#include <QDeadlineTimer>

namespace quillaro {

namespace {

// Queued signals copy their arguments, so Qt must know these types at run time before the first
// one is emitted.
void RegisterSharedTypes() {
    qRegisterMetaType<Campaign>();
    qRegisterMetaType<SharedResult<Campaign>>();
    qRegisterMetaType<SharedResult<SharedLanding>>();
    qRegisterMetaType<SharedResult<StationWins>>();
    qRegisterMetaType<SharedResult<int>>();
    qRegisterMetaType<SharedResult<bool>>();
}

}  // namespace

SharedStockLink::SharedStockLink(SharedStockSettings settings, std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), worker_(new Worker(std::move(settings), timeout)), timeout_(timeout) {
    RegisterSharedTypes();
    thread_.setObjectName(QStringLiteral("SharedStock"));
    // From here on, worker_ and its SharedStock are used only by the queued lambdas running on
    // thread_.
    worker_->moveToThread(&thread_);
    // The worker, and its connection, go with the thread.
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    thread_.start();
}

SharedStockLink::~SharedStockLink() {
    // Set before quit(), so a lambda still in the queue returns without calling the server.
    stopping_ = true;
    thread_.quit();
    // A call under way ends within its timeout; the slack covers the
    // connection's own last words.
    if (!thread_.wait(QDeadlineTimer(timeout_.count() + 2000))) {
        thread_.terminate();
        thread_.wait();
    }
}

void SharedStockLink::post(std::function<QString(SharedStock&)> work) {
    // Lambdas run on the worker's thread in the order posted. The error each one returns is passed
    // to noteConnection.
    QMetaObject::invokeMethod(
        worker_,
        [this, work = std::move(work)] {
            if (stopping_)
                return;
            noteConnection(work(worker_->stock));
        },
        Qt::QueuedConnection);
}

void SharedStockLink::deliver(std::function<void()> deliver) {
    QMetaObject::invokeMethod(this, std::move(deliver), Qt::QueuedConnection);
}

// saidConnected_ starts false, so the first call that leaves a connection open announces it. When
// the connection goes down, the text is the error of the call that found it, for example a claim's
// timeout message.
void SharedStockLink::noteConnection(const QString& error) {
    const bool connected = worker_->stock.connected();
    if (connected == saidConnected_)
        return;
    saidConnected_ = connected;
    const QString text = connected ? worker_->stock.describe() : error;
    deliver([this, connected, text] { emit connectionChanged(connected, text); });
}

void SharedStockLink::requestClaim(int32_t seed, int probabilitySlot) {
    post([this, seed, probabilitySlot](SharedStock& stock) {
        auto r = stock.claim(seed, probabilitySlot);
        deliver([this, r] { emit claimed(r); });
        return r.error;
    });
}

void SharedStockLink::requestJoin(const Campaign& local) {
    post([this, local](SharedStock& stock) {
        auto r = stock.join(local);
        deliver([this, r] { emit joined(r); });
        return r.error;
    });
}

void SharedStockLink::requestRefresh() {
    post([this](SharedStock& stock) {
        auto campaign = stock.campaign();
        // A failed campaign read skips the wins query and gives its reason to both results, so
        // refreshed always carries two results.
        auto wins = campaign ? stock.stationWins() : SharedResult<StationWins>::failed(campaign.error);
        deliver([this, campaign, wins] { emit refreshed(campaign, wins); });
        return wins.error;
    });
}

void SharedStockLink::requestUndo() {
    post([this](SharedStock& stock) {
        auto r = stock.undoLast();
        deliver([this, r] { emit undone(r); });
        return r.error;
    });
}

void SharedStockLink::requestClear() {
    post([this](SharedStock& stock) {
        auto r = stock.clear();
        deliver([this, r] { emit clearedCampaign(r); });
        return r.error;
    });
}

void SharedStockLink::requestSavePrizes(const std::array<QString, 8>& names, const std::array<qint64, 8>& quantities,
                                        DrawMode mode) {
    post([this, names, quantities, mode](SharedStock& stock) {
        auto r = stock.savePrizes(names, quantities, mode);
        deliver([this, r] { emit prizesSaved(r); });
        return r.error;
    });
}

}  // namespace quillaro
