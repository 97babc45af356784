#pragma once
// Font and colour of the two titles ("主标题字体", "副标题字体").
#include <QObject>

namespace quillaro {

class MainWindow;
class SettingsFile;
struct TitleRole;

// Start-up: each title takes its stored face, size and colour, only when
// its colour is stored (a missing face is the default one).
void RestoreTitleFonts(MainWindow& window, const SettingsFile& settings);

class TitleFonts : public QObject {
    Q_OBJECT
public:
    explicit TitleFonts(MainWindow& window);

    // Opens the font dialog at the title's own font and colour; a confirmed
    // choice becomes the title's font and colour. Confirmed or not, the
    // title's face, size and colour are written back and its height follows
    // its size. Bold, italic, underline
    // and strike-out are not stored: they last while the program runs.
    void choose(const TitleRole& role);

private:
    MainWindow& window_;
};

}  // namespace quillaro
