#pragma once
// savemanage: the progress store. Loads the record in its creation step and writes the
// whole record, flushed, after every change.
#include "engine/scene/behaviour.h"
#include "game/progress/SaveData.h"

namespace bm::game {

class savemanage : public Behaviour {
public:
    static constexpr const char* kClass = "savemanage";
    static void bind(ClassBuilder<savemanage>& b);
    static constexpr const char* SAVE_KEY = "SaveData";

    void awake() override;

    void Load();
    void CreateNewData();
    bool HasSaveData();
    void SetGetItemFlag(ItemType item);
    bool GetGetItemFlag(ItemType item);
    void SetUseItemFlag(ItemType item);
    bool GetUseItemFlag(ItemType item);
    void SetGimmickFlag(Flag flag);
    bool GetGimmickFlag(Flag flag);

    const SaveData& saveData() const { return saveData_; }

private:
    void Save();
    SaveData saveData_;
};

} // namespace bm::game
