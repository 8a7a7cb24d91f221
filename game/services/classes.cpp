#include "game/folder_classes.h"
#include "game/services/GoogleMobileAdsDemoScript.h"

namespace bm::game {
void registerServiceClasses(Registry& r) { registerGoogleMobileAdsDemoScript(r); }
} // namespace bm::game
