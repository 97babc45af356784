// Takes an event folder's lock, as a running copy of the program does, and
// holds it until it is killed, for the lock's tests: prints the outcome
// ("Locked", "HeldByAnother", "NotLockable" or "Unopenable") and a line feed,
// then waits while it holds the lock.
#include <QString>
#include <QThread>

#include <cstdio>

#include "core/store/FolderLock.h"

using quillaro::FolderLock;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: folder_locker FOLDER\n");
        return 2;
    }
    FolderLock lock(QString::fromLocal8Bit(argv[1]));
    const FolderLock::Outcome outcome = lock.lock();
    const char* names[] = {"Locked", "HeldByAnother", "NotLockable", "Unopenable"};
    std::printf("%s\n", names[static_cast<int>(outcome)]);
    std::fflush(stdout);
    if (outcome != FolderLock::Outcome::Locked)
        return 1;
    for (;;)
        QThread::sleep(60);
}
