#pragma once
// The fighter's clips as the animators wrote them in fighter_clips.json: each clip's length, whether
// it loops, its keys (whole poses: every animated bone at once, in the terms of
// content/fighter/FighterPose.h), the root's moves and the operations it calls. Any fault throws a
// DataError that names the file, the clip and the field.
#include <filesystem>
#include <string>
#include <vector>

#include "content/fighter/FighterPose.h"

namespace kd::content {

inline constexpr const char* kFighterClipsFile = "fighter_clips.json";

std::vector<ClipBuilder> parseFighterClips(const std::string& text, const std::string& file);

// Reads fighter_clips.json from `folder`.
std::vector<ClipBuilder> loadFighterClips(const std::filesystem::path& folder);

}  // namespace kd::content
