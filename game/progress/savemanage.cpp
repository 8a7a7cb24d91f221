/*
 * Holds the progress record in memory and keeps the stored text in step with it. Creation loads
 * the text under SAVE_KEY; each setter then raises one flag and writes the whole record, while the
 * flag getters read memory alone. Setters only turn false into true; lowering a flag takes
 * CreateNewData or another Load.
 */
#include "game/progress/savemanage.h"

#include "engine/runtime/engine.h"

namespace bm::game {

namespace {
// Tests an enum value before it is used as an index: with 66 items, 65 passes, while -1 and
// ItemType::max (66) do not.
template <class A> bool inRange(const A& a, int i) {
    return i >= 0 && i < static_cast<int>(a.size());
}
} // namespace

void savemanage::awake() { Load(); }

void savemanage::Load() {
    // Reset first, so that a missing or unreadable text leaves an empty record and not the flags
    // held before.
    saveData_ = SaveData{};
    auto text = engine().store().get(SAVE_KEY);
    if (!text) return;
    // A text that is not a record leaves the new record; the text stays until the next write,
    // and a copy of it is kept aside so that the write loses nothing.
    if (auto d = fromJson(*text)) saveData_ = *d;
    else
        engine().store().keepAside(SAVE_KEY, *text);
}

void savemanage::CreateNewData() {
    engine().store().remove(SAVE_KEY);
    saveData_ = SaveData{};
}

// Looks only for the key: after CreateNewData a new game counts as saved once a setter has written
// it.
bool savemanage::HasSaveData() { return engine().store().has(SAVE_KEY); }

void savemanage::Save() {
    KeyValueStore& s = engine().store();
    s.set(SAVE_KEY, toJson(saveData_));
    s.flush();
}

// A value out of range changes no flag, and a flag already raised stays raised; the record is
// written in either case.
void savemanage::SetGetItemFlag(ItemType item) {
    int i = static_cast<int>(item);
    if (inRange(saveData_.getItems, i)) saveData_.getItems[static_cast<std::size_t>(i)] = true;
    Save();
}

bool savemanage::GetGetItemFlag(ItemType item) {
    int i = static_cast<int>(item);
    return inRange(saveData_.getItems, i) && saveData_.getItems[static_cast<std::size_t>(i)];
}

void savemanage::SetUseItemFlag(ItemType item) {
    int i = static_cast<int>(item);
    if (inRange(saveData_.useItem, i)) saveData_.useItem[static_cast<std::size_t>(i)] = true;
    Save();
}

bool savemanage::GetUseItemFlag(ItemType item) {
    int i = static_cast<int>(item);
    return inRange(saveData_.useItem, i) && saveData_.useItem[static_cast<std::size_t>(i)];
}

void savemanage::SetGimmickFlag(Flag flag) {
    int i = static_cast<int>(flag);
    if (inRange(saveData_.gimmick, i)) saveData_.gimmick[static_cast<std::size_t>(i)] = true;
    Save();
}

bool savemanage::GetGimmickFlag(Flag flag) {
    int i = static_cast<int>(flag);
    return inRange(saveData_.gimmick, i) && saveData_.gimmick[static_cast<std::size_t>(i)];
}

void savemanage::bind(ClassBuilder<savemanage>& b) {
    b.singleton()
        .op<&savemanage::Load>()
        .op<&savemanage::CreateNewData>()
        .query<&savemanage::HasSaveData>()
        .op<&savemanage::SetGetItemFlag>(itemTypeEnum())
        .query<&savemanage::GetGetItemFlag>(itemTypeEnum())
        .op<&savemanage::SetUseItemFlag>(itemTypeEnum())
        .query<&savemanage::GetUseItemFlag>(itemTypeEnum())
        .op<&savemanage::SetGimmickFlag>(flagEnum())
        .query<&savemanage::GetGimmickFlag>(flagEnum());
}

} // namespace bm::game
