#pragma once
// What both native programs open before the engine starts: the content directory, the
// settings (with the user's file over the defaults) and the store in the data directory.
#include "engine/core/expected.h"
#include "engine/scene/content.h"
#include "engine/services/settings.h"
#include "platform/native/DirectoryContent.h"
#include "platform/native/FileStore.h"

#include <memory>
#include <optional>
#include <string>

namespace bm::native {

struct NativeGame {
    std::unique_ptr<DirectoryContent> source;
    std::unique_ptr<Content> content;
    std::unique_ptr<FileStore> store;
    Settings settings;
};

// The error names what could not be opened (the file, the member).
Expected<NativeGame> openNativeGame(const std::string& contentDir, const std::string& dataDir,
                                    const std::optional<std::string>& settingsFile);

} // namespace bm::native
