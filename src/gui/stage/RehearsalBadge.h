#pragma once
// The "演练" badge: shown on the stage the whole time rehearsal mode is on,
// large and in strong contrast, so that nobody in the hall takes a rehearsal
// for the real draw. It stays in the top right corner of the window, above
// every other control, and lets the mouse through to what lies below.
#include <QLabel>

namespace quillaro {

class RehearsalBadge : public QLabel {
    Q_OBJECT
public:
    explicit RehearsalBadge(QWidget* stage);

    // Shows or hides the badge, on top of everything else.
    void setOn(bool on);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();
};

}  // namespace quillaro
