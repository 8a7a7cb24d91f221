/*
 * Reads vector pictures from JSON, links those that draw one another and packs each into the
 * compact arrays a draw list copies. addFile checks a file and stores its pictures as read, queued
 * by name. resolveSlice works through that queue: one call turns the names in `use` shapes into
 * pointers and refuses cycles, and later calls flatten the batch a share at a time, which empties
 * the shapes as read. Linking therefore has to come before flattening. The pointers held by shapes
 * and by the name index rely on pictures never moving once they are in the map.
 */
#include "engine/render/picture.h"

#include "engine/scene/color_read.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <set>

namespace bm {

namespace {

// The limits count single numbers, not points: with `pairs` set, a minimum of 6 means three
// points, and 7 numbers are refused as odd.
Expected<std::vector<double>> numbers(const json& v, std::size_t min, std::size_t max, bool pairs) {
    if (!v.is_array() || v.size() < min || v.size() > max || (pairs && v.size() % 2))
        return Error{"wrong count of numbers"};
    std::vector<double> out;
    out.reserve(v.size());
    for (const json& x : v) {
        auto d = asNumber(x);
        if (!d) return Error{"expected numbers, got " + jsonTypeName(x)};
        out.push_back(*d);
    }
    return out;
}

Expected<Paint> readPaint(const json& v) {
    // The word is tested before the colour reader sees the value, so "tint" is never judged as a
    // colour. The paint's own colour stays at its default.
    if (v.is_string() && v.get<std::string>() == "tint") return Paint{Paint::Kind::Tint, {}};
    auto c = readColor(v);
    if (!c) return Error{c.error().message + " or \"tint\""};
    return Paint{Paint::Kind::Fixed, *c};
}

// One row for each geometry that is a plain list of numbers. Text and use are not here because
// they take a string and keep their rect in a separate "box" member.
struct Geometry {
    const char* member;
    PictureShape::Kind kind;
    std::size_t min, max;
    bool pairs;
    const char* expect;
};

const Geometry kGeometries[] = {
    {"rect", PictureShape::Kind::Rect, 4, 4, false, "[x, y, w, h]"},
    {"circle", PictureShape::Kind::Circle, 3, 3, false, "[cx, cy, r]"},
    {"ellipse", PictureShape::Kind::Ellipse, 4, 4, false, "[cx, cy, rx, ry]"},
    {"poly", PictureShape::Kind::Poly, 6, 100000, true,
     "[x1, y1, x2, y2, ...] with at least 3 points"},
    {"line", PictureShape::Kind::Line, 4, 100000, true,
     "[x1, y1, x2, y2, ...] with at least 2 points"},
};

// Reads one shape and stops at the first problem, with `where` leading every message. Members that
// are absent keep the defaults of PictureShape.
Expected<PictureShape> readShape(const json& s, const std::string& where) {
    if (!s.is_object()) return Error{where + ": expected an object, got " + jsonTypeName(s)};
    PictureShape out;
    int geometries = 0;
    // The loop goes on after a match so that a second geometry is counted too. A shape with both
    // "rect" and "circle" reaches 2 and is refused below, instead of silently keeping the last one
    // read.
    for (const Geometry& g : kGeometries) {
        if (!s.contains(g.member)) continue;
        ++geometries;
        auto v = numbers(s[g.member], g.min, g.max, g.pairs);
        if (!v) return Error{where + ": " + g.member + ": expected " + g.expect};
        out.kind = g.kind;
        out.v = std::move(*v);
    }
    for (const char* m : {"text", "use"}) {
        if (!s.contains(m)) continue;
        ++geometries;
        auto t = asString(s[m]);
        if (!t) return Error{where + ": " + m + ": expected a text"};
        out.kind = std::string(m) == "text" ? PictureShape::Kind::Text : PictureShape::Kind::Use;
        out.text = *t;
        if (!s.contains("box")) return Error{where + ": " + m + ": needs \"box\": [x, y, w, h]"};
        auto box = numbers(s["box"], 4, 4, false);
        if (!box) return Error{where + ": box: expected [x, y, w, h]"};
        out.v = std::move(*box);
    }
    if (geometries != 1)
        return Error{where +
                     ": expected exactly one of rect, circle, ellipse, poly, line, text, use"};

    // Without this check a misspelt optional member, such as "strok", would be dropped silently
    // and the shape drawn with defaults.
    static const std::set<std::string> known = {"rect",   "circle", "ellipse", "poly",   "line",
                                                "text",   "use",    "box",     "radius", "fill",
                                                "stroke", "width",  "opacity", "size",   "align"};
    for (auto& [k, v] : s.items()) {
        (void)v;
        if (!known.count(k)) return Error{where + ": unknown member '" + k + "'"};
    }
    if (s.contains("fill")) {
        auto p = readPaint(s["fill"]);
        if (!p) return Error{where + ": fill: " + p.error().message};
        out.fill = *p;
    }
    if (s.contains("stroke")) {
        auto p = readPaint(s["stroke"]);
        if (!p) return Error{where + ": stroke: " + p.error().message};
        out.stroke = *p;
    }
    // An absent member leaves `to` untouched, so width stays 4 and opacity 1. Both bounds are
    // allowed values; the casts to int only shape the message, which works because the bounds
    // passed below are whole numbers.
    auto number = [&](const char* m, double& to, double lo, double hi) -> Status {
        if (!s.contains(m)) return {};
        auto d = asNumber(s[m]);
        if (!d || *d < lo || *d > hi)
            return Error{where + ": " + m + ": expected a number from " + std::to_string(int(lo)) +
                         " to " + std::to_string(int(hi))};
        to = *d;
        return {};
    };
    if (auto st = number("radius", out.radius, 0, 100000); !st) return st.error();
    if (auto st = number("width", out.width, 0, 100000); !st) return st.error();
    if (auto st = number("opacity", out.opacity, 0, 1); !st) return st.error();
    if (auto st = number("size", out.size, 1, 100000); !st) return st.error();
    if (s.contains("align")) {
        auto a = asString(s["align"]);
        if (!a || (*a != "left" && *a != "center" && *a != "right"))
            return Error{where + ": align: expected left, center or right"};
        out.align = *a;
    }
    // Only the presence of a stroke is tested here. A fully transparent one passes, and flatten
    // then decides whether the shape can show at all.
    if (out.kind == PictureShape::Kind::Line && !out.stroke.set())
        return Error{where + ": line: needs a stroke colour"};
    // A text is kept by flatten only for its fill, so one without a fill would vanish; it becomes
    // opaque black instead.
    if (out.kind == PictureShape::Kind::Text && !out.fill.set())
        out.fill = Paint{Paint::Kind::Fixed, Color{0, 0, 0, 1}};
    return out;
}

// Whatever is neither left nor right becomes 1, centre; readShape lets only the three words
// through.
std::uint8_t alignCode(const std::string& a) { return a == "left" ? 0 : a == "right" ? 2 : 1; }

// A tint counts as visible whatever its stored colour, because the real colour comes from the
// image that shows the picture.
bool canShow(const Paint& p) {
    return p.kind == Paint::Kind::Tint || (p.kind == Paint::Kind::Fixed && p.color.a > 0);
}

FlatPaint flatPaint(const Paint& p) {
    return FlatPaint{p.kind, static_cast<float>(p.color.r), static_cast<float>(p.color.g),
                     static_cast<float>(p.color.b), static_cast<float>(p.color.a)};
}

// The picture's shapes in their compact form, in its own arrays.
void flatten(Picture& pic) {
    // To be run once for each picture: the shapes are emptied at the end, so a second run would
    // clear these arrays and have nothing to refill them from.
    pic.flat.clear();
    pic.flatPoints.clear();
    pic.flatChars.clear();
    for (const PictureShape& s : pic.shapes) {
        // A linked use is kept whatever its own paints are, since what it draws comes from the
        // other picture.
        if (s.kind == PictureShape::Kind::Use && !s.use) continue;
        // A shape with neither a fill nor an outline that can show is never drawn.
        bool shows = s.kind == PictureShape::Kind::Use || canShow(s.fill) ||
                     (s.kind != PictureShape::Kind::Text && canShow(s.stroke));
        if (!shows) continue;
        FlatShape f;
        f.kind = s.kind;
        f.radius = static_cast<float>(s.radius), f.width = static_cast<float>(s.width);
        f.opacity = static_cast<float>(s.opacity), f.size = static_cast<float>(s.size);
        f.fill = flatPaint(s.fill), f.stroke = flatPaint(s.stroke);
        f.align = alignCode(s.align);
        f.use = s.use;
        if (s.kind == PictureShape::Kind::Poly || s.kind == PictureShape::Kind::Line) {
            // The start is kept as an index, not a pointer, because flatPoints may move in memory
            // while later shapes append to it.
            f.pointsAt = static_cast<std::uint32_t>(pic.flatPoints.size());
            // Clearing the lowest bit rounds down to whole pairs, so 7 numbers would count as 6
            // and the box loop below can read pts[i + 1] within the shape's points.
            f.pointsCount = static_cast<std::uint32_t>(s.v.size() & ~std::size_t{1});
            for (std::size_t i = 0; i < f.pointsCount; ++i)
                pic.flatPoints.push_back(static_cast<float>(s.v[i]));
            // Taken only after all of this shape's points are appended, since an append may
            // reallocate the array.
            const float* pts = pic.flatPoints.data() + f.pointsAt;
            for (std::uint32_t i = 0; i < f.pointsCount; i += 2) {
                // The box starts at the first point; starting from the zeros in `v` would stretch
                // it to the origin. Points (10, 20) and (30, 5) give 10, 5, 30, 20.
                if (i == 0) f.v[0] = f.v[2] = pts[0], f.v[1] = f.v[3] = pts[1];
                f.v[0] = std::min(f.v[0], pts[i]), f.v[2] = std::max(f.v[2], pts[i]);
                f.v[1] = std::min(f.v[1], pts[i + 1]), f.v[3] = std::max(f.v[3], pts[i + 1]);
            }
        } else {
            // A circle has three numbers, so its fourth value stays 0.
            for (std::size_t i = 0; i < 4 && i < s.v.size(); ++i)
                f.v[i] = static_cast<float>(s.v[i]);
        }
        if (s.kind == PictureShape::Kind::Text) {
            // Texts lie end to end with no separator, so the start and the count, in bytes, are
            // both needed to cut one out.
            f.textAt = static_cast<std::uint32_t>(pic.flatChars.size());
            f.textCount = static_cast<std::uint32_t>(s.text.size());
            pic.flatChars += s.text;
        }
        pic.flat.push_back(f);
    }
    pic.flat.shrink_to_fit();
    pic.flatPoints.shrink_to_fit();
    pic.flatChars.shrink_to_fit();
    // The shapes as read are not needed any more: the compact ones are all that is kept.
    pic.shapes.clear();
    pic.shapes.shrink_to_fit();
}

} // namespace

// All libraries draw from this one counter, which keeps their numbers apart. It is atomic so that
// two threads cannot get the same number.
std::uint64_t PictureLibrary::nextGeneration() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

// Pictures are stored one at a time, so an error leaves those before it in the library. They can
// be found at once but have no flat shapes until they are resolved.
Status PictureLibrary::addFile(const json& doc, const std::string& file) {
    // Whatever this adds, even before an error stops it, is a change of the library.
    generation_ = nextGeneration();
    if (!doc.is_object() || !doc.contains("pictures") || !doc["pictures"].is_object())
        return Error{file + ": expected an object with a map 'pictures'"};
    for (auto& [name, p] : doc["pictures"].items()) {
        std::string where = file + ": " + name;
        // Names are unique across all files. This also means the assignment below never replaces a
        // picture that another one already points at.
        if (auto it = files_.find(name); it != files_.end())
            return Error{where + ": the picture is defined in " + it->second + " already"};
        if (!p.is_object()) return Error{where + ": expected an object, got " + jsonTypeName(p)};
        Picture pic;
        if (!p.contains("size")) return Error{where + ": size: missing"};
        auto size = numbers(p["size"], 2, 2, false);
        if (!size || (*size)[0] <= 0 || (*size)[1] <= 0)
            return Error{where + ": size: expected [w, h] above 0"};
        pic.w = (*size)[0];
        pic.h = (*size)[1];
        if (!p.contains("shapes") || !p["shapes"].is_array())
            return Error{where + ": shapes: expected a list"};
        for (auto& [k, v] : p.items()) {
            (void)v;
            // A "note" is accepted but its content is not read.
            if (k != "size" && k != "shapes" && k != "note")
                return Error{where + ": unknown member '" + k + "'"};
        }
        const json& shapes = p["shapes"];
        for (std::size_t i = 0; i < shapes.size(); ++i) {
            auto s = readShape(shapes[i], where + ": shapes[" + std::to_string(i) + "]");
            if (!s) return s.error();
            pic.shapes.push_back(std::move(*s));
        }
        // Elements of a std::map keep their address as others are added, so this pointer and the
        // `use` links stay valid. A container that moves its elements would break both.
        Picture& stored = pictures_[name] = std::move(pic);
        byName_[name] = &stored;
        files_[name] = file;
        unresolved_.push_back(name);
    }
    return {};
}

Status PictureLibrary::resolve() {
    for (;;) {
        // The largest count puts the whole batch in one share, so new pictures take two rounds,
        // one to link and one to flatten; with nothing new the first round already reports done.
        auto done = resolveSlice(static_cast<std::size_t>(-1));
        if (!done) return done.error();
        if (*done) return {};
    }
}

// Each call does one kind of work, flattening if a batch is under way and linking otherwise. A
// count of 0 makes no progress while a batch is being flattened.
Expected<bool> PictureLibrary::resolveSlice(std::size_t count) {
    if (flattenNext_ < flattening_.size()) {
        // Comparing with what is left avoids adding first, which would overflow for the huge count
        // resolve passes. With 10 names and 4 done, a count of 3 ends at 7 and a count of 100 at
        // 10.
        const std::size_t end = count < flattening_.size() - flattenNext_ ? flattenNext_ + count
                                                                          : flattening_.size();
        for (std::size_t i = flattenNext_; i < end; ++i) flatten(pictures_[flattening_[i]]);
        flattenNext_ = end;
        generation_ = nextGeneration();
        if (end < flattening_.size()) return false;
        flattening_.clear();
        flattenNext_ = 0;
        // Pictures added while this batch was being flattened are still waiting to be linked, so
        // the work is done only if there are none.
        return unresolved_.empty();
    }
    std::vector<std::string> names = std::move(unresolved_);
    unresolved_.clear();
    generation_ = nextGeneration();
    for (const std::string& name : names) {
        Picture& pic = pictures_[name];
        for (std::size_t i = 0; i < pic.shapes.size(); ++i) {
            PictureShape& s = pic.shapes[i];
            if (s.kind != PictureShape::Kind::Use) continue;
            // The search covers all pictures added so far, so a use may name one from a later file
            // or further down the same one.
            auto it = pictures_.find(s.text);
            if (it == pictures_.end())
                return Error{files_[name] + ": " + name + ": shapes[" + std::to_string(i) +
                             "]: use: no picture named '" + s.text + "'"};
            s.use = &it->second;
        }
    }
    // A picture that reaches itself through uses would never finish drawing. Pictures resolved
    // earlier cannot reach the new ones, so only the new ones are walked.
    std::map<const Picture*, int> state; // 1 = on the path, 2 = done
    // Walks depth first. If A uses B and C and both use D, D is marked done when C reaches it and
    // passes. If A uses B and B uses A, A is still on the path when met again, which is the cycle.
    std::function<bool(const Picture*)> acyclic = [&](const Picture* p) {
        int& st = state[p];
        if (st == 1) return false;
        if (st == 2) return true;
        st = 1;
        for (const PictureShape& s : p->shapes) // a new picture's, as read
            if (s.use && !acyclic(s.use)) return false;
        for (const FlatShape& s : p->flat) // one resolved before
            if (s.use && !acyclic(s.use)) return false;
        state[p] = 2;
        return true;
    };
    for (const std::string& name : names)
        if (!acyclic(&pictures_[name]))
            return Error{files_[name] + ": " + name + ": use: the picture uses itself"};
    if (names.empty()) return true;
    // Flattening waits for the next call, so the whole batch is linked and checked before any
    // shapes are emptied.
    flattening_ = std::move(names);
    flattenNext_ = 0;
    return false;
}

// Gives null for an unknown name. A picture is found from the moment it is added, so its flat
// arrays may still be empty.
const Picture* PictureLibrary::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const std::string& PictureLibrary::fileOf(const std::string& name) const {
    // A lasting empty string, so that an unknown name can be answered by reference too.
    static const std::string none;
    auto it = files_.find(name);
    return it == files_.end() ? none : it->second;
}

} // namespace bm
