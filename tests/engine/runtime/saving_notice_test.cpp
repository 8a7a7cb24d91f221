// The store's saving notice on the screen: over everything, taking no taps; a notice shown
// once goes with the next tap.
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

namespace {
// A store whose notice the tests set by hand. When the text changes after the load, version is
// raised along with it.
struct NoticeStore : MemoryStore {
    std::string text;
    bool once = false;
    std::uint64_t version = 1;
    std::string savingNotice() const override { return text; }
    bool savingNoticeOnce() const override { return once; }
    std::uint64_t savingNoticeVersion() const override { return version; }
};

class SavingNotice : public EngineFixture {
protected:
    NoticeStore notices;
    // Builds the engine here instead of through the fixture's load, because the engine has to be
    // given notices as its store. The caller passes the bare list of objects, and sets the notice
    // first so that it is there from the first drawing.
    Status loadWithNotice(const std::string& objects) {
        files.files["s.json"] = "{\"objects\": " + objects + "}";
        auto c = Content::load(files);
        if (!c) return c.error();
        content = std::move(*c);
        EngineServices s;
        s.store = &notices;
        engine = std::make_unique<Engine>(probeRegistry(), *content, s);
        return engine->loadScene("S");
    }
    // Looks for a text item with the notice's exact words; kButton has no text of its own that
    // could be taken for it.
    bool noticeDrawn() {
        for (auto& d : engine->drawList().items)
            if (d.kind == DrawItem::Kind::Text && engine->drawList().text(d) == notices.text)
                return true;
        return false;
    }
};

// The button fills the 1000 by 1500 screen, so a tap at any point of it, under the notice or not,
// has a button to run.
const char* kButton = R"([{"name": "b", "rect": [0, 0, 1000, 1500], "image": {},
                          "roles": {"Probe": {}}, "button": [{"target": "#b", "op": "A"}]}])";
} // namespace

TEST_F(SavingNotice, StaysWhileItHoldsAndTakesNoTaps) {
    notices.text = "進行状況を保存できませんでした。";
    ASSERT_TRUE(loadWithNotice(kButton));
    EXPECT_TRUE(noticeDrawn());
    // Items are drawn in list order, so the last one lies on top.
    EXPECT_EQ(engine->drawList().text(engine->drawList().items.back()), notices.text)
        << "drawn over everything";
    auto r = engine->tap(500, 190); // on the notice
    EXPECT_TRUE(r.ran) << "the tap goes through to the game";
    EXPECT_TRUE(noticeDrawn()) << "a lasting notice stays";
    notices.text.clear();
    // Raised together with the text, as a change of the notice.
    ++notices.version;
    EXPECT_FALSE(noticeDrawn());
}

TEST_F(SavingNotice, AOnceNoticeGoesWithTheNextTap) {
    notices.text = "保存データが壊れていたため、別のファイルに残して新しく始めました。";
    notices.once = true;
    ASSERT_TRUE(loadWithNotice(kButton));
    EXPECT_TRUE(noticeDrawn());
    // This tap lands far below the point used for the notice in the test above: a once notice need
    // not be hit itself to go.
    EXPECT_TRUE(engine->tap(500, 800).ran);
    EXPECT_FALSE(noticeDrawn());
    // The Probe has no tag, so nothing stands before the colon. The last entry is read because the
    // load has written entries too.
    EXPECT_EQ(journal.back(), ":A") << "the tap still ran its button";
}
