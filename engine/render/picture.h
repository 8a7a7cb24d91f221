#pragma once
// Vector pictures from content: named lists of shapes in the picture's own units, stretched
// onto the rect of the image that shows them (format in docs/pictures.md).
#include "engine/core/expected.h"
#include "engine/core/json.h"
#include "engine/scene/components.h"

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
    std::string text;   // Text: the line; Use: the picture's name
    double size = 40;   // Text
    std::string align = "center";
    const Picture* use = nullptr; // resolved Use
};

struct Picture {
    double w = 1, h = 1;
    std::vector<PictureShape> shapes;
};

class PictureLibrary {
public:
    // Adds the pictures of one file ({"pictures": {name: picture}}); errors name the file,
    // the picture and the member.
    Status addFile(const json& doc, const std::string& file);
    // Links every `use` of the pictures added since the last call to its picture; an unknown
    // name or a cycle is an error. Pictures added later may use those already resolved.
    Status resolve();
    const Picture* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    std::size_t size() const { return pictures_.size(); }
    const std::string& fileOf(const std::string& name) const;

private:
    std::map<std::string, Picture> pictures_;
    std::unordered_map<std::string, const Picture*> byName_; // the draw list's lookup, by hash
    std::map<std::string, std::string> files_;
    std::vector<std::string> unresolved_; // added since the last resolve
};

} // namespace bm
