#pragma once
// The four built-in looks of the wheel ("样式一" .. "样式四").
#include <QObject>

namespace quillaro {

class MainWindow;

class WheelStyles : public QObject {
    Q_OBJECT
public:
    explicit WheelStyles(MainWindow& window);

    // Checks item n (1..4) alone, shows wheel picture n, stores "zp<n>".
    void select(int n);

private:
    MainWindow& window_;
};

}  // namespace quillaro
