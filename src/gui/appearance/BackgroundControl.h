#pragma once
// The picture behind the whole main window ("更换背景图", "取消背景图"),
// kept as 底图.jpg in the event folder.
#include <QObject>

namespace quillaro {

class MainWindow;

// Shows 底图.jpg behind the window, or the plain window when there is none;
// start-up does it once, every change and removal again.
void RestoreBackground(MainWindow& window);

class BackgroundControl : public QObject {
    Q_OBJECT
public:
    explicit BackgroundControl(MainWindow& window);

    // Copies a chosen JPEG to 底图.jpg and shows it. Hides the result
    // picture, also when the operator cancels.
    void change();
    // Deletes 底图.jpg and shows the plain window; hides the result picture.
    void remove();

private:
    MainWindow& window_;
};

}  // namespace quillaro
