/*
 * Registers the two rewarded placement classes through their own register functions.
 */
#include "game/hints/reword.h"
#include "game/hints/reword2_answer.h"

namespace bm::game {
void registerRewardedClasses(Registry& r) {
    registerReword(r);
    registerReword2_answer(r);
}
} // namespace bm::game
