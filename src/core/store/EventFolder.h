#pragma once
// The event folder: the folder that holds one event's settings, results,
// prize pictures, background and music. Several events are kept apart by
// giving each its own folder.
#include <QString>
#include <QStringList>
#include <functional>

namespace quillaro {

struct EventFolderChoice {
    QString dir;      // the folder to use, without a trailing separator
    QString problem;  // non-empty when no folder can be used: what went wrong
};

// Where the files of this run live:
// - the first argument, when one is given: a folder, or one of the event's
//   own files in it (config.a, jieguo.a or 抽奖记录.csv: a file manager opens
//   an event with its config.a); any other existing file is refused with a
//   problem, and nothing is made; a missing folder is made;
// - else the executable's folder when it may be written;
// - else userDataDir/默认活动, made when missing.
// writable tells whether a folder may be written by this user.
EventFolderChoice ChooseEventFolder(const QStringList& arguments, const QString& executableDir,
                                    const QString& userDataDir,
                                    const std::function<bool(const QString&)>& writable);

// Whether the program may keep its files in dir: the user may write there,
// and it is not a folder where the system installs programs (/usr, Windows'
// Program Files), where an installed program lives even when its user is the
// administrator. On Windows whether it may be written is found by trying.
bool MayKeepFilesIn(const QString& dir);

}  // namespace quillaro
