#pragma once
// Two screens, two roles: whenever the stage is not alone, the operator's
// console (ConsoleWindow) stands on a screen of its own, the primary one
// when the stage is elsewhere (ScreenRoles.h), and every window for the
// operator (dialogs, message boxes, the display settings panel) opens
// centred on the console's screen, not in front of the audience. Key
// "操作台" of zbt: "假" never shows the console.
#include <QObject>
#include <QPointer>
#include <QSet>

#include "gui/console/ConsoleWindow.h"

namespace quillaro {

class MainWindow;

class OperatorConsole : public QObject {
    Q_OBJECT
public:
    explicit OperatorConsole(MainWindow& stage);
    ~OperatorConsole() override;

    // Shows the console on the operator's screen, or hides it when the stage
    // is alone; done at start and whenever the screens or the stage's screen
    // change.
    void place();
    // The console; null until it is first shown.
    ConsoleWindow* console() const { return console_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A window the operator works in: shown on its own (not a menu or a
    // tooltip) and neither the stage nor the console.
    bool isOperatorWindow(QObject* object) const;
    void centreOnConsole(QWidget* window) const;

    MainWindow& stage_;
    bool wanted_ = true;
    QPointer<ConsoleWindow> console_;
    // Windows being shown: a message box takes its size while it is shown,
    // and is centred again at that size.
    QSet<QWidget*> showing_;
};

}  // namespace quillaro
