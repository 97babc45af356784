#pragma once
// The menu items of the journal, behind the password of the won counts:
// "抽奖记录" opens the journal window, "撤销上次中奖" takes the last landing
// back, "演练模式" switches rehearsal mode on and off with its badge.
#include "core/store/DrawJournal.h"

namespace quillaro {

class MainWindow;

void InstallDrawRecordMenu(MainWindow& window);

// Whether a draw is under way (rolling, or stopped and not yet landed).
bool DrawUnderWay(MainWindow& window);

// "撤销上次中奖" after the password: names the landing and asks, Cancel
// being the default; OK takes it back.
void UndoLastWin(MainWindow& window);

// "演练模式" after the password: rehearsal on or off.
void SetRehearsal(MainWindow& window, bool on);

// How the undo question names a landing's prize: its slot, and its name
// when it has one.
QString PrizeShown(const JournalEntry& landing);

}  // namespace quillaro
