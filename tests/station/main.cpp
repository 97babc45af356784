// The stations' tests: the program's window on the offscreen platform, one
// throw-away PostgreSQL server for the whole binary, stopped at the end
// whatever happened.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/PostgresServer.h"

namespace {

class ServerEnvironment : public ::testing::Environment {
public:
    void TearDown() override { quillaro::test::PostgresServer::stopShared(); }
};

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new ServerEnvironment);
    return RUN_ALL_TESTS();
}
