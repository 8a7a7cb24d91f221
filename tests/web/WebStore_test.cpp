/*
 * Checks the page's key-value store: set, remove and load change it in memory, and flush hands all
 * of it to the page as one JSON object. A read-only store keeps working in memory but refuses to
 * flush or to keep anything aside. Damaged values go to the page by a separate call that is no
 * commit.
 */
#include "platform/web/WebStore.h"

#include "engine/core/json.h"
#include "tests/web/FakeBridge.h"

#include <gtest/gtest.h>

using namespace bm;

TEST(WebStore, FlushHandsTheWholeContentsToThePage) {
    test::pageCalls().clear();
    web::WebStore s;
    s.load("SaveData", "{\"a\":1}");
    s.set("other", "x\"y\n");
    EXPECT_TRUE(s.flush());
    ASSERT_EQ(test::pageCalls().commits.size(), 1u);
    auto sent = parseJson(test::pageCalls().commits[0], "commit");
    ASSERT_TRUE(sent.ok());
    EXPECT_EQ(*sent, json({{"SaveData", "{\"a\":1}"}, {"other", "x\"y\n"}}));
    // The next commit must lack the key altogether: the page gets the full contents each time, not
    // a list of changes.
    s.remove("other");
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(test::pageCalls().commits.back(), R"({"SaveData":"{\"a\":1}"})");
}

TEST(WebStore, LoadingDoesNotCommit) {
    test::pageCalls().clear();
    web::WebStore s;
    s.load("SaveData", "v");
    EXPECT_EQ(s.get("SaveData").value_or(""), "v");
    EXPECT_TRUE(test::pageCalls().commits.empty());
}

TEST(WebStore, ALockedOutPageNeverWrites) {
    test::pageCalls().clear();
    web::WebStore s;
    s.setReadOnly();
    s.set("SaveData", "v");
    EXPECT_FALSE(s.writable());
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(test::pageCalls().commits.empty());
    EXPECT_EQ(s.get("SaveData").value_or(""), "v"); // play goes on in memory
}

TEST(WebStore, BrokenTextIsStillSentAsValidJson) {
    test::pageCalls().clear();
    web::WebStore s;
    // The byte 0xff never occurs in valid UTF-8, so the value cannot go into JSON as it is; flush
    // must still succeed with text that parses.
    s.set("k", std::string("ok\xff", 3));
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(parseJson(test::pageCalls().commits.at(0), "commit").ok());
}

TEST(WebStore, AValueThatDoesNotReadIsHandedAsideOnceAndTheNoticeShownOnce) {
    test::pageCalls().clear();
    web::WebStore s;
    s.load("SaveData", "{\"gimmick\":[trve]}");
    EXPECT_EQ(s.savingNotice(), "");
    std::uint64_t v0 = s.savingNoticeVersion();
    EXPECT_TRUE(s.keepAside("SaveData", "{\"gimmick\":[trve]}"));
    // The same key and text are not handed over a second time, yet the call still returns true.
    // Different text for that key, further down, is handed over, but the notice's version stays
    // put.
    EXPECT_TRUE(s.keepAside("SaveData", "{\"gimmick\":[trve]}")); // read again by the next scene
    EXPECT_EQ(test::pageCalls().keptAside,
              (std::vector<std::string>{"SaveData={\"gimmick\":[trve]}"}));
    EXPECT_NE(s.savingNotice().find("保存データ"), std::string::npos);
    EXPECT_TRUE(s.savingNoticeOnce());
    std::uint64_t v1 = s.savingNoticeVersion();
    EXPECT_NE(v1, v0);
    EXPECT_TRUE(s.keepAside("SaveData", "other damage"));
    EXPECT_EQ(test::pageCalls().keptAside.size(), 2u);
    EXPECT_EQ(s.savingNoticeVersion(), v1) << "told once";
    EXPECT_TRUE(test::pageCalls().commits.empty()) << "keeping aside is not a commit of the store";
}

TEST(WebStore, ALockedOutPageKeepsNothingAside) {
    test::pageCalls().clear();
    web::WebStore s;
    s.setReadOnly();
    EXPECT_FALSE(s.keepAside("SaveData", "broken"));
    EXPECT_TRUE(test::pageCalls().keptAside.empty());
    EXPECT_EQ(s.savingNotice(), "");
}
