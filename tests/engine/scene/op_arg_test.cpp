// One reader of operation arguments for content and for the driver's lines, each with its
// own wording of errors.
#include "engine/scene/op_arg.h"
#include "engine/scene/registry.h"

#include <gtest/gtest.h>

using namespace bm;

namespace {
// A member's value is its place in this list: Red is 0 and Green is 1. The definition has static
// lifetime because opOf stores its address.
const EnumDef kHue{"Hue", {"Red", "Green"}};

OpInfo opOf(ArgKind kind) {
    OpInfo op;
    op.name = "Paint";
    op.arg = kind;
    if (kind == ArgKind::Enum) op.enumDef = &kHue;
    return op;
}
} // namespace

// One row of the table. `given` tells a missing argument from an empty one: for an operation
// without argument, "" passes when not given and is refused when given.
struct LineArg {
    const char* what;
    ArgKind kind;
    const char* text;
    bool given;
    OpArg read;        // when `error` is empty
    const char* error; // the whole message otherwise
};

// Found by googletest through the argument's type, so a failing row prints its name instead of the
// raw bytes of the struct.
void PrintTo(const LineArg& c, std::ostream* os) { *os << c.what; }

class LineArguments : public ::testing::TestWithParam<LineArg> {};

TEST_P(LineArguments, ReadAsTheDriverAnswers) {
    const LineArg& c = GetParam();
    OpInfo op = opOf(c.kind);
    auto a = readOpArg(&op, op.name, ArgInput::ofText(c.text, c.given));
    // An empty `error` marks a row that must succeed; the value is compared just in that case, so
    // refused rows leave `read` as {}.
    if (*c.error) {
        ASSERT_FALSE(a.ok()) << c.what;
        EXPECT_EQ(a.error().message, c.error);
    } else {
        ASSERT_TRUE(a.ok()) << a.error().message;
        EXPECT_EQ(*a, c.read);
    }
}

// The integer must take up the whole text, so 12x is refused, and 99999999999 is refused because
// it lies beyond 2147483647, the largest 32-bit int. Booleans and enum members arrive as integers:
// true gives 1, Green gives 1. A missing string reads as the empty string, while a missing integer
// or member is an error.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineArguments,
    ::testing::Values(
        LineArg{"none", ArgKind::None, "", false, OpArg::none(), ""},
        LineArg{"none given", ArgKind::None, "3", true, {}, "operation 'Paint' takes no argument"},
        LineArg{"none given empty", ArgKind::None, "", true, {}, "operation 'Paint' takes no argument"},
        LineArg{"integer", ArgKind::Int, "-12", true, OpArg::ofInt(-12), ""},
        LineArg{"integer word", ArgKind::Int, "twelve", true, {}, "operation 'Paint' takes an integer"},
        LineArg{"integer trailing", ArgKind::Int, "12x", true, {}, "operation 'Paint' takes an integer"},
        LineArg{"integer missing", ArgKind::Int, "", false, {}, "operation 'Paint' takes an integer"},
        LineArg{
            "integer too large", ArgKind::Int, "99999999999", true, {}, "operation 'Paint' takes an integer"},
        LineArg{"boolean true", ArgKind::Bool, "true", true, OpArg::ofInt(1), ""},
        LineArg{"boolean 0", ArgKind::Bool, "0", true, OpArg::ofInt(0), ""},
        LineArg{"boolean word", ArgKind::Bool, "yes", true, {}, "operation 'Paint' takes true or false"},
        LineArg{"member", ArgKind::Enum, "Green", true, OpArg::ofInt(1), ""},
        LineArg{"not a member", ArgKind::Enum, "Pink", true, {}, "'Pink' is not a member of Hue"},
        LineArg{"member missing", ArgKind::Enum, "", false, {}, "'' is not a member of Hue"},
        LineArg{"string", ArgKind::String, "two words", true, OpArg::ofString("two words"), ""},
        LineArg{"string missing", ArgKind::String, "", false, OpArg::ofString(""), ""}));

// The same reader fed with JSON. Here an unknown member is reported with the operation in front,
// whereas a driver's line gets the bare "'Pink' is not a member of Hue".
TEST(ContentArguments, EnumAndStringSayWhatTheyExpected) {
    OpInfo hue = opOf(ArgKind::Enum), text = opOf(ArgKind::String);
    json n = 3, pink = "Pink", green = "Green";
    // A number is refused even though the result is stored as one: content has to write the
    // member's name.
    EXPECT_EQ(readOpArg(&hue, "Paint", ArgInput::ofJson(&n)).error().message,
              "operation 'Paint': expected a member of Hue");
    EXPECT_EQ(readOpArg(&hue, "Paint", ArgInput::ofJson(&pink)).error().message,
              "operation 'Paint': 'Pink' is not a member of Hue");
    EXPECT_EQ(*readOpArg(&hue, "Paint", ArgInput::ofJson(&green)), OpArg::ofInt(1));
    EXPECT_EQ(readOpArg(&text, "Paint", ArgInput::ofJson(&n)).error().message,
              "operation 'Paint': expected a string argument, got a number");
    EXPECT_EQ(*readOpArg(&text, "Paint", ArgInput::ofJson(&pink)), OpArg::ofString("Pink"));
}
