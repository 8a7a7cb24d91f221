// The class table: names read from the members, each kind of operation and field called
// through its one shared function, and members declared by a base class.
#include "engine/scene/registry.h"
#include "engine/scene/scene_object.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace bm;

namespace {

// The order must match the names in hueEnum, since a name's index is what becomes the Hue: "Blue"
// is index 2, and so is Hue::Blue.
enum class Hue { Red, Green, Blue };
// One static object, so each call gives the same address. The tests compare enumDef by pointer and
// would fail with a fresh copy per call.
const EnumDef& hueEnum() {
    static const EnumDef d{"Hue", {"Red", "Green", "Blue"}};
    return d;
}

// A base whose members the derived classes bind: its pointers are converted to Behaviour's.
class Counter : public Behaviour {
public:
    // Leaves `count` alone and just logs, so a test can tell that the call came through without
    // losing the number.
    void Reset() { log.push_back("Reset"); }
    int count = 0;
    std::vector<std::string> log;
};

// A second base after the Behaviour chain: the table's pointers must leave it alone.
struct Padding {
    // The virtual destructor makes this a polymorphic base with its own place inside Lamp, apart
    // from the Behaviour part.
    virtual ~Padding() = default;
    // Known values to check afterwards: a member pointer applied at a wrong offset could write
    // over them.
    double pad[3] = {1, 2, 3};
};

// Has one member for each shape the table can bind: operations with and without argument, queries,
// plain values, lists, enums, object references and custom fields.
class Lamp : public Counter, public Padding {
public:
    // The name under which the registry lists the class and finds it again.
    static constexpr const char* kClass = "Lamp";
    static void bind(ClassBuilder<Lamp>& b);

    void Toggle() { log.push_back("Toggle"); }
    void Add(int n) { count += n; }
    void Say(const std::string& s) { log.push_back("Say " + s); }
    void Paint(Hue h) { hue = h; }
    // Takes a number, yet is bound with that number fixed, so Flash1 to Flash3 are operations
    // without argument.
    void Flash(int times) { log.push_back("Flash " + std::to_string(times)); }
    bool IsOn() { return on; }
    int Doubled() const { return count * 2; }
    bool Is(Hue h) { return hue == h; }

    int level = 0;
    double weight = 0;
    bool on = false;
    std::string label;
    std::vector<int> steps;
    std::vector<std::string> words;
    Hue hue = Hue::Red;
    std::vector<Hue> hues;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
    std::string notes[2];

    // The index comes from the registration, not from the content, and must stay below 2. A value
    // that is not a string is refused before the note is touched.
    Status readNote(std::size_t i, const json& v, LoadContext&) {
        auto s = asString(v);
        if (!s) return Error{"expected a note"};
        notes[i] = *s;
        return {};
    }
    json note(std::size_t i) const { return json(notes[i]); }
    // Stores ten times the value, so that reading the field back shows this function ran: 4 in the
    // content becomes 40. A refused value leaves the code as it was.
    Status readCode(const json& v, LoadContext&) {
        if (!v.is_number_integer()) return Error{"expected a code"};
        code = v.get<int>() * 10;
        return {};
    }
    json codeValue() const { return json(code); }
    int code = 0;
};

// Data for operations made from a list rather than from members of the class.
struct Command {
    std::string name;
    int step;
};
// Static, so the elements that bind refers to live until the program ends.
const std::vector<Command>& commands() {
    static const std::vector<Command> c{{"Step1", 1}, {"Step7", 7}};
    return c;
}
// A free function bound as an operation: it gets the object first and then the command given at
// registration. Step7 logs "run Step7 7".
void runCommand(Lamp& l, const Command& c) {
    l.log.push_back("run " + c.name + " " + std::to_string(c.step));
}

// Shared by classes derived from Counter. &T::Reset still has the type of a pointer to a Counter
// member, as Reset is declared there, so the builder has to convert it. The `template` keyword is
// needed because the type of `b` depends on T.
template <class T> ClassBuilder<T>& bindCounter(ClassBuilder<T>& b) {
    return b.template op<&T::Reset>().template field<&T::count>();
}

// The order of these calls is the order of the table's entries, which the first test compares in
// full; the base's entries come first. An enum member needs its definition here, because the C++
// type does not carry the names of its values.
void Lamp::bind(ClassBuilder<Lamp>& b) {
    bindCounter(b)
        .op<&Lamp::Toggle>()
        .op<&Lamp::Add>()
        .op<&Lamp::Say>()
        .op<&Lamp::Paint>(hueEnum())
        .query<&Lamp::IsOn>()
        .query<&Lamp::Doubled>()
        .query<&Lamp::Is>(hueEnum())
        .field<&Lamp::level>()
        .field<&Lamp::weight>()
        .field<&Lamp::on>()
        .field<&Lamp::label>()
        .field<&Lamp::steps>()
        .field<&Lamp::words>()
        .field<&Lamp::hue>(hueEnum())
        .field<&Lamp::hues>(hueEnum())
        .field<&Lamp::target>(Need::Text)
        .field<&Lamp::targets>()
        .custom("code", &Lamp::readCode, &Lamp::codeValue);
    // The number is joined to the name and also fixed as the argument, so Flash2 calls Flash(2).
    for (int n = 1; n <= 3; ++n) b.op("Flash" + std::to_string(n), &Lamp::Flash, n);
    for (const Command& c : commands()) b.op(c.name, &runCommand, c);
    // Names count from 1 and indexes from 0: i = 1 makes note2, which reads and writes notes[1]. A
    // new note needs both this limit and the array's size raised.
    for (std::size_t i = 0; i < 2; ++i)
        b.custom("note" + std::to_string(i + 1), &Lamp::readNote, &Lamp::note, i);
    // Shares its reader with "code" but has no function to report a value, so it can be set and
    // not read.
    b.custom("quiet", &Lamp::readCode);
}

// Resolves "#name" to objects it owns; "#label" has a text label.
class Refs : public LoadContext {
public:
    // Both objects are made without a parent, so they are roots with an empty path, which shows in
    // the message about a missing text label.
    Refs() {
        for (const char* n : {"plain", "label"})
            objects[n] = std::make_unique<SceneObject>(nullptr, n);
        objects["label"]->text.emplace();
    }
    // Drops the first character and looks up the rest. The length check keeps substr(1) from
    // throwing on an empty reference; "" and "#" both end as "no object". The caller gets a plain
    // pointer and the map keeps ownership.
    Expected<SceneObject*> resolve(const std::string& ref) override {
        auto it = ref.size() > 1 ? objects.find(ref.substr(1)) : objects.end();
        if (it == objects.end()) return Error{"no object '" + ref + "'"};
        return it->second.get();
    }
    Expected<const json*> asset(const std::string& name) override {
        return Error{"no asset " + name};
    }
    bool hasTemplate(const std::string&) const override { return false; }
    bool hasClip(const std::string&) const override { return false; }
    std::map<std::string, std::unique_ptr<SceneObject>> objects;
};

// Registers Lamp and makes one object through the table. The helpers then reach it by entry name,
// as a Behaviour, while `lamp` gives the tests direct sight of the same object's members.
class ClassTable : public ::testing::Test {
protected:
    void SetUp() override {
        info = &registry.add<Lamp>();
        made = info->make();
        // A second view of the object, not a second owner: `made` keeps it alive. If the cast
        // fails, the fatal assertion keeps the test body from running.
        lamp = dynamic_cast<Lamp*>(made.get());
        ASSERT_NE(lamp, nullptr);
    }
    json call(const std::string& op, OpArg arg = OpArg::none()) {
        const OpInfo* o = info->findOp(op);
        EXPECT_NE(o, nullptr) << op;
        return o ? o->call(*made, arg) : json("missing");
    }
    // The value is read with `refs` as context, so object references in a test can name just
    // "#plain" and "#label".
    Status set(const std::string& field, const json& v) {
        const FieldInfo* f = info->findField(field);
        EXPECT_NE(f, nullptr) << field;
        return f ? f->set(*made, v, refs) : Status(Error{"missing"});
    }
    // No check here: the field must exist and be readable, so a test confirms both first.
    json get(const std::string& field) { return info->findField(field)->get(*made); }

    Registry registry;
    const ClassInfo* info = nullptr;
    std::unique_ptr<Behaviour> made;
    Lamp* lamp = nullptr;
    Refs refs;
};

// Keeps the table's order, so comparing the result checks order as well as names.
std::vector<std::string> opNames(const ClassInfo& c) {
    std::vector<std::string> out;
    for (auto& o : c.ops) out.push_back(o.name);
    return out;
}
std::vector<std::string> fieldNames(const ClassInfo& c) {
    std::vector<std::string> out;
    for (auto& f : c.fields) out.push_back(f.name);
    return out;
}

} // namespace

TEST_F(ClassTable, TakesItsNameFromTheClassAndEachEntryNameFromItsMember) {
    EXPECT_EQ(info->name, "Lamp");
    EXPECT_EQ(registry.find("Lamp"), info);
    EXPECT_EQ(opNames(*info),
              (std::vector<std::string>{"Reset", "Toggle", "Add", "Say", "Paint", "IsOn", "Doubled",
                                        "Is", "Flash1", "Flash2", "Flash3", "Step1", "Step7"}));
    EXPECT_EQ(fieldNames(*info),
              (std::vector<std::string>{"count", "level", "weight", "on", "label", "steps", "words",
                                        "hue", "hues", "target", "targets", "code", "note1",
                                        "note2", "quiet"}));
}

TEST(MemberNames, AreTheIdentifiersOfTheMembers) {
    // Needs no registry: the name comes from the template argument alone.
    EXPECT_EQ(memberName<&Lamp::Toggle>(), "Toggle");
    EXPECT_EQ(memberName<&Lamp::Reset>(), "Reset"); // declared in the base
    EXPECT_EQ(memberName<&Lamp::count>(), "count");
    EXPECT_EQ(memberName<&Lamp::Doubled>(), "Doubled");
    EXPECT_EQ(memberName<&Lamp::hues>(), "hues");
}

// The samples have the form of a compiler's description of a function. The member may be followed
// by "; std::string_view = x]" or by "]" alone, and template arguments with commas and ">>" may
// come before it. Where no plain identifier ends the member, the answer is an empty string.
TEST(MemberNames, ReadTheLastIdentifierOfEitherCompilersSpelling) {
    struct Case {
        const char* spelling;
        const char* name;
    };
    const Case cases[] = {
        {"auto f() [with auto M = &bm::game::AUDIO::bgmplay1; std::string_view = x]", "bgmplay1"},
        {"auto f() [M = &bm::game::Tmpl<std::pair<int, int>>::DelayMethod1]", "DelayMethod1"},
        {"auto f() [M = &Plain::x]", "x"},
        {"auto f() [M = (void (A::*)())(&A::f)]", ""}, // a cast: not read, the build stops
        {"auto f() [M = &A::operator()]", ""},
        {"auto f()", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(membername::lastIdentifier(c.spelling), c.name) << c.spelling;
}

TEST_F(ClassTable, CallsEachKindOfOperationOnTheObject) {
    // Reset does not clear the count and Add logs nothing, so 4 + 3 leaves 7 with no entry in the
    // log, and Doubled then gives 14.
    lamp->count = 4;
    call("Reset");
    call("Toggle");
    call("Add", OpArg::ofInt(3));
    call("Say", OpArg::ofString("hi"));
    call("Flash2");
    call("Step7");
    EXPECT_EQ(lamp->log,
              (std::vector<std::string>{"Reset", "Toggle", "Say hi", "Flash 2", "run Step7 7"}));
    EXPECT_EQ(lamp->count, 7);
    EXPECT_EQ(call("Doubled"), json(14));
    EXPECT_EQ(call("IsOn"), json(false));
    lamp->on = true;
    EXPECT_EQ(call("IsOn"), json(true));
    // At this level an enum argument is already an index: 2 is Blue. Turning names into numbers is
    // the work of readOpArg.
    call("Paint", OpArg::ofInt(2));
    EXPECT_EQ(lamp->hue, Hue::Blue);
    EXPECT_EQ(call("Is", OpArg::ofInt(2)), json(true));
    EXPECT_EQ(call("Is", OpArg::ofInt(1)), json(false));
    EXPECT_EQ(lamp->pad[0], 1); // the second base is untouched
    EXPECT_EQ(lamp->pad[2], 3);
}

// Flash3 and Step1 report no argument although their functions take one, since it was fixed at
// registration and the caller has nothing left to give.
TEST_F(ClassTable, DescribesEachOperationsArgumentAndResult) {
    struct Case {
        const char* op;
        ArgKind arg;
        bool result;
        const EnumDef* def;
    };
    const Case cases[] = {
        {"Toggle", ArgKind::None, false, nullptr}, {"Add", ArgKind::Int, false, nullptr},
        {"Say", ArgKind::String, false, nullptr},  {"Paint", ArgKind::Enum, false, &hueEnum()},
        {"IsOn", ArgKind::None, true, nullptr},    {"Doubled", ArgKind::None, true, nullptr},
        {"Is", ArgKind::Enum, true, &hueEnum()},   {"Flash3", ArgKind::None, false, nullptr},
        {"Step1", ArgKind::None, false, nullptr},
    };
    for (const Case& c : cases) {
        const OpInfo* o = info->findOp(c.op);
        ASSERT_NE(o, nullptr) << c.op;
        EXPECT_EQ(o->arg, c.arg) << c.op;
        EXPECT_EQ(o->hasResult, c.result) << c.op;
        // Compares addresses, so the table must keep the very definition passed to bind; where
        // there is no enum it must be null.
        EXPECT_EQ(o->enumDef, c.def) << c.op;
    }
}

TEST_F(ClassTable, SetsAndReportsEachKindOfPlainField) {
    struct Case {
        const char* field;
        json value;
    };
    // Enum values go in and come out as names, alone or in a list. The rows run on one Lamp, so
    // the checks after the loop see what they all left behind.
    const Case cases[] = {
        {"count", 5},
        {"level", -3},
        {"weight", 2.5},
        {"on", true},
        {"label", "lit"},
        {"steps", json::array({1, 2, 3})},
        {"words", json::array({"a", "b"})},
        {"hue", "Green"},
        {"hues", json::array({"Blue", "Red"})},
        {"code", 4},
        {"note2", "second"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(set(c.field, c.value).ok()) << c.field;
        const FieldInfo* f = info->findField(c.field);
        EXPECT_TRUE(f->readable()) << c.field;
        EXPECT_FALSE(f->namesObjects()) << c.field;
        // The custom reader turns 4 into 40 and the report gives the stored number, so "code" is
        // the one row that does not return what was set.
        EXPECT_EQ(get(c.field), c.field == std::string("code") ? json(40) : c.value) << c.field;
    }
    EXPECT_EQ(lamp->count, 5);
    EXPECT_EQ(lamp->hue, Hue::Green);
    EXPECT_EQ(lamp->hues, (std::vector<Hue>{Hue::Blue, Hue::Red}));
    EXPECT_EQ(lamp->notes[1], "second");
    // Setting note2 must not reach note1, which shows that each entry kept its own index.
    EXPECT_EQ(lamp->notes[0], "");
    EXPECT_EQ(lamp->code, 40);
    EXPECT_EQ(lamp->pad[1], 2);
}

TEST_F(ClassTable, RefusesAWrongValueWithWhatWasExpected) {
    struct Case {
        const char* field;
        json value;
        const char* message;
    };
    // Nothing is converted silently: 1 is not a boolean, and 2 is not a Hue although it is Blue's
    // index. Errors in lists give the element's position counted from 0. "#plain" fails for
    // "target" because that field was bound with Need::Text, while "targets" has no such need. The
    // messages of custom readers come through unchanged.
    const Case cases[] = {
        {"level", "x", "expected an integer, got a string"},
        {"weight", "x", "expected a number, got a string"},
        {"on", 1, "expected a boolean, got a number"},
        {"label", 3, "expected a string, got a number"},
        {"steps", 3, "expected a list of integers, got a number"},
        {"steps", json::array({1, "b"}), "element 1: expected an integer, got a string"},
        {"words", json::array({"a", 2}), "element 1: expected a string, got a number"},
        {"hue", "Pink", "'Pink' is not a member of Hue"},
        {"hue", 2, "expected a member name of Hue, got a number"},
        {"hues", "Red", "expected a list of Hue, got a string"},
        {"hues", json::array({"Red", "Pink"}), "element 1: 'Pink' is not a member of Hue"},
        {"target", 5, "expected an object reference, got a number"},
        {"target", "#nowhere", "no object '#nowhere'"},
        {"target", "#plain", "'#plain' () has no text label"}, // a root object's path is empty
        {"targets", "#plain", "expected a list of object references, got a string"},
        {"targets", json::array({"#plain", 4}),
         "element 1: expected an object reference, got a number"},
        {"targets", json::array({"#gone"}), "element 0: no object '#gone'"},
        {"code", "x", "expected a code"},
        {"note1", 1, "expected a note"},
    };
    for (const Case& c : cases) {
        auto st = set(c.field, c.value);
        ASSERT_FALSE(st.ok()) << c.field << " " << c.value.dump();
        EXPECT_EQ(st.error().message, c.message) << c.field << " " << c.value.dump();
    }
}

// A reference has no JSON value to report, so these fields are not readable and give the objects
// they point to instead. For a list the order in the content is kept.
TEST_F(ClassTable, ReferenceFieldsNameTheirObjectsAndHaveNoPlainValue) {
    ASSERT_TRUE(set("target", "#label").ok());
    ASSERT_TRUE(set("targets", json::array({"#plain", "#label"})).ok());
    SceneObject* label = refs.objects["label"].get();
    SceneObject* plain = refs.objects["plain"].get();
    EXPECT_EQ(lamp->target, label);
    EXPECT_EQ(lamp->targets, (std::vector<SceneObject*>{plain, label}));
    const FieldInfo* one = info->findField("target");
    const FieldInfo* list = info->findField("targets");
    EXPECT_EQ(one->kind, FieldKind::Object);
    EXPECT_EQ(one->need, Need::Text);
    EXPECT_EQ(list->kind, FieldKind::ObjectList);
    EXPECT_FALSE(one->readable());
    ASSERT_TRUE(one->namesObjects());
    EXPECT_EQ(one->objects(*made), std::vector<SceneObject*>{label});
    EXPECT_EQ(list->objects(*made), (std::vector<SceneObject*>{plain, label}));
    // JSON null clears a reference. The field then names no objects at all, rather than a list
    // holding one null pointer.
    ASSERT_TRUE(set("target", nullptr).ok());
    EXPECT_EQ(lamp->target, nullptr);
    EXPECT_TRUE(one->objects(*made).empty());
}

TEST_F(ClassTable, ACustomFieldWithoutReportIsSetButNotRead) {
    const FieldInfo* f = info->findField("quiet");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->kind, FieldKind::Custom);
    EXPECT_FALSE(f->readable());
    EXPECT_FALSE(f->namesObjects());
    // Goes through readCode, so 2 is stored as 20 in the same member that "code" reports. What
    // makes one readable and the other not is just the report function.
    ASSERT_TRUE(set("quiet", 2).ok());
    EXPECT_EQ(lamp->code, 20);
    EXPECT_EQ(info->findField("code")->kind, FieldKind::Custom);
    EXPECT_TRUE(info->findField("code")->readable());
}
