#pragma once
// The four built-in looks of the wheel ("样式一" .. "样式四").
#include <QObject>

namespace quillaro {

class MainWindow;
class SettingsFile;

// The style config.a names, 1..4; 0 for a missing or unknown one.
int StoredWheelStyle(const SettingsFile& settings);

// Start-up: shows the stored style's wheel picture with its item checked;
// wheel picture 1, the items left as they are, for a missing or unknown
// style.
void RestoreWheelStyle(MainWindow& window, const SettingsFile& settings);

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
