/*
 * Runs a real engine on scene text held in memory and lets tests read back what happened. A test
 * passes an objects list to load, which writes it into the in-memory files, builds content and an
 * engine from them and enters scene S; frames then moves time on. Probe behaviours placed in the
 * scene write to the fixture's journal through one static pointer, so SetUp must set that pointer
 * before a scene loads.
 */
#pragma once
// A small engine with probe classes and content given as texts, for the engine's tests.
#include "engine/runtime/engine.h"
#include "engine/services/memory_store.h"
#include "tests/support/MapContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace bm::test {

// Records its lifecycle and operations into a shared journal.
class Probe : public Behaviour {
public:
    // Static because the engine creates the probes from the scene text, leaving no place to hand
    // each one its journal. While it is null, note drops the entry.
    static std::vector<std::string>* journal;
    std::string tag;
    SceneObject* other = nullptr;
    int counter = 0;
    bool updates = false;
    void awake() override { note("awake"); }
    void start() override { note("start"); }
    void update(double) override { note("update"); }
    bool wantsUpdate() const override { return updates; }
    void A() { note("A"); }
    void B() { note("B"); }
    void C() { note("C"); }
    // Adds to counter and leaves no journal entry: from 0, Count(2) then Count(3) gives 5.
    void Count(int n) { counter += n; }
    void note(const std::string& what) {
        if (journal) journal->push_back(tag + ":" + what);
    }
};

inline Registry& probeRegistry() {
    // Built on the first call and then shared by every engine in the process, so a test that
    // changed it would affect later tests.
    static Registry r = [] {
        Registry reg;
        registerClass<Probe>(reg, "Probe")
            .op("A", &Probe::A)
            .op("B", &Probe::B)
            .op("C", &Probe::C)
            .op("Count", &Probe::Count)
            .field("tag", &Probe::tag)
            .field("other", &Probe::other)
            .field("counter", &Probe::counter)
            .field("updates", &Probe::updates);
        return reg;
    }();
    return r;
}

class EngineFixture : public ::testing::Test {
protected:
    MapContent files;
    std::unique_ptr<Content> content;
    MemoryStore store;
    std::unique_ptr<Engine> engine;
    std::vector<std::string> journal;

    void SetUp() override {
        Probe::journal = &journal;
        files.files["manifest.json"] =
            R"({"scenes": {"S": "s.json", "T": "t.json"}, "templates": ["templates.json"]})";
        files.files["settings.json"] = "{}";
        files.files["templates.json"] = "{}";
    }
    void TearDown() override {
        // The engine goes while the journal still exists. Left to member destruction, the journal,
        // declared last, would go first.
        engine.reset();
        Probe::journal = nullptr;
    }
    // Loads scene S from the given objects list (JSON text).
    Status load(const std::string& objects, const std::string& templates = "{}") {
        files.files["s.json"] = "{\"objects\": " + objects + "}";
        files.files["templates.json"] = templates;
        auto c = Content::load(files);
        if (!c) return c.error();
        // The old engine was built on the old content, so it is destroyed before that content is
        // replaced. When the content fails to load, the return above leaves both as they were.
        engine.reset();
        content = std::move(*c);
        EngineServices s;
        s.store = &store;
        engine = std::make_unique<Engine>(probeRegistry(), *content, s);
        return engine->loadScene("S");
    }
    void frames(int n) {
        // Steps are a fixed sixtieth of a second, so 15 frames are 0.25 s whatever the machine's
        // speed.
        for (int i = 0; i < n; ++i) engine->frame(1.0 / 60.0);
    }
    SceneObject* obj(const std::string& path) { return engine->scene()->findPath(path); }
    Probe* probe(const std::string& path) {
        // The cast is unchecked and the object is dereferenced at once, so the path must name an
        // object in the loaded scene.
        return static_cast<Probe*>(obj(path)->behaviour("Probe"));
    }
};

inline std::vector<std::string>* Probe::journal = nullptr;

} // namespace bm::test
