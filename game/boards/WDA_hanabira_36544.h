#pragma once
// WDA_hanabira_36544: the checker of the petals' number; it shares its flag with IM_hanabira.
#include "game/boards/WordChecker.h"

namespace bm::game {

class WDA_hanabira_36544 : public WordChecker {
public:
    static constexpr const char* kClass = "WDA_hanabira_36544";
    static void bind(ClassBuilder<WDA_hanabira_36544>& b);
    WDA_hanabira_36544() : WordChecker(Flag::image_hanabira, {"3", "6", "5", "4", "4"}) {}

protected:
    bool precondition() override { return usedItem(ItemType::kyuusu2); }
};

} // namespace bm::game
