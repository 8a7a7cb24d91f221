#include "game/story/TAlkMANAGER.h"

namespace bm::game {

void registerTAlkMANAGER(Registry& r) { registerTalkBoxClass<TAlkMANAGER>(r, TAlkMANAGER::kClass); }

} // namespace bm::game
