#include "tools/content-validator/Pictures.h"

#include <set>

namespace bm::validate {

void checkPictures(const std::function<bool(const std::string&)>& defined, const std::vector<PictureUse>& uses,
                   bool allowUndefined, Problems& out) {
    for (const PictureUse& u : uses) {
        if (u.name.empty() || defined(u.name)) continue;
        std::string msg = "picture '" + u.name + "' is not defined";
        if (allowUndefined) out.warn(u.file, u.path, u.member, msg);
        else out.add(u.file, u.path, u.member, msg);
    }
}

} // namespace bm::validate
