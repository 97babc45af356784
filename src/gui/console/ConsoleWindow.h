#pragma once
// The operator's console ("Quillaro操作台"): the show as the operator runs
// it from a screen of their own while the audience watches the stage. A
// large start/stop button and the state of the draw; the eight prizes with
// their stock; the journal's last lines; the menu's ceremony items as
// buttons; and a small live picture of the stage. It follows the draw model
// (AppContext::draw) and reads the event's files; it never reads the
// stage's controls, only draws the stage's picture.
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <array>

class QLabel;
class QPushButton;
class QTableWidget;

namespace quillaro {

class MainWindow;
class StagePreview;
enum class DrawPhase;

class ConsoleWindow : public QWidget {
    Q_OBJECT
public:
    explicit ConsoleWindow(MainWindow& stage);
    ~ConsoleWindow() override;

    // Reads the prizes, their won counts and the journal's last lines again.
    void refresh();
    // What the console shows, as text: the state, then one line per prize
    // and per journal line, cells separated by tabs. Written to the file
    // QUILLARO_CONSOLE_LOG names whenever it changes (tools and tests).
    QString text() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildTop();
    QWidget* buildButtons();
    void showPhase(DrawPhase phase);
    void showRehearsal(bool on);
    // The shared campaign's connection, for a station of one.
    void showShared();
    void showPrizes();
    void showJournal();
    void writeLog() const;

    MainWindow& stage_;
    QPushButton* startStop_ = nullptr;
    QLabel* state_ = nullptr;
    QLabel* rehearsal_ = nullptr;
    QLabel* shared_ = nullptr;
    QPushButton* rehearsalButton_ = nullptr;
    QTableWidget* prizes_ = nullptr;
    QTableWidget* journal_ = nullptr;
    StagePreview* preview_ = nullptr;
    QTimer refreshTimer_;
    struct Thumbnail {
        qint64 of = 0;  // the cache key of the picture it was made from
        QPixmap pixmap;
    };
    std::array<Thumbnail, 8> thumbnails_{};
    QString logPath_;
};

}  // namespace quillaro
