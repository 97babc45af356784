#pragma once
// The winner banner (objectName "中奖横幅"): "恭喜获得" and the name of the
// prize won, across the stage in letters at least a tenth of its height,
// outlined gold on a translucent dark band so that they read over any
// background. It lies below the wheel where there is room for it there,
// else across the middle. Shown after a landing, hidden at the next start.
#include <QImage>
#include <QString>
#include <QWidget>
#include <memory>

class QFile;

namespace quillaro {

class WinnerBanner : public QWidget {
    Q_OBJECT
public:
    // Letter height as a share of the stage's height: the usual size, and
    // the smallest a long name is shrunk to before it takes a second line.
    static constexpr double kLetterShare = 0.13;
    static constexpr double kMinLetterShare = 0.105;

    explicit WinnerBanner(QWidget* stage);
    ~WinnerBanner() override;

    // Shows "恭喜获得" + name over everything but the fireworks.
    void showFor(const QString& name);
    // The control to stay clear of where the stage has room (the wheel).
    void setAvoid(QWidget* sibling) { avoid_ = sibling; }
    QString text() const { return text_; }
    // The letters' pixel size and the lines they take.
    int letterPixels() const { return letterPixels_; }
    QStringList lines() const { return lines_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layOut();
    void render();

    QWidget* avoid_ = nullptr;
    QString name_;
    QString text_;
    QStringList lines_;
    int letterPixels_ = 0;
    QImage picture_;  // the band and its letters, drawn once per size and text
    // QUILLARO_BANNER_LOG names a file that gets every text the banner
    // shows, for checking the real program from outside.
    std::unique_ptr<QFile> log_;
};

}  // namespace quillaro
