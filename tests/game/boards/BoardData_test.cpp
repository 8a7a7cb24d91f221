// Bad board data in a scene file stops the load with an error that names the file, the
// object and the field.
#include "tests/support/MapContent.h"
#include "tests/support/TestGame.h"

#include <gtest/gtest.h>

using namespace bm;
using namespace bm::test;

TEST(BoardData, BadBoardFieldsAreNamedInTheLoadError) {
    struct Row {
        const char* roles;
        const char* message; // a piece of the error that must appear
    };
    // Each roles text is one role with its fields, without outer braces; the scene text built in
    // the loop supplies them.
    const Row rows[] = {
        {R"("IM_greenpeace": {"resourceSprites": ["m1", "m2"]})", "needs 8 mark pictures, got 2"},
        {R"("IM_menu": {"resourceSprites": "m1"})", "expected a list of picture names"},
        {R"("Swap_magan": {"input": ["YELLOW", "BLUE"]})",
         "'BLUE' is not a member of Obj_magan.COLOR"},
        {R"("Swap_magan": {"someEvent": [{"target": "#Board", "op": "NoSuchStep"}]})",
         "has no operation 'NoSuchStep'"},
        {R"("Swap_magan": {"someEvent": [{"target": "#Nowhere", "op": "SetActive", "arg": true}]})",
         "Nowhere"},
        {R"("Swap_magan": {"someEvent": [{"target": "#Board", "op": "SetActive"}]})",
         "SetActive needs \"arg\""},
        {R"("WDA_hope": {"answer1": "#Board"})", "answer1"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.roles);
        // New files and a new game for each row, so one failed load cannot affect the next.
        MapContent files;
        files.files["manifest.json"] =
            R"({"scenes": {"S": "s.json"}, "templates": [], "settings": "settings.json"})";
        files.files["settings.json"] = "{}";
        files.files["s.json"] = std::string(R"({"objects": [{"name": "Board", "roles": {)") +
                                row.roles + "}}]}";
        // Making the game must succeed even with the bad scene file: the fault is expected only in
        // the reply to the scene command.
        TestGame g(files);
        json r = g.cmd("scene S");
        // The default true makes a reply without an ok member fail the test.
        ASSERT_FALSE(r.value("ok", true)) << r.dump();
        std::string e = r["error"];
        // Three separate searches leave the error's wording and order free while still asking for
        // the file, the object and the row's own fault.
        EXPECT_NE(e.find("s.json"), std::string::npos) << e;
        EXPECT_NE(e.find("Board"), std::string::npos) << e;
        EXPECT_NE(e.find(row.message), std::string::npos) << e;
    }
}
