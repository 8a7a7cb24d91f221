#pragma once
// zoomText: the text button of a zoom view and the two fusion buttons of the dumpling halves.
#include "engine/scene/behaviour.h"
#include "game/progress/ItemType.h"

#include <string>

namespace bm::game {

class zoomText : public Behaviour {
public:
    static constexpr const char* kClass = "zoomText";
    static void bind(ClassBuilder<zoomText>& b);

    void Onclick_text();
    void Onclick_gyouza_an();
    void Onclick_gyouza_kawa();

    std::string messageText;

private:
    // Fuses filling and wrappers when `own` is the selected item.
    void fuseIfSelected(ItemType own);
};

} // namespace bm::game
