#pragma once
// The menu item "撤销上次中奖": behind the password of the won counts, names
// the last landing and asks, Cancel being the default; OK takes it back.
// Never while a draw is under way: the item is greyed then.
#include <QObject>
#include <functional>

namespace quillaro {

class MainWindow;

class UndoLastWin : public QObject {
    Q_OBJECT
public:
    // askPassword: asks for the password of the won counts; true when it
    // was right.
    UndoLastWin(MainWindow& window, std::function<bool()> askPassword);

    // The menu item's action, after the password.
    void undo();

private:
    MainWindow& window_;
    std::function<bool()> askPassword_;
};

}  // namespace quillaro
