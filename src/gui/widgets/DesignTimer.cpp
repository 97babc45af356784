/*
 * Wraps a precise QTimer and re-emits its timeouts as tick. setInterval applies the design's
 * interval rule and counts each fresh start.
 */
#include "gui/widgets/DesignTimer.h"

namespace quillaro {

DesignTimer::DesignTimer(const QString& name, int interval, QObject* parent) : QObject(parent) {
    setObjectName(name);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &DesignTimer::tick);
    setInterval(interval);
}

void DesignTimer::setInterval(int milliseconds) {
    if (milliseconds <= 0) {
        interval_ = 0;
        timer_.stop();
        return;
    }
    // The same interval on a running timer keeps its phase, and no start is counted.
    if (milliseconds == interval_ && timer_.isActive())
        return;
    interval_ = milliseconds;
    ++starts_;
    timer_.start(milliseconds);
}

}  // namespace quillaro
