// A settings file being replaced is never seen torn: a reader running
// alongside many writes, and a writer killed at random moments, always find
// a complete file with every key in it.
#include <gtest/gtest.h>

#include <QFile>
#include <atomic>
#include <thread>
#ifndef _WIN32
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "core/store/SafeFile.h"
#include "core/store/SettingsStore.h"
#include "support/TempEventFolder.h"

using namespace quillaro;
using quillaro::test::TempEventFolder;

namespace {
constexpr int kKeys = 10;

QString keyName(int k) { return QStringLiteral("k%1").arg(k); }

// Whether the file exists and holds all keys, read as the program reads it
// (on Windows that open lets a save replace the file while it is read; one
// that does not, QFile's, holds off the save and may itself be refused
// while the save replaces the file).
bool isComplete(const QString& file) {
    const FileRead read = ReadRegularFile(file, kMaxSettingsFileBytes);
    if (!read.ok())
        return false;
    const QByteArray& content = read.bytes;
    for (int k = 0; k < kKeys; ++k)
        if (!ini::FindValue(content, "zbt", keyName(k)))
            return false;
    return true;
}

void seedKeys(const QString& file) {
    for (int k = 0; k < kKeys; ++k)
        ASSERT_TRUE(WriteSetting(file, "zbt", keyName(k), "0"));
}
}  // namespace

TEST(SettingsAtomicity, AReaderNeverSeesATornFile) {
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    seedKeys(file);
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};
    std::thread reader([&] {
        while (!done) {
            if (!isComplete(file))
                ++torn;
            ++reads;
        }
    });
    // Values of changing length, so an in-place rewrite would shift every
    // later key and a torn read would lose some of them.
    QString failed;  // why a write failed: the reader is stopped before the test fails
    for (int i = 1; i <= 400 && failed.isNull(); ++i) {
        const WriteResult written = WriteSetting(file, "zbt", keyName(i % kKeys), QString(i % 7 * 300, u'y'));
        if (!written)
            failed = written.reason;
    }
    done = true;
    reader.join();
    EXPECT_TRUE(failed.isNull()) << failed.toStdString();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}

TEST(SettingsAtomicity, KillingAWriterLeavesACompleteFile) {
#ifdef _WIN32
    GTEST_SKIP() << "the writer is a fork() of this process, which Windows cannot make (a killed writer is "
                    "tested there through the journal's writer, AWriterKilledAtRandomMomentsLeavesOnlyWholeLinesBehind)";
#else
    TempEventFolder dir;
    const QString file = dir.files().settingsFile();
    seedKeys(file);
    for (int round = 0; round < 40; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int version = 1;; ++version)
                (void)WriteSetting(file, "zbt", keyName(version % kKeys), QString(version % 5 * 500, u'z'));
        }
        usleep(2000 + (round * 1371) % 20000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(isComplete(file)) << "round " << round;
    }
#endif
}
