#pragma once
// The main window: the stage the audience sees.
#include <QWidget>
#include <functional>

namespace quillaro {

struct AppContext;

class MainWindow : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(AppContext& context, QWidget* parent = nullptr);

    // What OK on the exit question does; the program ends with code 0.
    void setQuitAction(std::function<void()> quit) { quit_ = std::move(quit); }
    void requestExit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    AppContext& context_;
    std::function<void()> quit_;
};

}  // namespace quillaro
