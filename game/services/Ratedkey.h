#pragma once
// The rate-us answer is not on Database: the rate-us popup writes it directly, and the match-end
// timeline offers the popup only while it reads exactly Rateddefault.
#include <string_view>

inline constexpr std::string_view Ratedkey = "IsRated";
inline constexpr std::string_view Rateddefault = "false";
