#pragma once
// The shared stock on a thread of its own, so that the stage never waits for
// the server: each request returns at once, the SharedStock works on the
// link's thread, one request after another in the order asked, and its
// answer comes back as a signal on the thread the link lives on (queued).
#include <QObject>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <type_traits>

#include "core/shared/SharedStock.h"

namespace quillaro {

class SharedStockLink : public QObject {
    Q_OBJECT
public:
    // Starts the thread; the server is first reached by the first request.
    explicit SharedStockLink(SharedStockSettings settings,
                             std::chrono::milliseconds timeout = std::chrono::seconds(5), QObject* parent = nullptr);
    // Requests not yet started are dropped; the one under way ends within
    // its timeout, then the thread stops.
    ~SharedStockLink() override;

    // SharedStock's calls, answered by the signals below.
    void requestClaim(int32_t seed, int probabilitySlot = 0);        // claimed
    void requestJoin(const Campaign& local);                          // joined
    void requestRefresh();                                            // refreshed
    void requestUndo();                                               // undone
    void requestClear();                                              // clearedCampaign
    void requestSavePrizes(const std::array<QString, 8>& names, const std::array<qint64, 8>& quantities,
                           DrawMode mode);                            // prizesSaved

    // Runs call(SharedStock&) on the link's thread, after the requests before
    // it, and waits for its value (for a dialog that waits for one answer
    // under its own progress display). Each call ends within the timeout, so
    // this waits at most the timeout for each request still queued, plus one.
    template <class F>
    auto runNow(F call) -> std::invoke_result_t<F&, SharedStock&>;

signals:
    void claimed(quillaro::SharedResult<quillaro::SharedLanding> result);
    void joined(quillaro::SharedResult<quillaro::Campaign> result);
    void refreshed(quillaro::SharedResult<quillaro::Campaign> campaign,
                   quillaro::SharedResult<quillaro::StationWins> stationWins);
    void undone(quillaro::SharedResult<int> slot);
    void clearedCampaign(quillaro::SharedResult<bool> result);
    void prizesSaved(quillaro::SharedResult<bool> result);
    // The connection came up (describeOrReason: SharedStock::describe()) or
    // went down (the reason of the call that found it so).
    void connectionChanged(bool connected, const QString& describeOrReason);

private:
    // Runs work on the link's thread unless the link is stopping; work gives
    // the call's error (empty when it succeeded).
    void post(std::function<QString(SharedStock&)> work);
    // On the link's thread: says connectionChanged when the connection's
    // state is not the one said last.
    void noteConnection(const QString& error);
    // Runs deliver on the link's owner thread.
    void deliver(std::function<void()> deliver);

    class Worker;
    QThread thread_;
    Worker* worker_;
    std::chrono::milliseconds timeout_;
    std::atomic<bool> stopping_{false};
    bool saidConnected_ = false;  // on the link's thread
};

// The stock the link's requests use, on the link's thread.
class SharedStockLink::Worker : public QObject {
public:
    Worker(SharedStockSettings settings, std::chrono::milliseconds timeout) : stock(std::move(settings), timeout) {}
    SharedStock stock;
};

template <class F>
auto SharedStockLink::runNow(F call) -> std::invoke_result_t<F&, SharedStock&> {
    using Result = std::invoke_result_t<F&, SharedStock&>;
    auto promise = std::make_shared<std::promise<Result>>();
    auto shared = std::make_shared<F>(std::move(call));
    std::future<Result> answer = promise->get_future();
    post([promise, shared](SharedStock& stock) {
        Result result = (*shared)(stock);
        QString error;
        if constexpr (requires { result.error; })
            error = result.error;
        promise->set_value(std::move(result));
        return error;
    });
    return answer.get();
}

}  // namespace quillaro
