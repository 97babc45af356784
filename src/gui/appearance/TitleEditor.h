#pragma once
// Editing the text of the main title and the subtitle ("主标题", "副标题").
#include <QObject>

namespace quillaro {

class MainWindow;
class SettingsFile;
struct TitleRole;

// Start-up: each title shows its stored text; a title not stored (or stored
// empty) keeps the design's.
void RestoreTitles(MainWindow& window, const SettingsFile& settings);

class TitleEditor : public QObject {
    Q_OBJECT
public:
    explicit TitleEditor(MainWindow& window);

    // Asks for the title's new text, offering the stored one; OK shows and
    // stores what was typed (empty included), Cancel changes nothing.
    void edit(const TitleRole& role);

private:
    MainWindow& window_;
};

}  // namespace quillaro
