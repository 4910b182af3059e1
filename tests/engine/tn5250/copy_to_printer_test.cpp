#include <gtest/gtest.h>

#include "tests/engine/tn5250/host.h"

namespace vantro::test {
namespace {

TEST(CopyToPrinter, PrintsTheScreenWithoutAsking) {
    Session& session = StartSession(SessionType::Terminal5250);
    Feed(session, kPutGet, "04 16");
    EXPECT_EQ(Recorded().screensPrinted, 1);
}

}  // namespace
}  // namespace vantro::test
