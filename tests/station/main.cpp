// The stations' tests: the program's window on the offscreen platform, one
// throw-away PostgreSQL server for the whole binary, stopped at the end
// whatever happened.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/PostgresServer.h"

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    quillaro::test::PostgresServer::stopSharedAtTheEnd();
    return RUN_ALL_TESTS();
}
