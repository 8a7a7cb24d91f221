#pragma once
// The picture names the content defines, and the places that show a picture by name.
#include "tools/content-validator/Problems.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace bm {
class ContentSource;
}

namespace bm::validate {

struct PictureUse {
    std::string name;
    std::string file, path, member;
};

class PictureBook {
public:
    // Reads the picture files listed under "pictures" in manifest.json (a file or a list).
    void load(const ContentSource& source, Problems& out);
    bool defined(const std::string& name) const { return defined_.count(name) != 0; }
    const std::vector<PictureUse>& innerUses() const { return inner_; } // "use" shapes
    std::size_t size() const { return defined_.size(); }

private:
    std::map<std::string, std::string> defined_; // name -> file
    std::vector<PictureUse> inner_;
};

// Every use whose picture is not defined is a problem (a warning when allowed).
void checkPictures(const PictureBook& book, const std::vector<PictureUse>& uses, bool allowUndefined, Problems& out);

} // namespace bm::validate
