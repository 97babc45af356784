#pragma once
// A timer with the interval rule of the design: a new interval starts the
// count afresh, the interval it already has changes nothing (the timer keeps
// its phase), and 0 or less stops it.
#include <QObject>
#include <QTimer>

namespace quillaro {

class DesignTimer : public QObject {
    Q_OBJECT
public:
    DesignTimer(const QString& name, int interval, QObject* parent);

    int interval() const { return interval_; }
    void setInterval(int milliseconds);
    bool isActive() const { return timer_.isActive(); }
    // How often the count was started afresh (a phase that was kept does
    // not count).
    int starts() const { return starts_; }

signals:
    void tick();

private:
    QTimer timer_;
    int interval_ = 0;
    int starts_ = 0;
};

}  // namespace quillaro
