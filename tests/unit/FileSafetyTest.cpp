// The files survive ordinary accidents: a full disk, an editor that writes
// UTF-8, a second copy of the program, a settings file that is a pipe or a
// device, and the temporary files of a run that was killed mid-save.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <cerrno>
#include <csignal>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#ifndef _WIN32
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/draw/DrawEngine.h"
#include "core/store/FileCopy.h"
#include "core/store/FolderLock.h"
#include "core/store/ProgramFiles.h"
#include "core/store/ResultsStore.h"
#include "core/store/SafeFile.h"
#include "core/store/SettingsStore.h"
#include "core/draw/DrawRecords.h"
#ifndef _WIN32
#include "support/ReadOnlyFolder.h"
#endif
#include "support/TempEventFolder.h"
#include "support/ScriptedHost.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {

QString S(const char16_t* s) { return QString::fromUtf16(s); }

// An event folder on a tmpfs of its own, filled to the last block. Needs
// root (as in CI); elsewhere the test says why it is skipped.
class FullDisk {
public:
#ifdef _WIN32
    FullDisk() : skipReason_("a small disk of its own is a tmpfs mount, which Windows does not have") {}
#else
    FullDisk() {
        if (geteuid() != 0) {
            skipReason_ = "mounting a small tmpfs needs root";
            return;
        }
        if (::mount("tmpfs", QFile::encodeName(dir_.path("")).constData(), "tmpfs", 0, "size=256k") != 0) {
            skipReason_ = std::string("cannot mount a tmpfs here: ") + strerror(errno);
            return;
        }
        mounted_ = true;
    }
    ~FullDisk() {
        if (mounted_)
            ::umount2(QFile::encodeName(dir_.path("")).constData(), MNT_DETACH);
    }
#endif

    const TempEventFolder& dir() const { return dir_; }
    bool mounted() const { return mounted_; }
    const std::string& skipReason() const { return skipReason_; }

    // Writes zeros until the disk refuses any more.
    void fill() const {
        QFile filler(dir_.path("filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, '\0');
        while (filler.write(block) == block.size()) {
        }
        // The last partial block too, one byte at a time.
        while (filler.write("", 1) == 1) {
        }
    }

private:
    TempEventFolder dir_;
    bool mounted_ = false;
    std::string skipReason_;
};

#define SKIP_WITHOUT_TMPFS(disk)                                \
    if (!(disk).mounted()) {                                    \
        std::printf("skipped: %s\n", (disk).skipReason().c_str()); \
        GTEST_SKIP() << (disk).skipReason();                    \
    }

QByteArray pattern(int size, char seed) {
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + i * 7);
    return bytes;
}

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

// Every write path on a disk with no room left: the old file stays byte for
// byte, no temporary file is left, and the failure says the disk is full.
TEST(FullDisk, NoWriteReplacesAFileItCouldNotComplete) {
    FullDisk disk;
    SKIP_WITHOUT_TMPFS(disk);
    const TempEventFolder& dir = disk.dir();
    // Large enough that the rewrite cannot fit in what a full disk has left.
    QByteArray config = ini::Encode(S(u"[zbt]\r\n界面大小=全屏\r\n主标题="));
    config += QByteArray(12000, 'x') + "\r\n" + ini::Encode(S(u"一=5\r\n二=6\r\n"));
    const QByteArray results("[zjjg]\r\nj1=42\r\n");
    const QByteArray picture = pattern(20000, 'p');
    dir.writeBytes("config.a", config);
    dir.writeBytes("jieguo.a", results);
    dir.writeBytes("奖品图片/1.jpg", picture);
    QTemporaryDir elsewhere;
    QFile chosen(elsewhere.path() + "/new.jpg");
    ASSERT_TRUE(chosen.open(QIODevice::WriteOnly));
    chosen.write(pattern(30000, 'n'));
    chosen.close();
    disk.fill();

    const WriteResult settings = WriteSetting(dir.files().settingsFile(), "zbt", S(u"界面大小"), S(u"窗口"));
    EXPECT_FALSE(settings.ok);
    EXPECT_EQ(settings.reason, reasons::kDiskFull);
    const ResultsStore store(dir.files());
    const WriteResult win =
        store.UpdateWonCount(1, [](const QString& won) { return QString::number(won.toInt() + 1); });
    EXPECT_FALSE(win.ok);
    EXPECT_EQ(win.reason, reasons::kDiskFull);
    const WriteResult copy = CopyFileReplacing(chosen.fileName(), dir.files().prizePicture(1));
    EXPECT_FALSE(copy.ok);
    EXPECT_EQ(copy.reason, reasons::kDiskFull);

    EXPECT_EQ(dir.readBytes("config.a"), config);
    EXPECT_EQ(dir.readBytes("jieguo.a"), results);
    EXPECT_EQ(dir.readBytes("奖品图片/1.jpg"), picture);
    EXPECT_EQ(entries(dir.path("")), (QStringList{"config.a", "filler", "jieguo.a"}));
    EXPECT_EQ(entries(dir.path("奖品图片")), QStringList{"1.jpg"});

    // Room again: the same writes go through.
    QFile::remove(dir.path("filler"));
    EXPECT_TRUE(WriteSetting(dir.files().settingsFile(), "zbt", S(u"界面大小"), S(u"窗口")));
    EXPECT_TRUE(store.UpdateWonCount(1, [](const QString& won) { return QString::number(won.toInt() + 1); }));
    EXPECT_EQ(store.ReadWonCount(1), "43");
}

// A landing on a full disk counts nothing and leaves no trace: a journal
// line the disk took only in part is cut off again (a new journal is not
// left behind), jieguo.a stays as it was, and once there is room the
// records go on in agreement.
TEST(FullDisk, ALandingTheJournalCannotTakeLeavesBothRecordsAsTheyWere) {
    for (const bool journalThere : {true, false}) {
        SCOPED_TRACE(journalThere ? "a journal ending 10 bytes before a block's end" : "no journal yet");
        FullDisk disk;
        SKIP_WITHOUT_TMPFS(disk);
        const TempEventFolder& dir = disk.dir();
        ScriptedHost host;
        const DrawRecords records(dir.files(), host);
        dir.writeBytes("config.a", ini::Encode(S(u"[zbt]\r\n一=5\r\n")));
        if (journalThere) {
            ASSERT_TRUE(records.recordLanding(1, false));
            QByteArray journal = dir.readBytes(S(u"抽奖记录.csv"));
            // A line that is no journal line pads the file to 10 bytes short of a block.
            const qsizetype pad = (4096 - 10 - journal.size() % 4096 + 4096) % 4096;
            journal += QByteArray(pad - 2, '#') + "\r\n";
            dir.writeBytes(S(u"抽奖记录.csv"), journal);
        }
        const QByteArray journal = dir.readBytes(S(u"抽奖记录.csv"));
        const QByteArray results = dir.readBytes("jieguo.a");
        disk.fill();
        const WriteResult landing = records.recordLanding(1, false);
        EXPECT_FALSE(landing.ok);
        EXPECT_EQ(landing.reason, reasons::kDiskFull);
        EXPECT_EQ(dir.readBytes(S(u"抽奖记录.csv")), journal);
        EXPECT_EQ(dir.exists(S(u"抽奖记录.csv")), journalThere);
        EXPECT_EQ(dir.readBytes("jieguo.a"), results);

        QFile::remove(dir.path("filler"));
        ASSERT_TRUE(records.recordLanding(1, false));
        EXPECT_TRUE(records.settle().agreeNow());
        EXPECT_EQ(ResultsStore(dir.files()).ReadWonCount(1), journalThere ? "2" : "1");
    }
}

// An append the disk takes only in part (the file's last block has 10 bytes
// free) is cut off again; a file the append made is removed.
TEST(FullDisk, AnAppendTheDiskDoesNotTakeWholeLeavesTheFileAsItWas) {
    FullDisk disk;
    SKIP_WITHOUT_TMPFS(disk);
    const TempEventFolder& dir = disk.dir();
    const QByteArray before = pattern(4096 - 10, 'a');
    dir.writeBytes("log", before);
    disk.fill();
    for (const char* name : {"log", "new"}) {
        SCOPED_TRACE(name);
        AppendingFile file(dir.path(name));
        ASSERT_TRUE(file.open());
        const WriteResult appended = file.append(pattern(100, 'z'));
        EXPECT_FALSE(appended.ok);
        EXPECT_EQ(appended.reason, reasons::kDiskFull);
    }
    EXPECT_EQ(dir.readBytes("log"), before);
    EXPECT_FALSE(dir.exists("new"));
}

TEST(AppendingFile, AddsAtTheEndMakesAMissingFileAndRefusesWhatIsNoFile) {
    TempEventFolder dir;
    {
        AppendingFile file(dir.path("log"));
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.sizeAtOpen(), 0);
        ASSERT_TRUE(file.append("ab"));
        ASSERT_TRUE(file.append("cd"));
    }
    {
        AppendingFile file(dir.path("log"));
        ASSERT_TRUE(file.open());
        EXPECT_EQ(file.sizeAtOpen(), 4);
        // What is there can be read before appending, wherever it is.
        EXPECT_EQ(file.readAt(1, 2), QByteArray("bc"));
        EXPECT_FALSE(file.readAt(3, 2)) << "a read past the end is no whole read";
        ASSERT_TRUE(file.append("ef"));
        EXPECT_EQ(file.readAt(0, 6), QByteArray("abcdef"));
    }
    EXPECT_EQ(dir.readBytes("log"), QByteArray("abcdef"));

    // A folder, and a pipe nobody reads: refused at once, not waited on.
    // (Windows has no pipes in a folder.)
    ASSERT_TRUE(QDir().mkpath(dir.path("folder")));
    std::vector<const char*> strange{"folder"};
#ifndef _WIN32
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.path("pipe")).constData(), 0600), 0);
    strange.push_back("pipe");
#endif
    for (const char* name : strange) {
        AppendingFile file(dir.path(name));
        const WriteResult opened = file.open();
        EXPECT_FALSE(opened.ok) << name;
        EXPECT_FALSE(opened.reason.isEmpty()) << name;
        EXPECT_FALSE(file.append("x").ok) << name;
    }
}

// Reading and rewriting files of every encoding and line end an editor may
// leave: the values are found, and a rewrite keeps the file's own form.
TEST(SettingsEncodings, EachEncodingAndLineEndIsReadAndKept) {
    struct Encoding {
        const char* name;
        QByteArray (*encode)(const QString&);
        QByteArray bom;
    };
    const Encoding encodings[] = {
        {"GBK", ini::Encode, {}},
        {"UTF-8", [](const QString& t) { return t.toUtf8(); }, {}},
        {"UTF-8 with BOM", [](const QString& t) { return t.toUtf8(); }, "\xEF\xBB\xBF"},
    };
    const char* lineEnds[] = {"\r\n", "\n", "\r"};
    for (const Encoding& e : encodings) {
        for (const char* end : lineEnds) {
            SCOPED_TRACE(std::string(e.name) + " with " + (end[0] == '\r' ? (end[1] ? "CR LF" : "CR") : "LF"));
            const QString eol = QString::fromLatin1(end);
            auto file = [&](const QString& text) { return e.bom + e.encode(QString(text).replace("|", eol)); };
            TempEventFolder dir;
            dir.writeBytes("config.a", file(S(u"[zbt]|主标题=春季抽奖|lx=真|一=5|[yanse]|主标题字体=宋体|")));
            const QString path = dir.files().settingsFile();
            EXPECT_EQ(ReadSetting(path, "zbt", S(u"主标题")), S(u"春季抽奖"));
            EXPECT_EQ(ReadSetting(path, "zbt", "lx"), S(u"真"));
            EXPECT_EQ(ReadSetting(path, "yanse", S(u"主标题字体")), S(u"宋体"));

            ASSERT_TRUE(WriteSetting(path, "zbt", S(u"主标题"), S(u"年终盛典")));
            ASSERT_TRUE(WriteSetting(path, "zbt", S(u"界面大小"), S(u"全屏")));
            EXPECT_EQ(dir.readBytes("config.a"),
                      file(S(u"[zbt]|主标题=年终盛典|lx=真|一=5|界面大小=全屏|[yanse]|主标题字体=宋体|")));
        }
    }
}

// A UTF-8 file with only ASCII in it stays as it is; a GBK file whose only
// Chinese character happens to be valid two-byte UTF-8 is still GBK.
TEST(SettingsEncodings, AmbiguousFilesAreReadAsBefore) {
    TempEventFolder dir;
    dir.writeBytes("config.a", ini::Encode(S(u"[zbt]\r\n一=3\r\n")));
    EXPECT_EQ(ReadSetting(dir.files().settingsFile(), "zbt", S(u"一")), "3");
    ASSERT_TRUE(WriteSetting(dir.files().settingsFile(), "zbt", S(u"二"), "4"));
    EXPECT_EQ(dir.readBytes("config.a"), ini::Encode(S(u"[zbt]\r\n一=3\r\n二=4\r\n")));
}

// The won counts of a results file an editor saved with a byte-order mark
// still keep the prizes given out of the box.
TEST(SettingsEncodings, AResultsFileWithAByteOrderMarkKeepsItsWins) {
    TempEventFolder dir;
    dir.writeText("config.a", S(u"[zbt]\r\n一=5\r\n二=1\r\n"));
    dir.writeBytes("jieguo.a", "\xEF\xBB\xBF[zjjg]\r\nj1=5\r\n");
    ScriptedHost host;
    DrawState draw;
    DrawEngine engine(draw, dir.files(), host);
    EXPECT_EQ(engine.RebuildPool(), 1);  // only the one unit of slot 2 is left
    ASSERT_TRUE(engine.RecordWin(2));
    EXPECT_EQ(dir.readBytes("jieguo.a"), QByteArray("\xEF\xBB\xBF[zjjg]\r\nj1=5\r\nj2=1\r\n"));
}

// Settings files that are not files: never read without end, never waited
// on, never written over; the reason is there for the operator.
TEST(StrangeSettingsFiles, AreLeftAloneWithAReason) {
    struct Case {
        const char* name;
        std::function<void(const QString& path)> make;
        QString reason;
    };
    // (Windows has neither devices nor pipes in a folder, and its links are
    // shortcut files: the folder and the large file only.)
    const Case cases[] = {
#ifndef _WIN32
        {"link to /dev/zero", [](const QString& p) { QFile::link("/dev/zero", p); }, reasons::kNotRegularFile},
        {"link to /dev/urandom", [](const QString& p) { QFile::link("/dev/urandom", p); }, reasons::kNotRegularFile},
        {"pipe", [](const QString& p) { ASSERT_EQ(mkfifo(QFile::encodeName(p).constData(), 0644), 0); },
         reasons::kNotRegularFile},
#endif
        {"folder", [](const QString& p) { QDir().mkdir(p); }, reasons::kNotRegularFile},
        {"over 1 MB", [](const QString& p) {
             QFile f(p);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write("[zbt]\r\nlx=" + QByteArray(kMaxSettingsFileBytes, 'x') + "\r\n");
         },
         reasons::kTooLarge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempEventFolder dir;
        const QString path = dir.files().settingsFile();
        c.make(path);
        const QFileInfo before(path);
        EXPECT_EQ(SettingsFileProblem(path), c.reason);
        EXPECT_EQ(ReadSetting(path, "zbt", "lx", "default"), "default");
        const WriteResult written = WriteSetting(path, "zbt", "lx", S(u"真"));
        EXPECT_FALSE(written.ok);
        EXPECT_EQ(written.reason, c.reason);
        // Still the same thing at the same place.
        const QFileInfo after(path);
        EXPECT_EQ(after.isSymLink(), before.isSymLink());
        EXPECT_EQ(after.isDir(), before.isDir());
        EXPECT_EQ(after.size(), before.size());
        EXPECT_EQ(QDir(dir.path("")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{"config.a"});
    }
}

TEST(StrangeSettingsFiles, AnUnreadableFileIsNotReplaced) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps no read permission that QFile::setPermissions could take away (only the "
                    "read-only attribute)";
#else
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every file";
    TempEventFolder dir;
    dir.writeBytes("config.a", "[zbt]\r\nk=v\r\n");
    QFile::setPermissions(dir.path("config.a"), QFileDevice::WriteOwner);
    EXPECT_FALSE(WriteSetting(dir.files().settingsFile(), "zbt", "k", "w"));
    QFile::setPermissions(dir.path("config.a"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(dir.readBytes("config.a"), QByteArray("[zbt]\r\nk=v\r\n"));
#endif
}

// Temporary files of our own naming go; anything else stays.
TEST(LeftoverTemporaries, OnlyOurOwnAreRemoved) {
    TempEventFolder dir;
    const QStringList ours = {"config.a.Ab12Cd", "jieguo.a.xY98zW", "底图.jpg.000000", "奖品图片/3.jpg.QwErTy",
                              "wav/bjyy.mp3.a1b2c3"};
    const QStringList theirs = {"config.a", "config.a.bak", "jieguo.a.1234567", "jieguo.a.12345", "底图.jpg",
                                "奖品图片/3.jpg", "奖品图片/3.jpg.old.ab", "wav/bjyy.mp3"};
    for (const QString& name : ours + theirs)
        dir.writeBytes(name, "x");
    for (const QString& target : {dir.files().settingsFile(), dir.files().resultsFile(),
                                  dir.files().backgroundPicture(), dir.files().prizePicture(3),
                                  dir.files().musicFile()})
        RemoveLeftoverTemporaries(target);
    for (const QString& name : ours)
        EXPECT_FALSE(dir.exists(name)) << qPrintable(name);
    for (const QString& name : theirs)
        EXPECT_TRUE(dir.exists(name)) << qPrintable(name);
}

// ---- The folder lock

#ifndef _WIN32

namespace {

// What a body run in a child process ended with: its exit code, or -1 when it
// did not end within `seconds` (it is then killed) or died of a signal. A
// lock is per process, so a second copy is always a second process; a child
// that hangs fails the test instead of blocking it.
struct ChildEnd {
    int code = -1;
    std::string how;  // "" when it exited, else what happened
};
template <typename Body>
ChildEnd InAChild(Body body, int seconds = 5) {
    const pid_t child = fork();
    if (child < 0)
        return {-1, "fork failed"};
    if (child == 0) {
        alarm(static_cast<unsigned>(seconds));
        _exit(body());
    }
    int status = 0;
    for (int waited = 0; waited < (seconds + 2) * 100; ++waited) {
        if (waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status))
                return {WEXITSTATUS(status), ""};
            return {-1, std::string("died of signal ") + std::to_string(WTERMSIG(status)) +
                            (WTERMSIG(status) == SIGALRM ? " (alarm: it hung)" : "")};
        }
        usleep(10000);
    }
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    return {-1, "hung past its alarm; killed"};
}

int LockOutcomeCode(const QString& folder) {
    FolderLock lock(folder);
    return static_cast<int>(lock.lock());
}
constexpr int kLocked = static_cast<int>(FolderLock::Outcome::Locked);
constexpr int kHeldByAnother = static_cast<int>(FolderLock::Outcome::HeldByAnother);

// Undoes chattr +i on the way out, so the temporary folder can be removed.
struct Immutable {
    QString path;
    bool set = false;
    explicit Immutable(QString p) : path(std::move(p)) {
        set = QProcess::execute("chattr", {"+i", path}) == 0;
    }
    ~Immutable() {
        if (set)
            QProcess::execute("chattr", {"-i", path});
    }
};

}  // namespace

// One copy per folder, whatever path names it; a copy that dies lets go, and
// taking the lock makes nothing in the folder.
TEST(FolderLock, OneHolderAtATimeAndDeadHoldersDoNotCount) {
    TempEventFolder dir;
    const QString link = QDir::cleanPath(dir.path("")) + QStringLiteral("-链接");
    ASSERT_TRUE(QFile::link(dir.path(""), link));
    {
        FolderLock first(dir.path(""));
        ASSERT_EQ(first.lock(), FolderLock::Outcome::Locked);
        ChildEnd second = InAChild([&] { return LockOutcomeCode(dir.path("")); });
        EXPECT_EQ(second.code, kHeldByAnother) << "a second copy was not refused " << second.how;
        second = InAChild([&] { return LockOutcomeCode(link); });
        EXPECT_EQ(second.code, kHeldByAnother) << "a second copy through a link was not refused " << second.how;
        EXPECT_EQ(entries(dir.path("")), QStringList());
    }
    // A child takes the lock and is killed holding it.
    const ChildEnd crashed = InAChild([&] {
        FolderLock lock(dir.path(""));
        if (lock.lock() == FolderLock::Outcome::Locked)
            kill(getpid(), SIGKILL);
        return 1;
    });
    EXPECT_EQ(crashed.how, "died of signal 9");
    FolderLock next(dir.path(""));
    EXPECT_EQ(next.lock(), FolderLock::Outcome::Locked);
    QFile::remove(link);
}

// Whatever an older version or a stranger left at the old lock file's name
// neither hangs the start, nor feeds it without end, nor reads as another
// copy: the lock is taken within a bounded time, and it still holds off a
// second copy.
TEST(FolderLock, StrangeFilesAtTheOldLockNameNeitherBlockNorFoolIt) {
    const QString oldName = QStringLiteral(".quillaro.lock");
    struct Case {
        const char* what;
        std::function<bool(const QString& path)> make;  // false: cannot be made here
    };
    const Case cases[] = {
        {"a pipe (opening it waits for a writer)",
         [](const QString& path) { return mkfifo(QFile::encodeName(path).constData(), 0644) == 0; }},
        {"a link to /dev/zero (reading it never ends)",
         [](const QString& path) { return QFile::link(QStringLiteral("/dev/zero"), path); }},
        {"a directory", [](const QString& path) { return QDir().mkdir(path); }},
        {"an immutable stale lock naming a dead process",
         [](const QString& path) {
             QFile file(path);
             if (!file.open(QIODevice::WriteOnly) || file.write("999999\nquillaro\nnowhere\n") <= 0)
                 return false;
             file.close();
             return true;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempEventFolder dir;
        const QString path = dir.path(oldName);
        ASSERT_TRUE(c.make(path));
        std::unique_ptr<Immutable> immutable;
        if (QFileInfo(path).isFile()) {
            immutable = std::make_unique<Immutable>(path);
            if (!immutable->set) {
                std::printf("skipped \"%s\": chattr +i is not possible here (needs root and a file system "
                            "that keeps the flag)\n", c.what);
                continue;
            }
        }
        const ChildEnd end = InAChild([&] {
#if !defined(__SANITIZE_ADDRESS__)
            // A read without end fails fast instead of eating the machine's memory.
            const rlimit limit{1024L * 1024 * 1024, 1024L * 1024 * 1024};
            setrlimit(RLIMIT_AS, &limit);
#endif
            FolderLock first(dir.path(""));
            if (first.lock() != FolderLock::Outcome::Locked)
                return 1;
            FolderLock second(dir.path(""));
            return second.lock() == FolderLock::Outcome::HeldByAnother ? 0 : 2;
        });
        EXPECT_EQ(end.code, 0) << (end.code == 1   ? "the folder was not locked"
                                   : end.code == 2 ? "a second holder was not refused"
                                                   : end.how);
    }
}

// The lock makes no file, so neither a full disk nor a read-only folder lets
// a second copy in.
TEST(FolderLock, ASecondCopyIsRefusedOnAFullDiskAndOnAReadOnlyFolder) {
    {
        SCOPED_TRACE("a full disk");
        FullDisk disk;
        if (!disk.mounted()) {
            std::printf("full disk skipped: %s\n", disk.skipReason().c_str());
        } else {
            disk.fill();
            const QStringList before = entries(disk.dir().path(""));
            FolderLock first(disk.dir().path(""));
            EXPECT_EQ(first.lock(), FolderLock::Outcome::Locked);
            const ChildEnd second = InAChild([&] { return LockOutcomeCode(disk.dir().path("")); });
            EXPECT_EQ(second.code, kHeldByAnother) << second.how;
            EXPECT_EQ(entries(disk.dir().path("")), before);
        }
    }
    {
        SCOPED_TRACE("a read-only folder");
        TempEventFolder dir;
        const test::ReadOnlyFolder readOnly(dir.path(""));
        if (!readOnly.ok())
            GTEST_SKIP() << readOnly.skipReason();
        FolderLock first(dir.path(""));
        EXPECT_EQ(first.lock(), FolderLock::Outcome::Locked);
        const ChildEnd second = InAChild([&] { return LockOutcomeCode(dir.path("")); });
        EXPECT_EQ(second.code, kHeldByAnother) << second.how;
    }
}
#else
// The folder lock on Windows: a file in the folder held open without
// sharing (FolderLockWindows.cpp).

namespace {

// folder_locker, started on folder: it prints the outcome of its lock and,
// once it holds it, keeps it until it is killed.
struct Locker {
    QProcess process;
    explicit Locker(const QString& folder) { process.start(QStringLiteral(QUILLARO_FOLDER_LOCKER), {folder}); }
    ~Locker() {
        process.kill();
        process.waitForFinished(5000);
    }
    QByteArray outcome() {
        if (!process.waitForStarted(10000))
            return "not started: " + process.errorString().toUtf8();
        while (!process.canReadLine() && process.waitForReadyRead(10000)) {
        }
        return process.readLine().trimmed();
    }
};

}  // namespace

// One copy per folder, whatever spelling of its path names it (Windows'
// names ignore case and take either slash); a copy that is killed lets go;
// the lock's file goes with the lock.
TEST(FolderLock, OneHolderAtATimeAndDeadHoldersDoNotCount) {
    TempEventFolder dir;
    {
        FolderLock first(dir.path(""));
        ASSERT_EQ(first.lock(), FolderLock::Outcome::Locked);
        FolderLock second(QDir::toNativeSeparators(QDir::cleanPath(dir.path(""))).toUpper());
        EXPECT_EQ(second.lock(), FolderLock::Outcome::HeldByAnother);
        Locker other(dir.path(""));
        EXPECT_EQ(other.outcome(), "HeldByAnother");
    }
    EXPECT_EQ(entries(dir.path("")), QStringList());
    {
        Locker killed(dir.path(""));
        ASSERT_EQ(killed.outcome(), "Locked");
        killed.process.kill();
        ASSERT_TRUE(killed.process.waitForFinished(5000));
    }
    FolderLock next(dir.path(""));
    EXPECT_EQ(next.lock(), FolderLock::Outcome::Locked);
}

// What is left at the lock's name: a file (a copy that ended where the
// system did not delete it) is taken over; a folder cannot be opened as the
// lock and the run goes on unlocked, at once, not waiting on it.
TEST(FolderLock, StrangeFilesAtTheLockNameNeitherBlockNorFoolIt) {
    {
        SCOPED_TRACE("a file left behind");
        TempEventFolder dir;
        dir.writeBytes(kFolderLockFileName, "left");
        FolderLock first(dir.path(""));
        ASSERT_EQ(first.lock(), FolderLock::Outcome::Locked);
        FolderLock second(dir.path(""));
        EXPECT_EQ(second.lock(), FolderLock::Outcome::HeldByAnother);
    }
    {
        SCOPED_TRACE("a folder");
        TempEventFolder dir;
        ASSERT_TRUE(QDir().mkpath(dir.path(kFolderLockFileName)));
        QElapsedTimer clock;
        clock.start();
        FolderLock first(dir.path(""));
        EXPECT_EQ(first.lock(), FolderLock::Outcome::NotLockable);
        EXPECT_LT(clock.elapsed(), 5000);
    }
    {
        SCOPED_TRACE("no folder");
        TempEventFolder dir;
        FolderLock lock(dir.path("missing"));
        EXPECT_EQ(lock.lock(), FolderLock::Outcome::Unopenable);
    }
}

TEST(FolderLock, ASecondCopyIsRefusedOnAFullDiskAndOnAReadOnlyFolder) {
    GTEST_SKIP() << "the Windows lock is a file in the folder, so a full disk or a read-only folder cannot be "
                    "locked there (NotLockable: the run goes on); neither can be made here without a mount";
}
#endif
