#pragma once
// The display settings panel (外形框2): wheel size, automatic stop, effects
// switch, rolling speed, result picture size, and how a win is shown (the
// winner banner, the slowing landing and the highlight's style). Its controls are the live
// settings every draw start reads; "保存" stores them in config.a and applies
// the sizes at once.
#include <QObject>
#include <QPoint>

namespace quillaro {

class MainWindow;

class DisplaySettingsPanel : public QObject {
    Q_OBJECT
public:
    explicit DisplaySettingsPanel(MainWindow& window);

    // The menu item "其它设置": shows the panel on top of everything and
    // pauses the focus keeper, so that typing goes into the panel.
    void open();
    // A left press on 标签8: hides the panel; the values typed stay in it.
    void close();
    // 按钮_保存. A rolling speed that is no whole number of milliseconds
    // from 1 to 10,000 is refused with a message, and nothing is stored.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Keeps the whole panel inside the main window, so that its close mark
    // and its frame can always be reached again.
    void moveInside(QPoint topLeft);

    MainWindow& window_;
    bool dragging_ = false;
    QPoint pressAt_;
    QPoint pressPanelPos_;
};

}  // namespace quillaro
