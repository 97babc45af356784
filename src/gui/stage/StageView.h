#pragma once
// A screen smaller than the stage (a 1366 x 768 laptop, a 1024 x 768
// projector) shows it through a view that draws the whole main window
// shrunk to fit: Qt's own screen scaling, which serves every larger screen,
// never paints less than a pixel a unit. The main window keeps its stage
// units and its controls inside the view; presses, drags, the keyboard and
// the context menu reach them as before, and its dialogs and menus stay
// windows of their own at the screen's size.
#include <QGraphicsView>

class QGraphicsProxyWidget;

namespace quillaro {

class MainWindow;

// Shows the stage on the host's stage screen: through a view when the host
// shrinks the stage there, else as the main window itself. Called when the
// window is first shown and whenever its screen or scaling changes.
void ShowStage(MainWindow& window);

// The window on the screen that holds the stage: the view while there is
// one, else the main window. Window-level settings (frame, screen, place)
// belong to it.
QWidget& StageWindow(MainWindow& window);

class StageView : public QGraphicsView {
    Q_OBJECT
public:
    explicit StageView(MainWindow& window);
    ~StageView() override;

    // Scale, place and size from the host's screen and the window's
    // geometry in stage units.
    void fit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    MainWindow& window_;
    QGraphicsProxyWidget* proxy_ = nullptr;
};

}  // namespace quillaro
