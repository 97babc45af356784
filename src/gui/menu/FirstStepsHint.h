#pragma once
// A newcomer's first start: the wheel is empty and nothing says that
// everything is in the right-click menu. While no prize is set in the event
// (config.a holds no unit count), a small line at the bottom of the stage
// says where to begin; it goes at the first right-click or once a prize is
// set. Showing it writes nothing.
#include <QLabel>

namespace quillaro {

class MainWindow;

class FirstStepsHint : public QLabel {
    Q_OBJECT
public:
    // Shows the hint on window when its event has no prize set yet.
    static void showIfNew(MainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    explicit FirstStepsHint(MainWindow& window);
    // Gone for good: the operator found the menu, or a prize is set.
    void dismiss();
    // Gone once config.a holds a unit count.
    void dismissIfPrizesSet();
    void place();

    MainWindow& window_;
};

}  // namespace quillaro
