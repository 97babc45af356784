#pragma once
// Replacing a prize picture: a double-click on a slot asks for a JPEG, which
// is copied over 奖品图片/N.jpg and shown in the slot.
#include <QObject>

namespace quillaro {

class MainWindow;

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
