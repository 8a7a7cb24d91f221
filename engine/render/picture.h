#pragma once
// Vector pictures from content: named lists of shapes in the picture's own units, stretched
// onto the rect of the image that shows them (format in docs/pictures.md).
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/components.h"

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

namespace bm {

struct Picture;

// A paint: none, a fixed colour, or the colour of the image showing the picture.
struct Paint {
    enum class Kind { None, Fixed, Tint } kind = Kind::None;
    Color color;
    bool set() const { return kind != Kind::None; }
};

struct PictureShape {
    enum class Kind { Rect, Circle, Ellipse, Poly, Line, Text, Use } kind = Kind::Rect;
    std::vector<double> v; // geometry: rect/box x y w h, circle cx cy r, ellipse cx cy rx ry, points
    double radius = 0;     // rounded corners of a rect
    Paint fill, stroke;
    double width = 4;
    double opacity = 1;
    std::string text; // Text: the line; Use: the picture's name
    double size = 40; // Text
    std::string align = "center";
    const Picture* use = nullptr; // resolved Use
};

// A paint as a flattened shape keeps it: kind and colour in single precision.
struct FlatPaint {
    Paint::Kind kind = Paint::Kind::None;
    float r = 0, g = 0, b = 0, a = 0;
};

// A shape in the compact form a draw list copies (88 bytes): geometry in the picture's units
// as single floats, points and text in the picture's own arrays, a use by pointer.
struct FlatShape {
    PictureShape::Kind kind = PictureShape::Kind::Rect;
    std::uint8_t align = 1; // as TextAlign: 0 left, 1 centre, 2 right
    // rect/box x y w h, circle cx cy r, ellipse cx cy rx ry; poly, line: the points' box
    // min x, min y, max x, max y
    float v[4] = {0, 0, 0, 0};
    std::uint32_t pointsAt = 0, pointsCount = 0; // Poly, Line: into Picture::flatPoints
    std::uint32_t textAt = 0, textCount = 0;     // Text: into Picture::flatChars
    float radius = 0, width = 4, opacity = 1, size = 40;
    FlatPaint fill, stroke;
    const Picture* use = nullptr; // Use: the picture drawn into the box
};
struct Picture {
    double w = 1, h = 1;
    std::vector<PictureShape> shapes; // as read; emptied once resolved into `flat`
    // Filled by PictureLibrary::resolve: what a draw list copies, shapes that can never show
    // left out.
    std::vector<FlatShape> flat;
    std::vector<float> flatPoints;
    std::string flatChars;
};

class PictureLibrary {
public:
    // Adds the pictures of one file ({"pictures": {name: picture}}); errors name the file,
    // the picture and the member.
    Status addFile(const json& doc, const std::string& file);
    // Links every `use` of the pictures added since the last call to its picture; an unknown
    // name or a cycle is an error. Pictures added later may use those already resolved.
    Status resolve();
    // The same a share at a time: a call links and checks the pictures added since, then each
    // call flattens up to `count` of them; true once none is left (the page's idle slices).
    Expected<bool> resolveSlice(std::size_t count);
    const Picture* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    std::size_t size() const { return pictures_.size(); }
    const std::string& fileOf(const std::string& name) const;
    // Changes whenever pictures are added or resolved; never 0, and never the same for two
    // libraries, so that a name resolved once can be kept until it changes.
    std::uint64_t generation() const { return generation_; }

private:
    std::map<std::string, Picture> pictures_;
    std::unordered_map<std::string, const Picture*> byName_; // the draw list's lookup, by hash
    std::map<std::string, std::string> files_;
    std::vector<std::string> unresolved_; // added since the last resolve
    std::vector<std::string> flattening_; // linked and checked, flattened up to flattenNext_
    std::size_t flattenNext_ = 0;
    std::uint64_t generation_ = nextGeneration();
    static std::uint64_t nextGeneration();
};

} // namespace bm
