#pragma once
// Timing a start-up (tools/measure_startup.sh), header only, so that the
// hello-world yardstick (tests/bench/startup_yardstick.cpp) times its own
// start-up exactly as the program does.
//
// QUILLARO_STARTUP_LOG names a file that gets the wall-clock time (ms since
// the epoch) at which a window's first frame was painted.
// QUILLARO_STARTUP_TRACE (any value) prints a line to stderr at each
// StartupMark: the wall-clock time, the time since the first mark and since
// the one before, and what was done. Without either nothing changes.
#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdio>

namespace quillaro {

inline void StartupMark(const char* what) {
    static const bool tracing = qEnvironmentVariableIsSet("QUILLARO_STARTUP_TRACE");
    if (!tracing)
        return;
    static QElapsedTimer sinceFirst;
    static qint64 last = 0;
    if (!sinceFirst.isValid())
        sinceFirst.start();
    const qint64 now = sinceFirst.nsecsElapsed();
    std::fprintf(stderr, "start-up %lld: %7.1f ms (+%6.1f) %s\n",
                 static_cast<long long>(QDateTime::currentMSecsSinceEpoch()), now / 1e6, (now - last) / 1e6, what);
    last = now;
}

// Watches a window for its first paint; the time is taken once that paint
// is done (the next turn of the event loop).
class FirstFrameLog : public QObject {
public:
    explicit FirstFrameLog(QString path, QObject* parent = nullptr) : QObject(parent), path_(std::move(path)) {}

    // Installs a log on window when QUILLARO_STARTUP_LOG or
    // QUILLARO_STARTUP_TRACE asks for one.
    static void watch(QObject& window) {
        if (qEnvironmentVariableIsSet("QUILLARO_STARTUP_LOG") || qEnvironmentVariableIsSet("QUILLARO_STARTUP_TRACE"))
            window.installEventFilter(new FirstFrameLog(qEnvironmentVariable("QUILLARO_STARTUP_LOG"), &window));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                StartupMark("first frame painted");
                if (path_.isEmpty())
                    return;
                QFile log(path_);
                if (log.open(QIODevice::WriteOnly))
                    log.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch()));
            });
        }
        return false;
    }

private:
    QString path_;
};

}  // namespace quillaro
