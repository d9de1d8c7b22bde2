#pragma once
// A fault in one of the game's data files. The message names the file, the row and the field, so a
// designer can go straight to it; the game refuses to start with it rather than play bad data.
#include <stdexcept>
#include <string>

namespace kd::content {

class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kd::content
