#pragma once
// Moving the titles, the wheel and the result picture with the mouse. The
// element follows the mouse while the left button is held; on release its
// top-left corner is stored, and start-up puts it back there.
#include <QList>
#include <QObject>

#include "core/store/SettingKeys.h"
#include <QPoint>
#include <QString>

class QWidget;

namespace quillaro {

class MainWindow;
class SettingsFile;

// Start-up, once the window has its geometry: the titles, the wheel and the
// result picture go back where they were dropped (the stored left and top,
// each only when it is stored).
void RestorePositions(MainWindow& window, const SettingsFile& settings);

class DragPositioning : public QObject {
    Q_OBJECT
public:
    explicit DragPositioning(MainWindow& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Row {
        QWidget* pressed;   // takes the press
        QWidget* moving;    // follows the mouse
        bool needsCtrl;     // key state exactly Ctrl (no Shift, no Alt)
        SettingKey leftKey;
        SettingKey topKey;
        bool raiseTitles;   // keep the titles in front afterwards
    };

    const Row* rowFor(const QObject* pressed) const;
    void follow(const QPoint& globalPos);
    void finish(const QPoint& globalPos);

    MainWindow& window_;
    QList<Row> rows_;
    // The drag under way: its row, where the mouse was pressed (screen) and
    // where the moving control was then (its parent's coordinates).
    const Row* active_ = nullptr;
    QPoint pressedAt_;
    QPoint startPos_;
};

}  // namespace quillaro
