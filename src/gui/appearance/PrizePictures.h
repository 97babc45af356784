#pragma once
// Replacing a prize picture: a double-click on a slot asks for a JPEG, which
// is copied over 奖品图片/N.jpg and shown in the slot.
#include <QObject>

namespace quillaro {

class MainWindow;
class SettingsFile;

// Makes the prize picture folder; an existing folder is fine. One that
// cannot be made is said when a picture is chosen: the copy into it fails
// and reports why.
void MakePrizeFolder(MainWindow& window);
// Start-up: the prize pictures in the slot frames the design made; a slot
// with no picture shows its prize's name. Large photos are decoded while
// the window is already on the screen, and appear when they are ready.
void RestorePrizePictures(MainWindow& window, const SettingsFile& settings);

class PrizePictures : public QObject {
    Q_OBJECT
public:
    explicit PrizePictures(MainWindow& window);

    // slot 1..8
    void replace(int slot);

private:
    MainWindow& window_;
};

}  // namespace quillaro
