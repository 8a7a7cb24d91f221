// A class bound with .singleton(): its object is the scene's instance from its creation step,
// whether the scene is loaded or the object comes from a template later.
#include "engine/scene/registry.h"
#include "engine/scene/scene.h"
#include "tests/engine/EngineFixture.h"

using namespace bm;
using namespace bm::test;

namespace {

// Notes in its creation step whether it is already the instance of its class.
class Keeper : public Behaviour {
public:
    static constexpr const char* kClass = "Keeper";
    static void bind(ClassBuilder<Keeper>& b) { b.singleton().field<&Keeper::tag>(); }
    // The comparison is made inside awake, so the flag records the state at that very moment; a
    // check made after the load could not tell whether the instance was set before or after the
    // creation step.
    void awake() override { wasInstance = engine().instance<Keeper>() == this; }
    std::string tag;
    bool wasInstance = false;
};

// The control case: its bind leaves out singleton(), so its registry entry has the flag false and
// a lookup by name gives null.
class Plain : public Behaviour {
public:
    static constexpr const char* kClass = "Plain";
    static void bind(ClassBuilder<Plain>&) {}
};

const Registry& keeperRegistry() {
    // Built on the first call and kept until the program ends, so the reference given to each
    // Engine outlives it.
    static const Registry r = [] {
        Registry reg;
        reg.add<Keeper>();
        reg.add<Plain>();
        return reg;
    }();
    return r;
}

class Singletons : public EngineFixture {
protected:
    // Both texts must be in the file set before Content::load reads it. A content error is
    // returned as the status, so the caller's assertion stops before an engine is made.
    Status loadWith(const std::string& objects, const std::string& templates) {
        files.files["s.json"] = "{\"objects\": " + objects + "}";
        files.files["templates.json"] = templates;
        auto c = Content::load(files);
        if (!c) return c.error();
        content = std::move(*c);
        EngineServices s;
        s.store = &store;
        engine = std::make_unique<Engine>(keeperRegistry(), *content, s);
        return engine->loadScene("S");
    }
    Keeper* keeper(SceneObject* o) { return static_cast<Keeper*>(o->behaviour("Keeper")); }
};

} // namespace

TEST_F(Singletons, TheObjectIsTheInstanceBeforeItsCreationStep) {
    ASSERT_TRUE(keeperRegistry().find("Keeper")->singleton);
    ASSERT_FALSE(keeperRegistry().find("Plain")->singleton);
    ASSERT_TRUE(loadWith(R"([{"name": "k", "roles": {"Keeper": {"tag": "first"}}},
                             {"name": "p", "roles": {"Plain": {}}},
                             {"name": "holder"}])",
                         R"({"spare": {"name": "spare", "roles": {"Keeper": {"tag": "spare"}}}})"));
    Keeper* first = keeper(obj("/k"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->wasInstance);
    EXPECT_EQ(engine->instance<Keeper>(), first);
    EXPECT_EQ(engine->instance("Plain"), nullptr)
        << "a class not bound as a singleton has no instance";

    // holder has no roles; it is in the scene only as a parent for this later object.
    auto spare = engine->instantiate("spare", obj("/holder"));
    ASSERT_TRUE(spare);
    Keeper* second = keeper(*spare);
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->wasInstance);
    // Nothing has removed the first Keeper, so a later creation replaces the instance while the
    // earlier object still exists.
    EXPECT_EQ(engine->instance<Keeper>(), second) << "the object created last is the instance";
}
