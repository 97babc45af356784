#pragma once
// The menu item "演练模式": behind the password of the won counts, switches
// rehearsal on and off. The item's check mark and the stage's "演练" badge
// follow the draw model.
#include <QObject>
#include <functional>

namespace quillaro {

class MainWindow;

class RehearsalMode : public QObject {
    Q_OBJECT
public:
    // askPassword: asks for the password of the won counts; true when it
    // was right.
    RehearsalMode(MainWindow& window, std::function<bool()> askPassword);

    // The menu item's action: wanted is the check mark the operator asked
    // for; it moves only once the password is right.
    void choose(bool wanted);

private:
    MainWindow& window_;
    std::function<bool()> askPassword_;
};

}  // namespace quillaro
