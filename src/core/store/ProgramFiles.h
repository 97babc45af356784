#pragma once
// Where the program keeps an event's files: all of them live in the event
// folder (chosen at start, see EventFolder.h), under fixed names.
#include <QDateTime>
#include <QString>

namespace quillaro {

// The names of the files that are the event's own record: the settings, the
// won counts and the journal. Given on the command line, each names the
// folder it lies in.
inline const QString kSettingsFileName = QStringLiteral("config.a");
inline const QString kResultsFileName = QStringLiteral("jieguo.a");
inline const QString kJournalFileName = QStringLiteral("抽奖记录.csv");

// The name a copy of the journal is offered under ("导出" in the journal
// window); %1: the local time as yyyyMMdd-HHmm.
inline const QString kJournalExportFileName = QStringLiteral("抽奖记录-导出-%1.csv");
// kJournalExportFileName at time, in the user's documents folder, or the
// home folder when there is none: never the journal itself.
QString JournalExportSuggestion(const QDateTime& time);

// The event folder used when none is given and the program's own folder
// cannot be written, below the user's data location (e.g.
// ~/.local/share/Quillaro).
inline const QString kDefaultEventName = QStringLiteral("默认活动");

// Windows only, where a folder itself cannot be locked: the file in the
// event folder that a running copy holds open without sharing while it runs
// (the system deletes it when that copy ends, however it ends).
inline const QString kFolderLockFileName = QStringLiteral(".quillaro-running");
// Windows only: the file made and removed again to find whether a folder may
// be written (a TemporaryNameFor of it).
inline const QString kWriteProbeFileName = QStringLiteral(".quillaro-write-probe");

class ProgramFiles {
public:
    // dir: the event folder, without a trailing separator.
    explicit ProgramFiles(QString dir);
    // The folder of the running executable (needs the application object):
    // the event folder when none is given and it may be written.
    static QString executableDir();

    const QString& dir() const { return dir_; }
    QString settingsFile() const;         // config.a
    QString resultsFile() const;          // jieguo.a
    QString journalFile() const;          // 抽奖记录.csv
    QString prizeFolder() const;          // 奖品图片
    QString prizePicture(int slot) const;  // 奖品图片/N.jpg, slot 1..8
    QString backgroundPicture() const;    // 底图.jpg
    QString musicFolder() const;          // wav
    QString musicFile() const;            // wav/bjyy.mp3

private:
    QString dir_;
};

}  // namespace quillaro
