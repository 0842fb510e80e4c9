/*
 * Checks the message that tells the player progress is not being saved. The notice watches a
 * `PreferenceStore`, and `Text`, called with the current time, gives the store's first write
 * failure for `kSeconds` and an empty text otherwise. Time is passed in, so the tests need no
 * waiting.
 */
#include "app/WriteFailureNotice.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "support/TempFolder.h"

namespace app {
namespace {

class WriteFailureNoticeTest : public testing::Test {
protected:
    // This switch is shared by the whole program, so `TearDown` turns it on again for the tests
    // that follow.
    void SetUp() override { engine::Log::SetStderrEnabled(false); }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }

    testing_support::TempFolder temp_;
};

TEST_F(WriteFailureNoticeTest, ShowsTheFirstFailedWriteOnceForItsTime) {
    // A folder that is not there: every write stays in memory and is lost with the run.
    engine::PreferenceStore store(temp_.path() / "missing" / "prefs.sqlite3");
    WriteFailureNotice notice(store);
    EXPECT_EQ(notice.Text(1.0), "");

    store.SetInt("coins", 5);
    const std::string first = std::string(notice.Text(2.0));
    EXPECT_EQ(first, "Progress is not being saved: " + store.firstWriteFailure());
    EXPECT_NE(first.find("prefs.sqlite3: cannot set \"coins\""), std::string::npos) << first;
    store.SetInt("level", 2);
    // The second failure must not replace the first message. The time runs from 2.0, and the end
    // itself is already outside it.
    EXPECT_EQ(notice.Text(2.0 + WriteFailureNotice::kSeconds - 0.1), first);
    EXPECT_EQ(notice.Text(2.0 + WriteFailureNotice::kSeconds), "");
    store.SetInt("coins", 6);
    EXPECT_EQ(notice.Text(100.0), "") << "shown once, not again for later failures";
}

TEST_F(WriteFailureNoticeTest, StoreThatWritesShowsNothing) {
    engine::PreferenceStore store(temp_.path() / "prefs.sqlite3");
    WriteFailureNotice notice(store);
    store.SetInt("coins", 5);
    store.DeleteKey("coins");
    EXPECT_EQ(notice.Text(1.0), "");
}

}  // namespace
}  // namespace app
