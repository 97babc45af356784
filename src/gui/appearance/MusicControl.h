#pragma once
// The music of the rolling wheel: its file wav/bjyy.mp3 ("更换背景音乐") and
// its switch ("启用背景音乐", "禁用背景音乐", key "背景音乐").
#include <QObject>

namespace quillaro {

class MainWindow;
class SettingsFile;

// Start-up: checks the stored switch's item (on unless stored off).
void RestoreMusicSwitch(MainWindow& window, const SettingsFile& settings);

class MusicControl : public QObject {
    Q_OBJECT
public:
    explicit MusicControl(MainWindow& window);

    // Copies a chosen MP3 to wav/bjyy.mp3. Leaves the switch alone and
    // plays nothing: the next roll picks the new file up.
    void change();
    void setEnabled(bool enabled);

private:
    MainWindow& window_;
};

}  // namespace quillaro
