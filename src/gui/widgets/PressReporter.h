#pragma once
// The presses of our own controls, reported with the key state the
// handlers look at (1 Ctrl, 2 Shift, 4 Alt, added together).
#include <QPoint>
#include <QWidget>

class QMouseEvent;

namespace quillaro {

int KeyState(Qt::KeyboardModifiers modifiers);

// Shared press reporting of the three controls.
class PressReporter : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void leftButtonDown(QPoint pos, int keyState);
    void rightButtonDown(QPoint pos, int keyState);
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

}  // namespace quillaro
