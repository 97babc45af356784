/*
 * Turns left and right presses and left double-clicks into signals. Presses carry their position
 * and KeyState's bit sum, so Ctrl+Alt gives 5.
 */
#include "gui/widgets/PressReporter.h"

#include <QMouseEvent>

namespace quillaro {

int KeyState(Qt::KeyboardModifiers modifiers) {
    int state = 0;
    if (modifiers & Qt::ControlModifier)
        state |= 1;
    if (modifiers & Qt::ShiftModifier)
        state |= 2;
    if (modifiers & Qt::AltModifier)
        state |= 4;
    return state;
}

void PressReporter::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    const int keys = KeyState(event->modifiers());
    if (event->button() == Qt::LeftButton)
        emit leftButtonDown(pos, keys);
    else if (event->button() == Qt::RightButton)
        emit rightButtonDown(pos, keys);
    // Accepted even for middle or other buttons, so no press reaches the parent widget.
    event->accept();
}

void PressReporter::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
    event->accept();
}

}  // namespace quillaro
