/*
 * Builds the operator's console window and keeps it in step with the draw model and the event's
 * files. The constructor lays out the top row (start/stop button, state, rehearsal badge), the
 * shared-stock line, the prize table, the stage preview above the journal table, and a strip of
 * buttons that drive menu actions. Phase and rehearsal signals update the top row at once; win,
 * undo, clear and journal signals are gathered by a zero-interval single-shot timer into one
 * refresh that rereads prizes and journal. Each change also rewrites the log file when one is
 * named, and an application-wide filter turns start/stop keys into operator presses.
 */
#include "gui/console/ConsoleWindow.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/draw/DrawRules.h"
#include "core/shared/SharedStock.h"
#include "core/shared/StationStock.h"
#include "core/store/DrawJournal.h"
#include "core/store/PrizeNames.h"
#include "core/store/ResultsStore.h"
#include "core/store/SettingsStore.h"
#include "core/text/Messages.h"
#include "core/text/TextNumber.h"
#include "gui/console/StagePreview.h"
#include "gui/stage/AppContext.h"
#include "gui/stage/ContextMenu.h"
#include "gui/stage/DrawOnStage.h"
#include "gui/stage/MainWindow.h"
#include "gui/widgets/DesignName.h"
#include "gui/widgets/PictureBox.h"

namespace quillaro {

namespace {

// showJournal stops reading the journal once this many entries are kept.
constexpr int kJournalRows = 10;
// Thumbnail bound in pixels; it also sets the prize rows' minimum height, 44 + 4 = 48.
constexpr QSize kThumbnail(72, 44);

// The menu's items an operator reaches for during a ceremony, in the order
// the console's buttons show them; the screens' submenu comes before the
// sound check.
constexpr MenuItem kCeremonyItems[] = {MenuItem::UndoLastWin, MenuItem::Rehearsal, MenuItem::PrizeSettings,
                                       MenuItem::Results,     MenuItem::Journal,   MenuItem::OtherSettings};
constexpr MenuItem kAfterScreens[] = {MenuItem::SoundTest, MenuItem::Help};

QFont Sized(const QFont& base, double factor, bool bold) {
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

// The headings split on '|' give the column count, so "A|B|C" makes three columns. The table is
// for display only: no row numbers, no editing, no selection, no focus, no scroll bars.
QTableWidget* Table(QWidget* parent, const QString& name, const QString& headings, int rows) {
    const QStringList columns = headings.split(u'|');
    auto* table = Named(new QTableWidget(rows, static_cast<int>(columns.size()), parent), name);
    table->setHorizontalHeaderLabels(columns);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return table;
}

// The item is created on a cell's first use and its alignment fixed then; later calls only change
// the text, so align matters only on that first call.
void SetCell(QTableWidget* table, int row, int column, const QString& text, Qt::Alignment align = Qt::AlignCenter) {
    QTableWidgetItem* item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(align | Qt::AlignVCenter);
        table->setItem(row, column, item);
    }
    item->setText(text);
}

// The rows of a table as text, cells separated by tabs.
QString TableText(const QTableWidget* table) {
    QString text;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            cells << (item ? item->text() : QString());
        }
        // Every row ends in a newline, empty rows included, so the ten-row journal always yields
        // ten lines.
        text += cells.join(u'\t') + u'\n';
    }
    return text;
}

// These keys are consumed by eventFilter inside the console, so they never reach the control with
// the focus.
bool IsStartStopKey(int key) {
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_PageUp ||
           key == Qt::Key_PageDown;
}

}  // namespace

// Qt::Window makes the console a top-level window while the stage stays its parent, so it is
// destroyed with the stage. logPath_ is empty when the variable is unset, and writeLog then writes
// nothing.
ConsoleWindow::ConsoleWindow(MainWindow& stage)
    : QWidget(&stage, Qt::Window | Qt::BypassGraphicsProxyWidget),
      stage_(stage),
      logPath_(qEnvironmentVariable("QUILLARO_CONSOLE_LOG")) {
    setObjectName(QStringLiteral("操作台"));
    setWindowTitle(kConsoleCaption);
    setWindowIcon(stage.windowIcon());

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildTop());
    // Which campaign and server this station draws from, and whether it is
    // connected (only for a station of a shared campaign).
    shared_ = Named(new QLabel(this), QStringLiteral("操作台_共享库存"));
    shared_->setTextFormat(Qt::PlainText);
    shared_->setFont(Sized(font(), 1.2, false));
    shared_->setWordWrap(true);
    layout->addWidget(shared_);
    // Signals are connected only when the station has stock; showShared is still called once below
    // so the no-stock case is shown too.
    if (StationStock* stock = stage.context().stock.get()) {
        connect(stock, &StationStock::statusChanged, this, &ConsoleWindow::showShared);
        connect(stock, &StationStock::joined, this, &ConsoleWindow::showShared);
    }
    showShared();

    auto* middle = new QHBoxLayout;
    prizes_ = Table(this, QStringLiteral("操作台_奖品"), kConsolePrizeHeadings, 8);
    prizes_->setFont(Sized(font(), 1.3, false));
    prizes_->setIconSize(kThumbnail);
    // Rows share the table's height but never shrink below the thumbnail's height plus 4 pixels.
    prizes_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    prizes_->verticalHeader()->setMinimumSectionSize(kThumbnail.height() + 4);
    prizes_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 1, the prize label, takes whatever width the fitted columns leave.
    prizes_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    middle->addWidget(prizes_, 3);

    auto* side = new QVBoxLayout;
    preview_ = Named(new StagePreview(stage, this), QStringLiteral("操作台_预览"));
    side->addWidget(preview_);
    journal_ = Table(this, QStringLiteral("操作台_记录"), kConsoleJournalHeadings, kJournalRows);
    journal_->setFont(Sized(font(), 1.1, false));
    journal_->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // All ten lines stay in view, however little room the preview leaves.
    journal_->verticalHeader()->setMinimumSectionSize(journal_->fontMetrics().height() + 2);
    journal_->setMinimumHeight(journal_->horizontalHeader()->sizeHint().height() +
                               kJournalRows * (journal_->fontMetrics().height() + 2) + 4);
    journal_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Column 3, the prize, takes the spare width.
    journal_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    side->addWidget(journal_, 1);
    middle->addLayout(side, 2);
    layout->addLayout(middle, 1);
    layout->addWidget(buildButtons());

    const DrawModel& draw = stage.context().draw;
    connect(&draw, &DrawModel::phaseChanged, this, &ConsoleWindow::showPhase);
    connect(&draw, &DrawModel::rehearsalChanged, this, &ConsoleWindow::showRehearsal);
    // A landing says itself twice (its win, its journal line): the files are
    // read once, after the landing's own work.
    refreshTimer_.setSingleShot(true);
    // Several signals in one pass of the event loop restart the same pending timer, so refresh
    // runs once after all of them.
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &ConsoleWindow::refresh);
    const auto refreshSoon = [this] { refreshTimer_.start(); };
    connect(&draw, &DrawModel::winRecorded, this, refreshSoon);
    connect(&draw, &DrawModel::undone, this, refreshSoon);
    connect(&draw, &DrawModel::cleared, this, refreshSoon);
    connect(&draw, &DrawModel::journalChanged, this, refreshSoon);
    // The signals only report changes, so the current phase, rehearsal state and tables are shown
    // once here.
    showPhase(draw.phase());
    showRehearsal(draw.rehearsal());
    refresh();
    // The keys that start and stop on the stage do here, whichever of the
    // console's controls has the focus.
    qApp->installEventFilter(this);
}

// Undoes the application-wide filter installed in the constructor.
ConsoleWindow::~ConsoleWindow() { qApp->removeEventFilter(this); }

QWidget* ConsoleWindow::buildTop() {
    auto* top = new QWidget(this);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(0, 0, 0, 0);
    startStop_ = Named(new QPushButton(kStartCaption, top), QStringLiteral("操作台_开始停止"));
    startStop_->setFont(Sized(font(), 2.6, true));
    // Twice the caption's width and twice a line's height, in the enlarged font.
    startStop_->setMinimumSize(startStop_->fontMetrics().horizontalAdvance(kStartCaption) * 2,
                               startStop_->fontMetrics().height() * 2);
    startStop_->setFocusPolicy(Qt::NoFocus);
    // A click passes false to operatorPress, a key in eventFilter passes true; with no DrawOnStage
    // the click does nothing.
    connect(startStop_, &QPushButton::clicked, this, [this] {
        if (DrawOnStage* draw = stage_.draw())
            draw->operatorPress(false);
    });
    row->addWidget(startStop_);

    state_ = Named(new QLabel(top), QStringLiteral("操作台_状态"));
    state_->setFont(Sized(font(), 2.2, true));
    state_->setTextFormat(Qt::PlainText);
    row->addWidget(state_, 1);

    rehearsal_ = Named(new QLabel(kConsoleRehearsal, top), QStringLiteral("操作台_演练"));
    rehearsal_->setFont(Sized(font(), 2.2, true));
    rehearsal_->setStyleSheet(QStringLiteral("QLabel { color: white; background: #c62828; padding: 4px 16px; }"));
    row->addWidget(rehearsal_);
    return top;
}

QWidget* ConsoleWindow::buildButtons() {
    auto* strip = new QWidget(this);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(0, 0, 0, 0);
    const QFont buttonFont = Sized(font(), 1.2, false);
    ContextMenu& menu = stage_.menu();
    // A button for a menu item: its caption, its greying, and its action.
    const auto add = [&](QAction* action, const QString& caption) {
        auto* button = Named(new QPushButton(caption, strip), caption);
        button->setFont(buttonFont);
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(button->fontMetrics().height() * 2);
        row->addWidget(button);
        // The screens' button has no action: it gets no greying link and no click link.
        if (!action)
            return button;
        button->setEnabled(action->isEnabled());
        // The button follows the action's enabled state; the connection is tied to the button, so
        // it ends with it.
        connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
        // The click triggers the action, so the menu item's own handler does the work.
        connect(button, &QPushButton::clicked, action, &QAction::trigger);
        return button;
    };
    for (MenuItem item : kCeremonyItems) {
        // The action is dereferenced for its caption, so each of these menu items must have an
        // action.
        QPushButton* button = add(menu.action(item), menu.action(item)->text());
        if (item == MenuItem::Rehearsal) {
            rehearsalButton_ = button;
            // A click toggles the button itself; the lambda below then overwrites that with the
            // model's rehearsal state.
            button->setCheckable(true);
            // The menu item asks for the password and the model says what
            // came of it; the button shows the model.
            connect(button, &QPushButton::clicked, this,
                    [this] { rehearsalButton_->setChecked(stage_.context().draw.rehearsal()); });
        }
    }
    // The submenu is found by its object name; without it no screens button is added.
    const QString screens = QString::fromUtf16(kScreenMenuCaption);
    if (auto* submenu = menu.findChild<QMenu*>(screens))
        add(nullptr, screens)->setMenu(submenu);
    for (MenuItem item : kAfterScreens)
        add(menu.action(item), menu.action(item)->text());
    return strip;
}

void ConsoleWindow::showPhase(DrawPhase phase) {
    const DrawModel& draw = stage_.context().draw;
    // Caption and colour follow underWay(), not the phase passed in.
    startStop_->setText(draw.underWay() ? kStopCaption : kStartCaption);
    // Disabled while stopping or slowing, so no press lands during the run-down.
    startStop_->setEnabled(phase != DrawPhase::Stopping && phase != DrawPhase::Slowing);
    startStop_->setStyleSheet(draw.underWay() ? QStringLiteral("QPushButton { color: #b71c1c; }")
                                              : QStringLiteral("QPushButton { color: #1b5e20; }"));
    QString text;
    switch (phase) {
    case DrawPhase::Idle:
        text = kConsoleIdle;
        break;
    case DrawPhase::Rolling:
        text = kConsoleRolling;
        break;
    case DrawPhase::Stopping:
    case DrawPhase::Slowing:
        text = kConsoleSlowing;
        break;
    // The landed text names the highlighted slot with its stored prize name.
    case DrawPhase::Landed: {
        const int slot = draw.state().HighlightSlot;
        text = kConsoleLanded.arg(PrizeLabel(slot, ReadPrizeName(stage_.context().files, slot)));
        break;
    }
    }
    state_->setText(text);
    // Every visible change rewrites the log so it matches what the operator sees.
    writeLog();
}

void ConsoleWindow::showRehearsal(bool on) {
    rehearsal_->setVisible(on);
    if (rehearsalButton_)
        rehearsalButton_->setChecked(on);
    writeLog();
}

void ConsoleWindow::refresh() {
    showPrizes();
    showJournal();
    writeLog();
}

void ConsoleWindow::showPrizes() {
    AppContext& ctx = stage_.context();
    const SettingsFile settings(ctx.files.settingsFile());
    const bool byQuantity = DrawModeOf(settings) == DrawMode::ByQuantity;
    const std::array<QString, 8> won = ResultsStore(ctx.files).ReadWonCounts();
    // By quantity, the units config.a sets (the box holds what is left of
    // them); by probability, the units the box is filled with at each draw.
    std::array<int32_t, 8> counts = ctx.draw.state().SlotCounts;
    // By quantity, the counts come from the settings' per-slot keys and replace the model's
    // SlotCounts.
    if (byQuantity)
        for (int i = 0; i < 8; ++i)
            counts[i] = TextToInt(settings.read(keys::kUnitCounts[i]));
    // Negative counts count as 0 toward the total, which is 64-bit so eight 32-bit counts cannot
    // overflow.
    qint64 total = 0;
    for (int32_t count : counts)
        total += qMax(0, count);
    // The fifth column's heading switches: by quantity the fifth section of the headings,
    // otherwise the share heading.
    prizes_->horizontalHeaderItem(4)->setText(byQuantity ? kConsolePrizeHeadings.section(u'|', 4)
                                                         : kConsoleShareHeading);
    for (int slot = 1; slot <= 8; ++slot) {
        const int row = slot - 1;
        const QString count = QString::number(counts[row]);
        // Ensures the column 0 item exists before its decoration is set below.
        SetCell(prizes_, row, 0, QString());
        // The live picture from DrawOnStage when there is one, otherwise the stage's slot frame's
        // picture.
        const Picture picture = stage_.draw() ? stage_.draw()->slotPicture(slot)
                                              : stage_.controls().SlotFrames[row]->picture();
        // Scaled once per picture: a photo may be large.
        const QImage image = picture.settled().image;
        Thumbnail& thumbnail = thumbnails_[row];
        // The pixmap is rebuilt only when the image's cache key changes or it turns null or
        // non-null; otherwise the item keeps the one it has.
        if (thumbnail.of != image.cacheKey() || thumbnail.pixmap.isNull() != image.isNull()) {
            thumbnail.of = image.cacheKey();
            thumbnail.pixmap = image.isNull() ? QPixmap()
                                              : QPixmap::fromImage(image.scaled(kThumbnail, Qt::KeepAspectRatio,
                                                                                Qt::SmoothTransformation));
            prizes_->item(row, 0)->setData(Qt::DecorationRole, thumbnail.pixmap);
        }
        SetCell(prizes_, row, 1, PrizeLabel(slot, PrizeName(settings, slot)), Qt::AlignLeft);
        SetCell(prizes_, row, 2, count);
        // An empty won count is shown as 0.
        SetCell(prizes_, row, 3, won[row].isEmpty() ? QStringLiteral("0") : won[row]);
        // Counts 3, 1, -2 and 0 give a total of 4, so shares of 75.0, 25.0, 0.0 and 0.0; an
        // all-zero total gives 0.0 everywhere.
        const double share = total > 0 ? 100.0 * qMax(0, counts[row]) / static_cast<double>(total) : 0.0;
        SetCell(prizes_, row, 4,
                byQuantity ? UnitsLeftText(count, won[row]) : kConsoleShare.arg(share, 0, 'f', 1));
    }
}

void ConsoleWindow::showJournal() {
    std::vector<JournalEntry> last;
    // Entries arrive newest first, so row 0 is the newest; returning false once ten are kept stops
    // the read.
    DrawJournal(stage_.context().files).readBackward([&last](JournalEntry&& entry) {
        last.push_back(std::move(entry));
        return last.size() < kJournalRows;
    });
    for (int row = 0; row < kJournalRows; ++row) {
        const bool filled = row < static_cast<int>(last.size());
        const JournalEntry entry = filled ? last[row] : JournalEntry();
        // Shows the eight characters from index 11 of the entry's time text.
        SetCell(journal_, row, 0, filled ? entry.time.mid(11, 8) : QString());
        SetCell(journal_, row, 1, filled ? QString::number(entry.serial) : QString());
        SetCell(journal_, row, 2, filled ? JournalKindText(entry.kind) : QString());
        // An entry with slot 0 or less leaves the prize cell empty.
        SetCell(journal_, row, 3, filled && entry.slot > 0 ? PrizeLabel(entry.slot, entry.prizeName) : QString(),
                Qt::AlignLeft);
        // A rehearsal's line stands out: nothing was handed out.
        const QBrush marked = filled && entry.kind == JournalKind::Rehearsal ? QBrush(QColor(255, 224, 178)) : QBrush();
        for (int column = 0; column < journal_->columnCount(); ++column)
            journal_->item(row, column)->setBackground(marked);
    }
}

void ConsoleWindow::showShared() {
    // Without shared stock support the label stays shown, greyed, with its explanation in the
    // tooltip.
    if (!SharedStockAvailable()) {
        // Said, greyed, on every start: the operator looks for it here.
        shared_->setText(kConsoleSharedUnsupported);
        shared_->setToolTip(kSharedUnsupportedTip);
        shared_->setEnabled(false);
        shared_->setVisible(true);
        return;
    }
    const StationStock* stock = stage_.context().stock.get();
    // Hidden when the station has no stock or it is not enabled.
    shared_->setVisible(stock && stock->enabled());
    if (!stock || !stock->enabled())
        return;
    shared_->setText(stock->connected() ? kConsoleSharedConnected.arg(stock->status())
                                        : kConsoleSharedAway.arg(stock->settings().campaign, stock->status()));
    // Red text while away; an empty style sheet when connected removes it.
    shared_->setStyleSheet(stock->connected() ? QString() : QStringLiteral("QLabel#操作台_共享库存 { color: #c62828; }"));
    writeLog();
}

QString ConsoleWindow::text() const {
    QString text = state_->text();
    // isHidden rather than isVisible, so the text is right even while the console itself is not
    // shown.
    if (!rehearsal_->isHidden())
        text += u'\t' + rehearsal_->text();
    if (!shared_->isHidden())
        text += u'\n' + shared_->text();
    return text + u'\n' + TableText(prizes_) + TableText(journal_);
}

void ConsoleWindow::writeLog() const {
    // showShared runs in the constructor before the tables exist; the journal_ check makes that
    // early call write nothing.
    if (logPath_.isEmpty() || !journal_)
        return;
    QFile log(logPath_);
    // Truncate keeps only the latest text in the file; a file that cannot be opened is passed
    // over.
    if (log.open(QIODevice::WriteOnly | QIODevice::Truncate))
        log.write(text().toUtf8());
}

bool ConsoleWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    auto* key = static_cast<QKeyEvent*>(event);
    // Only keys aimed at a widget in this console window are taken; other windows' keys pass on.
    if (!widget || widget->window() != this || !IsStartStopKey(key->key()))
        return false;
    // An auto-repeated key is swallowed but not acted on, so holding a key presses once.
    if (!key->isAutoRepeat())
        if (DrawOnStage* draw = stage_.draw())
            draw->operatorPress(true);
    // Consuming the key keeps the focused control from acting on it as well.
    return true;
}

}  // namespace quillaro
