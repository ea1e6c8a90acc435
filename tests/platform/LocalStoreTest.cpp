// The desktop store: its confirm dialog, answers on a later frame, and paid
// transactions kept on disk until the game finishes them.
#include "platform/LocalStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/MainThread.h"
#include "support/TempDir.h"

using platform::LocalStore;
using platform::PurchaseOutcome;
using platform::PurchaseResult;

namespace {

class LocalStoreTest : public ::testing::Test {
protected:
    // The main-thread queue is shared by the whole process, so callbacks left by an earlier test
    // are run off first. It loops because a callback may queue another one.
    void SetUp() override {
        while (platform::MainThread::Pending())
            platform::MainThread::Drain();
    }
    std::string File() const { return dir / LocalStore::FILE_NAME; }
    // Gives a store over the test's file that knows one product. The prices that Initialize asks
    // for are still queued on return, so a test that needs them has to drain the main thread
    // first.
    std::unique_ptr<LocalStore> Make() {
        auto store = std::make_unique<LocalStore>(File());
        store->Initialize({{"coin_pack_1", "Handful of Coins", "$1.99", "Consumable"}});
        return store;
    }
    testsupport::TempDir dir;
};

TEST_F(LocalStoreTest, PricesArriveOnALaterFrame) {
    auto store = Make();
    EXPECT_EQ(store->Price("coin_pack_1"), std::nullopt);
    platform::MainThread::Drain();
    EXPECT_EQ(store->Price("coin_pack_1"), std::optional<std::string>("$1.99"));
    EXPECT_EQ(store->Price("unknown"), std::nullopt);
}

TEST_F(LocalStoreTest, ConfirmWritesThePaidTransactionBeforeTellingAndKeepsItUntilFinished) {
    auto store = Make();
    std::optional<PurchaseResult> told;
    store->Purchase("coin_pack_1", [&](const PurchaseResult& r) { told = r; });
    ASSERT_NE(store->Shown(), nullptr);
    EXPECT_EQ(store->Shown()->title, "Handful of Coins");
    EXPECT_EQ(store->Shown()->price, "$1.99");
    ASSERT_EQ(store->Pending().size(), 1u);  // open while the dialog shows
    EXPECT_EQ(store->Pending()[0].state, platform::StoreTransaction::State::Open);

    ASSERT_TRUE(store->Confirm());
    EXPECT_FALSE(told) << "answers come on a later frame";
    // Already on disk: a game killed now finds the purchase at its next start.
    auto reopened = std::make_unique<LocalStore>(File());
    // The second store reads the file before the answer has been delivered, which shows that the
    // write comes first.
    ASSERT_EQ(reopened->Pending().size(), 1u);
    platform::MainThread::Drain();
    ASSERT_TRUE(told);
    EXPECT_EQ(told->outcome, PurchaseOutcome::Paid);
    // The id told to the game is the one on disk, so the answer and the stored transaction can be
    // matched up after a restart.
    EXPECT_EQ(reopened->Pending()[0].transactionId, told->transactionId);
    EXPECT_EQ(reopened->Pending()[0].storeId, "coin_pack_1");
    // Paid is not finished: this turns true only once Finish has been called.
    EXPECT_FALSE(reopened->HasFinishedPurchase());

    // The reopened store finishes a purchase that the first one made, since the transaction
    // belongs to the file and not to the object. The two stores built next read the file anew: the
    // transaction is no longer pending, but the fact that one was finished remains.
    reopened->Finish(told->transactionId);
    EXPECT_TRUE(reopened->Pending().empty());
    EXPECT_TRUE(LocalStore(File()).Pending().empty());
    EXPECT_TRUE(LocalStore(File()).HasFinishedPurchase());
}

TEST_F(LocalStoreTest, CancelUnknownAndSecondPurchaseAnswerWithoutPaying) {
    auto store = Make();
    std::vector<PurchaseResult> told;
    auto keep = [&](const PurchaseResult& r) { told.push_back(r); };
    store->Purchase("unknown", keep);
    store->Purchase("coin_pack_1", keep);
    store->Purchase("coin_pack_1", keep);  // the dialog is already up
    ASSERT_TRUE(store->Cancel());
    EXPECT_FALSE(store->Cancel());
    platform::MainThread::Drain();
    // Answers arrive in the order they were decided, not the order of the calls. The unknown
    // product fails at once and the third call fails because the dialog is up, so the second call,
    // open until Cancel, is told last.
    ASSERT_EQ(told.size(), 3u);
    EXPECT_EQ(told[0].outcome, PurchaseOutcome::Failed);
    EXPECT_EQ(told[1].outcome, PurchaseOutcome::Failed);
    EXPECT_EQ(told[2].outcome, PurchaseOutcome::Cancelled);
    EXPECT_TRUE(store->Pending().empty());
    // Nothing was paid, so no file was ever written: an open dialog leaves no trace on disk.
    EXPECT_FALSE(std::filesystem::exists(File()));
}

TEST_F(LocalStoreTest, AnUnreadableOrOversizedFileHoldsNoTransactionsAndIsKeptAside) {
    // The second text is one byte over the cap, the smallest size that has to be refused.
    for (const std::string& text : {std::string("{not json"), std::string(LocalStore::MAX_FILE_BYTES + 1, ' ')}) {
        SCOPED_TRACE(text.substr(0, 12));
        const std::filesystem::path file = File();
        // Files kept aside by the round before are removed, or the count at the end would be 2 in
        // the second round.
        for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
            if (e.path() != file) std::filesystem::remove(e.path());
        std::ofstream(file, std::ios::trunc) << text;
        LocalStore store(File());
        EXPECT_TRUE(store.Pending().empty());
        // The bad file is moved away, not copied, so the next start does not trip over it again.
        EXPECT_FALSE(std::filesystem::exists(file));
        int aside = 0;
        for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
            aside += e.path().filename().string().find(".corrupt-") != std::string::npos;
        EXPECT_EQ(aside, 1);
    }
}

}  // namespace
